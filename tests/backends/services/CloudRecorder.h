// Records a cloud store's events as short texts, for the tests of the local and the Redis stores.
#pragma once

#include "platform/CloudStore.h"

#include <string>
#include <vector>

namespace cloudtest {

struct CloudRecorder {
    explicit CloudRecorder(fb::CloudStore& cloud) {
        fb::CloudEvents e;
        e.started = [this](bool ok) { events.push_back(ok ? "started" : "start failed"); };
        e.synchronised = [this](bool ok) { events.push_back(ok ? "synchronised" : "sync failed"); };
        e.changedExternally = [this](fb::CloudChangeReason, const std::vector<std::string>& keys) {
            for (auto& key : keys) events.push_back("changed " + key);
        };
        cloud.setEvents(std::move(e));
    }
    std::vector<std::string> events;
};

} // namespace cloudtest
