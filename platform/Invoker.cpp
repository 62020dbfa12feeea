#include "platform/Invoker.h"

#include "platform/Engine.h"

#include <algorithm>

namespace fb {

void Invoker::schedule(Component& component, std::string_view method, double delay, double interval) {
    component.requireMethod(method);
    uint64_t seq = nextSeq_++;
    double due = engine_.time().time + (delay > 0 ? delay : 0);
    calls_[seq] = Call{component.id(), std::string(method), due, interval};
    // One number serves as map key and tie-breaker here; a repetition gets a fresh tie-breaker but
    // keeps its key.
    queue_.push(Due{due, seq, seq});
}

void Invoker::cancel(uint64_t componentId, std::string_view method) {
    // Entries left in the queue find no call and are skipped.
    for (auto it = calls_.begin(); it != calls_.end();)
        it = (it->second.component == componentId && it->second.method == method) ? calls_.erase(it) : std::next(it);
}

void Invoker::cancelAll(uint64_t componentId) {
    for (auto it = calls_.begin(); it != calls_.end();)
        it = it->second.component == componentId ? calls_.erase(it) : std::next(it);
}

bool Invoker::isPending(uint64_t componentId, std::string_view method) const {
    for (auto& [seq, call] : calls_)
        if (call.component == componentId && call.method == method) return true;
    return false;
}

bool Invoker::isPending(uint64_t componentId) const {
    for (auto& [seq, call] : calls_)
        if (call.component == componentId) return true;
    return false;
}

std::vector<double> Invoker::timesLeft(uint64_t componentId, std::string_view method, double now) const {
    std::vector<double> left;
    for (auto& [seq, call] : calls_)
        if (call.component == componentId && call.method == method) left.push_back(std::max(0.0, call.due - now));
    std::sort(left.begin(), left.end());
    return left;
}

void Invoker::runDue(double now) {
    while (!queue_.empty() && queue_.top().due <= now) {
        Due top = queue_.top();
        queue_.pop();
        auto it = calls_.find(top.call);
        if (it == calls_.end() || it->second.due != top.due) continue; // cancelled
        Call& call = it->second;
        Component* component = engine_.component(call.component);
        if (!component) {
            calls_.erase(it);
            continue;
        }
        if (call.interval >= 0) {
            // Reschedule before running, so the handler may cancel its own repetition. A zero
            // interval repeats once per frame instead of spinning in this one. The handler is
            // found by name before it runs, so the name may go with a cancel inside it.
            double next = call.interval > 0 ? call.due + call.interval : now + 1e-9;
            call.due = next;
            queue_.push(Due{next, nextSeq_++, top.call});
            component->call(call.method);
        } else {
            std::string method = std::move(call.method);
            calls_.erase(it);
            component->call(method);
        }
    }
}

} // namespace fb
