// A wait that outlives the app: the seconds a feature's timer has left are written to the default
// save file at every save and read back when a saved game starts, so a restarted game waits only
// what was left instead of starting over (and short sessions still reach the end of a long wait).
// The owner schedules its first wait after a start with firstWait(); later waits are its own.
#pragma once

#include "core/GameEvents.h"

#include <string_view>

namespace fb {
class Component;
class SaveFiles;
} // namespace fb

namespace forgebound {

class KeptWait {
public:
    KeptWait(std::string_view method, std::string_view key) : method_(method), key_(key) {}
    // A copy (a cloned component) keeps the names, not the registration.
    KeptWait(const KeptWait& other) : method_(other.method_), key_(other.key_) {}
    KeptWait& operator=(const KeptWait&) = delete;

    // At a game's start: reads the kept seconds when the game was restored from its save, and
    // from now on writes at every save what the owner's pending call has left; with none pending,
    // the kept seconds not yet waited, else 0.
    void start(const fb::Component& owner, fb::SaveFiles& saves, GameEvents& events, bool restored);
    // The first wait after the start: what was left, when it is within (0, longest]; else full.
    // Later calls return full.
    double firstWait(double full, double longest);
    double firstWait(double full) { return firstWait(full, full); }
    // Whether kept seconds wait for the first scheduling.
    bool holdsWait() const { return restored_ > 0; }

private:
    std::string_view method_, key_;
    double restored_ = 0;
    Subscription saving_;
};

} // namespace forgebound
