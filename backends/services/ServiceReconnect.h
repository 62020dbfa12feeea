// When a service whose server went away tries again, and what the log says about it: the loss
// once, the return once with the number of attempts that failed in between. The delay between
// attempts doubles from kFirstDelay up to kLongestDelay, each account's a little different so that
// the players of a server that restarts do not all come back in the same second. Time is the
// engine's: the service's update() hands its frame time to due().
#pragma once

#include <string>

namespace fb {

class Log;

class ServiceReconnect {
public:
    static constexpr double kFirstDelay = 1;
    static constexpr double kLongestDelay = 60;

    ServiceReconnect(Log& log, std::string service, const std::string& account);

    // An attempt failed: the first failure after a success is logged; the next attempt waits.
    void failed(const std::string& error);
    // An attempt got through: after failures, the return is logged.
    void succeeded();
    // Counts `dt` seconds; true once when the next attempt is due (only while the server is lost).
    bool due(double dt);
    bool lost() const { return lost_; }
    // Attempts that failed since the server was lost.
    int failures() const { return failures_; }
    // Seconds until the next attempt.
    double wait() const { return wait_; }

private:
    Log& log_;
    std::string service_;
    double spread_; // 0.8..1.2, from the account
    bool lost_ = false;
    bool waiting_ = false;
    int failures_ = 0;
    double delay_ = 0;
    double wait_ = 0;
};

} // namespace fb
