// The game scene on a fresh engine, loaded from a saved game whose player left some time ago and
// comes back with the first tutorial done, so the ad gateway offers the offline gold once the local
// video simulator reports whether a video is available. The local date-time is fixed before the
// scene starts; a receiver component records every video result the gateway hands out.
#pragma once

#include "core/VideoRewardReceiver.h"
#include "core/mergeGameController.h"
#include "rewards/mergeSuppriseController.h"
#include "tests/support/GameHarness.h"

#include "backends/services/LocalAds.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Services.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace forgebound::test {

// Records the results of videos asked for by reward type or watch flag.
class RecordingReceiver : public fb::ComponentOf<RecordingReceiver>, public VideoRewardReceiver {
public:
    static constexpr const char* kTypeName = "RecordingReceiver";
    struct result {
        int32_t request; // reward type, or 100 + watch flag
        bool watched;
        friend bool operator==(const result&, const result&) = default;
    };
    std::vector<result> results;
    void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) override {
        results.push_back({static_cast<int32_t>(type), watched});
    }
    void watchResult(VIDEO_WATCH_FLAG flag, bool watched) override {
        results.push_back({100 + static_cast<int32_t>(flag), watched});
    }
};

struct AdsSetup {
    double secondsAway = 3600; // leave time this long before now
    std::string leaveTime;     // when set, the stored leave time text instead
    std::string lastSaveTime;  // when set, the last save's time stamp (the day of the counters)
    int32_t level = 5;
    int32_t storedInterstitials = -1; // the saved count of today's interstitials; -1 none
    std::function<void(gameSaveData&)> prepare;
};

class Ads : public GameHarness {
public:
    // Now, as the clock of every engine of these tests reads at its start.
    static fb::DateTime now() { return fb::DateTime::fromParts(2024, 5, 10, 12, 0, 0); }

    explicit Ads(AdsSetup setup = {});
    ~Ads();

    mergeSuppriseController& gateway() { return *game().component<mergeSuppriseController>(game().surpriseController); }
    fb::LocalAds& localAds() { return dynamic_cast<fb::LocalAds&>(engine().services().ads()); }
    RecordingReceiver& receiver() { return *receiver_; }
    gameSaveData::gameSaveStatus& status() { return game().saveRecord().gameData; }

    // Steps until `done` holds, at most `seconds`; whether it came true.
    bool runUntil(const std::function<bool()>& done, double seconds);
    bool videoAvailable() {
        return runUntil([this] { return gateway().isAdsAvail(0); }, 5);
    }
    // Quits and starts the game again on the same files, `secondsLater` after now().
    void restart(double secondsLater = 0);

private:
    void start(double secondsLater = 0);
    std::filesystem::path dir_;
    RecordingReceiver* receiver_ = nullptr;
};

} // namespace forgebound::test
