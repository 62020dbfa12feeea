// A cloud store without a network: a directory stands in for the cloud account (by default
// <save dir>/cloud), holding the values in one JSON file committed safely like a save file.
// Two stores on the same directory behave like two devices on one account: synchronise() sends
// this store's changes, takes the other's and reports the keys that changed elsewhere.
#pragma once

#include "platform/CloudStore.h"
#include "platform/SaveFiles.h"

#include <functional>
#include <set>
#include <vector>

namespace fb {

class LocalCloudStore : public CloudStore {
public:
    static constexpr const char* kFile = "cloud.json";

    LocalCloudStore(std::filesystem::path dir, Log& log) : files_(std::move(dir), log) {}

    void start() override;
    bool isStarted() const override { return started_; }
    void synchronise() override;
    std::optional<std::string> getText(const std::string& key) const override;
    void setText(const std::string& key, const std::string& text) override;
    void update(double dt) override;

private:
    // Runs an event at the next update, as a real store answers later.
    void later(std::function<void()> event) { next_.push_back(std::move(event)); }

    SaveFiles files_;
    bool started_ = false;
    Json values_ = Json::object();  // this device's view
    Json synced_ = Json::object();  // the cloud as of the last start or synchronisation
    std::set<std::string> changed_; // keys set here since then
    std::vector<std::function<void()>> next_;
};

} // namespace fb
