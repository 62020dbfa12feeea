/*
 * Turns each analytics call into a JSON object whose "type" tells the kinds apart, then stores it
 * in a file and in a short list in memory. The public methods only build the object; record does
 * all the storing, so a new kind of event needs no file handling of its own.
 */
#include "platform/LocalAnalytics.h"

#include "platform/Log.h"

#include <fstream>

namespace fb {

void LocalAnalytics::start(const std::string& appId, const std::string& channel) {
    record({{"type", "start"}, {"appId", appId}, {"channel", channel}});
}

void LocalAnalytics::setAccount(const std::string& accountId) { record({{"type", "account"}, {"account", accountId}}); }

// The enum's number is written, so reordering its values would change the meaning of lines already
// in the file.
void LocalAnalytics::setGender(Gender gender) { record({{"type", "gender"}, {"gender", static_cast<int>(gender)}}); }

void LocalAnalytics::setLevel(int level) { record({{"type", "level"}, {"level", level}}); }

void LocalAnalytics::logEvent(const std::string& name, const Json& params) {
    record({{"type", "event"}, {"name", name}, {"params", params.is_null() ? Json::object() : params}});
}

void LocalAnalytics::logItemUse(const std::string& item, double price) {
    record({{"type", "itemUse"}, {"item", item}, {"price", price}});
}

void LocalAnalytics::beginMission(const std::string& mission) { record({{"type", "missionBegin"}, {"mission", mission}}); }

void LocalAnalytics::completeMission(const std::string& mission) {
    record({{"type", "missionComplete"}, {"mission", mission}});
}

void LocalAnalytics::failMission(const std::string& mission, const std::string& cause) {
    record({{"type", "missionFail"}, {"mission", mission}, {"cause", cause}});
}

void LocalAnalytics::record(Json event) {
    // Analytics are not worth a flush to disk per event; a lost last line costs nothing.
    if (!fileFailed_) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        std::ofstream out(file_, std::ios::app);
        if (out) out << event.dump() << '\n';
        // Tested after the write, so one check covers a failed open and a failed write. The flag
        // then ends all further attempts, which also keeps the warning to one.
        if (!out) {
            fileFailed_ = true;
            log_.warning("Cannot append analytics events to " + file_.string() + "; they are kept in memory only.");
        }
    }
    recent_.push_back(std::move(event));
    if (recent_.size() > kKeptEvents) recent_.pop_front();
}

} // namespace fb
