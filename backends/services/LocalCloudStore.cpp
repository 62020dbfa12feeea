/*
 * Merges this store's values with a shared JSON file, using three pieces of state: the local view,
 * the file's values as last seen, and the keys set here since. start fills the first two, setText
 * changes the local view and notes the key, and synchronise reads, merges and commits. Results are
 * queued and reach the handlers in update.
 */
#include "backends/services/LocalCloudStore.h"

namespace fb {

// A corrupt file reports started(false) and leaves started_ unset, so start can be tried again.
void LocalCloudStore::start() {
    if (started_) return;
    SaveFiles::Reader reader = files_.reader(kFile);
    bool ok = reader.status() != LoadStatus::Corrupt;
    if (auto values = reader.read("values"); values && values->is_object()) values_ = *values;
    synced_ = values_;
    started_ = ok;
    later([this, ok] {
        if (events().started) events().started(ok);
    });
}

void LocalCloudStore::synchronise() {
    if (!started_) {
        later([this] {
            if (events().synchronised) events().synchronised(false);
        });
        return;
    }
    // Take what another device wrote, keep what this one changed, and write the union.
    SaveFiles::Reader reader = files_.reader(kFile);
    Json cloud = Json::object();
    if (auto values = reader.read("values"); values && values->is_object()) cloud = *values;
    std::vector<std::string> external;
    for (auto& [key, value] : cloud.items()) {
        // A key changed here wins over the file's value.
        if (changed_.count(key)) continue;
        // A key last seen as "1" and now "2" in the file is reported as external; an equal one is
        // not.
        auto seen = synced_.find(key);
        if (seen == synced_.end() || *seen != value) external.push_back(key);
        values_[key] = value;
    }
    for (const std::string& key : changed_) cloud[key] = values_[key];
    SaveFiles::Writer writer = files_.writer(kFile);
    writer.write("values", cloud);
    bool ok = writer.commit();
    // After a failed commit changed_ stays, so the next synchronise sends those keys again.
    if (ok) {
        synced_ = cloud;
        changed_.clear();
    }
    later([this, ok, external] {
        if (events().synchronised) events().synchronised(ok);
        if (!external.empty() && events().changedExternally)
            events().changedExternally(CloudChangeReason::ServerChange, external);
    });
}

std::optional<std::string> LocalCloudStore::getText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void LocalCloudStore::setText(const std::string& key, const std::string& text) {
    values_[key] = text;
    changed_.insert(key);
}

void LocalCloudStore::update(double) {
    std::vector<std::function<void()>> due;
    due.swap(next_);
    for (auto& event : due) event();
}

} // namespace fb
