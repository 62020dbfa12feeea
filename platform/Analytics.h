// The analytics SDK: the game starts it, opens an account for the device and reports custom
// events, item use and missions. Fire-and-forget: nothing comes back.
#pragma once

#include "platform/Fields.h"

#include <string>

namespace fb {

enum class Gender { Unknown = 0, Male = 1, Female = 2 };

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void start(const std::string& appId, const std::string& channel) = 0;
    // The id the SDK knows this device by (the account id).
    virtual std::string deviceId() = 0;
    // Opens the account events are booked to.
    virtual void setAccount(const std::string& accountId) = 0;
    virtual void setGender(Gender gender) = 0;
    virtual void setLevel(int level) = 0;

    // A named event with parameters, an object ({"Times": 1}).
    virtual void logEvent(const std::string& name, const Json& params) = 0;
    // Something bought with the premium currency, at its price.
    virtual void logItemUse(const std::string& item, double price) = 0;
    virtual void beginMission(const std::string& mission) = 0;
    virtual void completeMission(const std::string& mission) = 0;
    virtual void failMission(const std::string& mission, const std::string& cause) = 0;
};

} // namespace fb
