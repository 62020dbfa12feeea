/*
 * Times the retries of a lost service: failed() starts a wait, due() counts it down, and the
 * attempt's outcome must come back through failed() or succeeded().
 */
#include "backends/services/ServiceReconnect.h"

#include "platform/Log.h"

#include <algorithm>
#include <functional>

namespace fb {

// The hash modulo 1000 gives 0 to 999, hence a factor from 0.8 to 1.2.
ServiceReconnect::ServiceReconnect(Log& log, std::string service, const std::string& account)
    : log_(log), service_(std::move(service)),
      spread_(0.8 + 0.4 * static_cast<double>(std::hash<std::string>{}(account) % 1000) / 999.0) {}

void ServiceReconnect::failed(const std::string& error) {
    if (!lost_)
        log_.warning(service_ + ": the server cannot be reached (" + error + "); trying again from time to time.");
    lost_ = true;
    ++failures_;
    // Gives 1, 2, 4, 8, 16, 32, then 60 seconds, before the spread.
    delay_ = delay_ == 0 ? kFirstDelay : std::min(delay_ * 2, kLongestDelay);
    wait_ = delay_ * spread_;
    waiting_ = true;
}

void ServiceReconnect::succeeded() {
    if (lost_)
        log_.info(service_ + ": the server is back after " + std::to_string(failures_) + " failed attempt" +
                  (failures_ == 1 ? "" : "s") + ".");
    lost_ = false;
    waiting_ = false;
    failures_ = 0;
    delay_ = 0;
    wait_ = 0;
}

bool ServiceReconnect::due(double dt) {
    if (!lost_ || !waiting_) return false;
    wait_ -= dt;
    if (wait_ > 0) return false;
    // Stays false until failed() is called again, so attempts do not overlap.
    waiting_ = false;
    return true;
}

} // namespace fb
