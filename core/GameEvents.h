// Game events: a small typed broadcast. A producer publishes what happened (a kill, a merge, a
// purchase, a video, a pause) and never learns who listens; quests, reports, pets, achievements,
// the analytics and the head-up display subscribe for the event types they care about and keep
// the returned Subscription for as long as they want to hear them.
//
// Listeners of one event type are called in the order they subscribed. A listener may unsubscribe
// itself or others while an event is delivered (those not yet called are skipped) and may
// subscribe new listeners (they hear the next event, not this one). A Subscription that outlives
// its GameEvents does nothing when it ends.
#pragma once

#include "core/GameEventTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace forgebound {

namespace detail {

// The listeners of one event type.
class EventChannelBase {
public:
    virtual ~EventChannelBase() = default;
    virtual void remove(uint64_t id) = 0;
};

template <class E> class EventChannel final : public EventChannelBase {
public:
    uint64_t add(std::function<void(const E&)> listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }

    void remove(uint64_t id) override {
        for (auto& l : listeners_)
            if (l.id == id) l.call = nullptr;
        if (depth_ == 0) compact();
    }

    void publish(const E& event) {
        ++depth_;
        // Listeners added while delivering hear the next event only.
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i)
            if (listeners_[i].call) {
                auto call = listeners_[i].call; // the listener may unsubscribe itself
                call(event);
            }
        if (--depth_ == 0) compact();
    }

private:
    struct Listener {
        uint64_t id;
        std::function<void(const E&)> call;
    };
    void compact() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.call; });
    }
    std::vector<Listener> listeners_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace detail

// A listener's registration; ending it (destruction, reset() or assignment) unsubscribes.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventChannelBase> channel, uint64_t id)
        : channel_(std::move(channel)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : channel_(std::move(other.channel_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            channel_ = std::move(other.channel_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto c = channel_.lock(); c && id_) c->remove(id_);
        channel_.reset();
        id_ = 0;
    }
    bool active() const { return id_ != 0 && !channel_.expired(); }

private:
    std::weak_ptr<detail::EventChannelBase> channel_;
    uint64_t id_ = 0;
};

// The subscriptions a component holds. Components are copied when their object is cloned; a copy
// starts with no subscriptions, since the listeners it holds capture the original.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) {
        clear();
        return *this;
    }
    void add(Subscription s) { list_.push_back(std::move(s)); }
    void clear() { list_.clear(); }
    bool empty() const { return list_.empty(); }

private:
    std::vector<Subscription> list_;
};

class GameEvents {
public:
    template <class E> [[nodiscard]] Subscription subscribe(std::function<void(const E&)> listener) {
        auto& channel = channels_[std::type_index(typeid(E))];
        if (!channel) channel = std::make_shared<detail::EventChannel<E>>();
        auto* typed = static_cast<detail::EventChannel<E>*>(channel.get());
        return Subscription(channel, typed->add(std::move(listener)));
    }

    template <class E> void publish(const E& event) {
        auto it = channels_.find(std::type_index(typeid(E)));
        if (it == channels_.end()) return;
        auto keep = it->second; // a listener may end the last subscription of this type
        static_cast<detail::EventChannel<E>*>(keep.get())->publish(event);
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<detail::EventChannelBase>> channels_;
};

} // namespace forgebound
