/*
 * Turns the reporting calls into JSON objects and passes them to record, which appends each to
 * disk and keeps it in memory. Disk trouble is handled once: the first failure noticed while
 * rotating or appending sets fileFailed_ and logs a warning, and from then on events go to memory
 * alone.
 */
#include "backends/services/LocalAnalytics.h"

#include "platform/Log.h"

#include <fstream>

namespace fb {

void LocalAnalytics::start(const std::string& appId, const std::string& channel) {
    record({{"type", "start"}, {"appId", appId}, {"channel", channel}});
}

void LocalAnalytics::setAccount(const std::string& accountId) { record({{"type", "account"}, {"account", accountId}}); }

void LocalAnalytics::setGender(Gender gender) { record({{"type", "gender"}, {"gender", static_cast<int>(gender)}}); }

void LocalAnalytics::setLevel(int level) { record({{"type", "level"}, {"level", level}}); }

// Null params are stored as {}, so a call without parameters still has an object there.
void LocalAnalytics::logEvent(const std::string& name, const Json& params) {
    record({{"type", "event"}, {"name", name}, {"params", params.is_null() ? Json::object() : params}});
}

void LocalAnalytics::logItemUse(const std::string& item, double price) {
    record({{"type", "itemUse"}, {"item", item}, {"price", price}});
}

void LocalAnalytics::beginMission(const std::string& mission) {
    record({{"type", "missionBegin"}, {"mission", mission}});
}

void LocalAnalytics::completeMission(const std::string& mission) {
    record({{"type", "missionComplete"}, {"mission", mission}});
}

void LocalAnalytics::failMission(const std::string& mission, const std::string& cause) {
    record({{"type", "missionFail"}, {"mission", mission}, {"cause", cause}});
}

void LocalAnalytics::record(Json event) {
    // The line is made before the event is moved into recent_, which would leave nothing to write.
    if (!fileFailed_) append(event.dump() + '\n');
    recent_.push_back(std::move(event));
    if (recent_.size() > kKeptEvents) recent_.pop_front();
}

void LocalAnalytics::append(const std::string& line) {
    std::error_code ec;
    if (!fileBytes_) {
        std::filesystem::create_directories(file_.parent_path(), ec);
        // A missing file makes file_size fail and counts as empty.
        uintmax_t size = std::filesystem::file_size(file_, ec);
        fileBytes_ = ec ? 0 : size;
    }
    // With the cap of 4194304 bytes, a file of 4194300 and a line of 10 would reach 4194310, so it
    // rotates. An empty file never rotates, so a line longer than the cap is still written.
    if (*fileBytes_ > 0 && *fileBytes_ + line.size() > maxFileBytes_) {
        std::filesystem::path older = file_;
        // Extends the name itself; /= would make a path below the file.
        older += ".1";
        std::filesystem::rename(file_, older, ec);
        if (ec) {
            fileFailed_ = true;
            log_.warning("Cannot rotate the analytics file " + file_.string() + " (" + ec.message() +
                         "); further events are kept in memory only.");
            return;
        }
        fileBytes_ = 0;
    }
    // Analytics are not worth a flush to disk per event; a lost last line costs nothing.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << line;
    if (!out) {
        fileFailed_ = true;
        log_.warning("Cannot append analytics events to " + file_.string() + "; they are kept in memory only.");
        return;
    }
    *fileBytes_ += line.size();
}

} // namespace fb
