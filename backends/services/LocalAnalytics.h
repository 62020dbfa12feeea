// Analytics without a network: every call becomes one JSON line appended to a file in the save
// directory (analytics.jsonl), and the last events stay in memory for tests and the headless
// summary. The file is capped: once the next line would take it past the cap (4 MiB) it becomes
// "<file>.1" (replacing the one before) and a new file begins, so the two never hold more than
// twice the cap however long the game runs.
#pragma once

#include "platform/Analytics.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace fb {

class Log;

class LocalAnalytics : public Analytics {
public:
    static constexpr size_t kKeptEvents = 200;
    static constexpr uintmax_t kMaxFileBytes = 4 << 20;

    LocalAnalytics(std::filesystem::path file, Log& log, uintmax_t maxFileBytes = kMaxFileBytes)
        : file_(std::move(file)), log_(log), maxFileBytes_(maxFileBytes) {}

    void start(const std::string& appId, const std::string& channel) override;
    std::string deviceId() override { return "local-device"; }
    void setAccount(const std::string& accountId) override;
    void setGender(Gender gender) override;
    void setLevel(int level) override;
    void logEvent(const std::string& name, const Json& params) override;
    void logItemUse(const std::string& item, double price) override;
    void beginMission(const std::string& mission) override;
    void completeMission(const std::string& mission) override;
    void failMission(const std::string& mission, const std::string& cause) override;

    // The most recent events, oldest first: {"type": "event", "name": ..., ...}.
    const std::deque<Json>& recent() const { return recent_; }

private:
    void record(Json event);
    void append(const std::string& line);

    std::filesystem::path file_;
    Log& log_;
    uintmax_t maxFileBytes_;
    bool fileFailed_ = false;
    std::optional<uintmax_t> fileBytes_; // the file's size, once looked at
    std::deque<Json> recent_;
};

} // namespace fb
