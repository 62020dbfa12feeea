// A key-value store of texts kept in the player's cloud account, used to copy save files between
// devices. start() and synchronise() report back through events delivered by update() on the
// main thread (Services::update calls it every frame).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fb {

enum class CloudChangeReason { ServerChange, InitialSync, QuotaViolation, AccountChange };

struct CloudEvents {
    std::function<void(bool success)> started;
    std::function<void(bool success)> synchronised;
    // Values were changed elsewhere (another device); the keys that changed.
    std::function<void(CloudChangeReason reason, const std::vector<std::string>& keys)> changedExternally;
};

class CloudStore {
public:
    virtual ~CloudStore() = default;

    virtual void start() = 0;
    virtual bool isStarted() const = 0;
    // Sends local changes and fetches remote ones.
    virtual void synchronise() = 0;
    virtual std::optional<std::string> getText(const std::string& key) const = 0;
    // Changes the local copy; synchronise() sends it.
    virtual void setText(const std::string& key, const std::string& text) = 0;
    // Replaces the event handlers (an empty set unregisters them).
    void setEvents(CloudEvents events) { events_ = std::move(events); }
    virtual void update(double dt) = 0;

protected:
    const CloudEvents& events() const { return events_; }

private:
    CloudEvents events_;
};

} // namespace fb
