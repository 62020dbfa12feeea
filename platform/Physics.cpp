/*
 * Finds overlapping boxes pair by pair and turns the difference from the previous step into enter
 * and exit events. Colliders and bodies are held by id and looked up again at each use, since a
 * handler may disable or destroy them in the middle of a delivery. The sorted list contacts_ is
 * shared by the step, the queries and the delivery, and it is brought up to date before handlers
 * run.
 */
#include "platform/Physics.h"

#include "platform/Body.h"
#include "platform/Collider.h"
#include "platform/Engine.h"

#include <algorithm>
#include <iterator>

namespace fb {
namespace {

// Strict comparisons, so boxes that only share an edge don't overlap: x 0, w 1 against x 1, w 1
// fails at 1 < 0 + 1.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void eraseValue(std::vector<uint64_t>& ids, uint64_t id) {
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
}

} // namespace

void Physics::addCollider(Collider& c) {
    if (std::find(colliders_.begin(), colliders_.end(), c.id()) == colliders_.end()) colliders_.push_back(c.id());
}

void Physics::removeCollider(Collider& c) {
    uint64_t id = c.id();
    eraseValue(colliders_, id);
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& k) {
        bool mine = k.a == id || k.b == id;
        if (mine) ended.push_back(k);
        return mine;
    });
    // By now the contacts are out of contacts_ and in a local list, so a handler that removes the
    // other collider can't end them a second time.
    for (const Contact& k : ended) deliver(k, false);
}

void Physics::addBody(Body& body) {
    if (std::find(bodies_.begin(), bodies_.end(), body.id()) == bodies_.end()) bodies_.push_back(body.id());
}

void Physics::removeBody(Body& body) { eraseValue(bodies_, body.id()); }

Collider* Physics::collider(uint64_t id) const {
    // Ids are never reused, so an id signed in as a collider names a collider or nothing.
    return static_cast<Collider*>(engine_.component(id));
}

bool Physics::hasContact(Contact c) const { return std::binary_search(contacts_.begin(), contacts_.end(), c); }

bool Physics::isTouching(const Collider& a, const Collider& b) const { return hasContact(contactOf(a.id(), b.id())); }

void Physics::step(float dt) {
    // Indexed, with the size read again each round, so the loop stays valid if bodies_ grows while
    // a body advances.
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (auto* body = static_cast<Body*>(engine_.component(bodies_[i]))) body->advance(dt);
    if (colliders_.empty() && contacts_.empty()) return;

    // The buffers are members so a frame's contact search allocates nothing once they have grown.
    shapes_.clear();
    for (uint64_t id : colliders_)
        if (Collider* c = collider(id)) shapes_.push_back({id, &c->object(), c->worldBounds(), c->isTrigger()});

    now_.clear();
    for (size_t i = 0; i < shapes_.size(); ++i)
        for (size_t j = i + 1; j < shapes_.size(); ++j) {
            const Shape& p = shapes_[i];
            const Shape& q = shapes_[j];
            if (p.object != q.object && (p.trigger || q.trigger) && overlaps(p.bounds, q.bounds))
                now_.push_back(contactOf(p.id, q.id));
        }
    std::sort(now_.begin(), now_.end());

    entered_.clear();
    exited_.clear();
    // Both lists must be sorted for this. With {1,2} {1,5} before and {1,5} {3,4} now, {3,4}
    // entered and {1,2} exited.
    std::set_difference(now_.begin(), now_.end(), contacts_.begin(), contacts_.end(), std::back_inserter(entered_));
    std::set_difference(contacts_.begin(), contacts_.end(), now_.begin(), now_.end(), std::back_inserter(exited_));
    contacts_.swap(now_);
    // Handlers may disable colliders, which ends their contacts on the spot: each event checks
    // that its contact still stands.
    for (const Contact& k : exited_) deliver(k, false);
    for (const Contact& k : entered_)
        if (hasContact(k)) deliver(k, true);
}

void Physics::deliver(Contact c, bool enter) {
    Collider* a = collider(c.a);
    if (!a) return;
    notify(a->object(), c.b, c, enter);
    // Looked up only after the first object's handlers ran, as they may have destroyed it.
    if (Collider* b = collider(c.b)) notify(b->object(), c.a, c, enter);
}

void Physics::notify(const Object& object, uint64_t otherId, Contact c, bool enter) {
    // The ids are copied first because a handler may add or remove components of this object.
    std::vector<uint64_t> ids;
    ids.reserve(object.components().size());
    for (auto& component : object.components()) ids.push_back(component->id());
    for (uint64_t id : ids) {
        Component* receiver = engine_.component(id);
        if (!receiver || !receiver->isActiveAndEnabled()) continue;
        Collider* other = collider(otherId);
        // Checked before each receiver: an earlier one may have destroyed the other collider or,
        // for an enter, ended the contact.
        if (!other || (enter && !hasContact(c))) return;
        if (enter)
            receiver->onTriggerEnter(*other);
        else
            receiver->onTriggerExit(*other);
    }
}

} // namespace fb
