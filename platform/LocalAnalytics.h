// Analytics without a network: every call becomes one JSON line appended to a file in the save
// directory (analytics.jsonl), and the last events stay in memory for tests and the headless
// summary.
#pragma once

#include "platform/Analytics.h"

#include <deque>
#include <filesystem>
#include <string>

namespace fb {

class Log;

class LocalAnalytics : public Analytics {
public:
    static constexpr size_t kKeptEvents = 200;

    LocalAnalytics(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}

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

    std::filesystem::path file_;
    Log& log_;
    bool fileFailed_ = false;
    std::deque<Json> recent_;
};

} // namespace fb
