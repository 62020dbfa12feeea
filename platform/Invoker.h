// Delayed and repeating calls of components' registered methods on the engine's virtual clock.
// Calls due in the same frame run in order of their due time (then of scheduling); a call
// cancelled by an earlier handler of the same frame does not run; a call whose component has
// been destroyed is dropped.
#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fb {

class Engine;
class Component;

class Invoker {
public:
    explicit Invoker(Engine& engine) : engine_(engine) {}

    // interval < 0 calls once. Throws fb::Error if the component has no method of that name.
    void schedule(Component& component, std::string_view method, double delay, double interval);
    void cancel(uint64_t componentId, std::string_view method);
    void cancelAll(uint64_t componentId);
    bool isPending(uint64_t componentId, std::string_view method) const;
    bool isPending(uint64_t componentId) const;
    // Seconds until each pending call of that method is due (from `now`), soonest first.
    std::vector<double> timesLeft(uint64_t componentId, std::string_view method, double now) const;
    // Runs every call due at or before `now`.
    void runDue(double now);
    size_t pendingCount() const { return calls_.size(); }

private:
    struct Call {
        uint64_t component;
        std::string method;
        double due;
        double interval;
    };
    struct Due {
        double due;
        uint64_t seq;
        uint64_t call;
        bool operator>(const Due& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    Engine& engine_;
    uint64_t nextSeq_ = 1;
    std::unordered_map<uint64_t, Call> calls_;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> queue_;
};

} // namespace fb
