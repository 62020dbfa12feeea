// The analytics reports: the one place that tells the analytics SDK what happened in the game. It
// starts the SDK's session, then hears the game events and sends each report the game makes for
// them: custom events (mostly "Times" = 1), item use for gems with the price, the missions of each
// scene level begun, completed and failed, and the account's gender and level. Every analytics
// name lives here; the features only publish their events.
//
// The game controller owns it and starts it when the game scene starts.
#pragma once

#include "core/GameEvents.h"

#include <string>

namespace fb {
class Services;
}

namespace forgebound {

class AnalyticsReports {
public:
    // Starts the SDK with the app id and channel of the settings, opens the account of this device
    // and subscribes to the events; returns the account id. Reports go to services.analytics()
    // as it is when each event arrives.
    std::string start(fb::Services& services, GameEvents& events);

private:
    Subscriptions subscriptions_;
};

} // namespace forgebound
