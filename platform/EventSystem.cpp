/*
 * Turns raw pointer input into enter, exit, down, up, click, drag, drop and scroll events on
 * components. Input calls only queue; process() later drains the queue in order, and each input
 * other than the wheel updates the record kept for its pointer id. A raycast over the canvases
 * finds the object under the point, and most events then climb from there to the nearest ancestor
 * with a handler. Objects are remembered between inputs as ObjectRef and looked up again before
 * use, because a handler may have destroyed them.
 */
#include "platform/EventSystem.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/ScrollView.h"
#include "platform/UiGraphic.h"
#include "platform/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace fb {
namespace {

void dispatch(PointerHandler& h, PointerEventKind kind, PointerEvent& e) {
    switch (kind) {
    case PointerEventKind::Enter: h.onPointerEnter(e); break;
    case PointerEventKind::Exit: h.onPointerExit(e); break;
    case PointerEventKind::Down: h.onPointerDown(e); break;
    case PointerEventKind::Up: h.onPointerUp(e); break;
    case PointerEventKind::Click: h.onPointerClick(e); break;
    case PointerEventKind::BeginDrag: h.onBeginDrag(e); break;
    case PointerEventKind::Drag: h.onDrag(e); break;
    case PointerEventKind::EndDrag: h.onEndDrag(e); break;
    case PointerEventKind::Drop: h.onDrop(e); break;
    case PointerEventKind::Scroll: h.onScroll(e); break;
    }
}

// The same test as in deliver(), so an object chosen here has at least one component to receive
// the event. Keep the two in step.
bool hasHandler(const Object& object, PointerEventKind kind) {
    for (auto& c : object.components())
        if (auto* h = c->pointerHandler(); h && c->isActiveAndEnabled() && h->handlesPointer(kind)) return true;
    return false;
}

bool isLayer(const Object& object) {
    const Canvas* canvas = object.getComponent<Canvas>();
    return canvas && canvas->enabled();
}

// The clipping child of a scroll view on `object`, if any.
const Object* clippedChild(const Object& object) {
    // The first enabled scroll view decides. A null result matches no child, so nothing is
    // clipped.
    for (auto& c : object.components())
        if (auto* scroll = componentCast<ScrollView>(c.get()); scroll && scroll->enabled()) return scroll->viewport();
    return nullptr;
}

// Walks a canvas tree in reverse draw order: children last to first, then the object itself.
Object* hitIn(Object& object, const UiFrame& parent, Vec2 at, const Object* excluded, bool layerRoot = false) {
    // An object that is inactive, lets rays through or is excluded hides its whole subtree from
    // this walk, not just itself.
    if (!object.activeSelf() || !object.blocksRaycasts() || &object == excluded) return nullptr;
    if (!layerRoot && isLayer(object)) return nullptr; // hit in its own pass
    UiFrame frame = object.uiFrameIn(parent);
    const Object* clipped = clippedChild(object);
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Object& child = **it;
        // A point outside the viewport skips everything below it, so content scrolled out of view
        // cannot be hit.
        if (&child == clipped && !(child.uiFrameIn(frame).drawn().contains(at))) continue;
        if (Object* hit = hitIn(child, frame, at, excluded)) return hit;
    }
    // Tested only after the children: an object that is not UI is never hit itself but may still
    // hold UI that is.
    if (!object.isUi()) return nullptr;
    if (const Rect drawn = frame.drawn(); !(object.getComponent<Button>() ? touchArea(drawn) : drawn).contains(at))
        return nullptr;
    // Without an enabled graphic that is a raycast target the object is transparent to the
    // pointer, and the walk goes on to what was drawn earlier.
    for (auto& c : object.components())
        if (Graphic* graphic = c->graphic())
            if (UiGraphic* g = graphic->uiGraphic(); g && c->enabled() && g->raycastTarget()) return &object;
    return nullptr;
}

// Every enabled canvas, nested ones included (each is a layer of its own, as the draw list has it).
void collectCanvases(Object& object, std::vector<std::pair<int, Object*>>& out) {
    if (!object.activeInHierarchy()) return;
    if (isLayer(object)) out.emplace_back(object.getComponent<Canvas>()->sortOrder(), &object);
    for (Object* child : object.children()) collectCanvases(*child, out);
}

} // namespace

// Grows each short side to kMinTouchSide around the same centre: a width 20 below the minimum
// moves x back by 10 and reaches 10 further on the right. Longer sides stay as drawn.
Rect touchArea(const Rect& drawn) {
    const float w = std::max(drawn.w, kMinTouchSide), h = std::max(drawn.h, kMinTouchSide);
    return {drawn.x - (w - drawn.w) / 2, drawn.y - (h - drawn.h) / 2, w, h};
}

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

void EventSystem::pointerDown(int pointerId, Vec2 at) { queue_.push_back({Input::Kind::Down, pointerId, at}); }
void EventSystem::pointerMove(int pointerId, Vec2 at) { queue_.push_back({Input::Kind::Move, pointerId, at}); }
void EventSystem::pointerUp(int pointerId, Vec2 at) { queue_.push_back({Input::Kind::Up, pointerId, at}); }
void EventSystem::wheel(Vec2 at, float notches) { queue_.push_back({Input::Kind::Wheel, -1, at, notches}); }

Object* EventSystem::raycast(Vec2 at) const { return raycast(at, nullptr); }

Object* EventSystem::raycast(Vec2 at, const Object* excluded) const {
    // Layout comes first, since the hit test reads the frames it computes.
    layoutUi(engine_);
    std::vector<std::pair<int, Object*>> canvases;
    for (Object* root : engine_.roots()) collectCanvases(*root, canvases);
    // Stable, so canvases of equal order keep tree order and the later one is on top: orders 0, 5,
    // 5 are tried third, second, first.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    UiFrame screen;
    screen.layout = {0, 0, kCanvasWidth, kCanvasHeight};
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Object& canvas = *it->second;
        const Object* parent = canvas.parent();
        // A canvas nested in UI is placed within its parent's frame, any other within the full
        // screen. The last argument keeps the canvas from being skipped as a separate layer.
        if (Object* hit = hitIn(canvas, parent && parent->isUi() ? parent->uiFrame() : screen, at, excluded, true))
            return hit;
    }
    return nullptr;
}

bool EventSystem::isDragging() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.dragging; });
}

EventSystem::Pointer& EventSystem::pointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    Pointer& p = pointers_.emplace_back();
    p.id = id;
    p.event.pointerId = id;
    return p;
}

void EventSystem::process() {
    std::vector<Input> inputs;
    inputs.swap(queue_); // input raised by handlers waits for the next frame
    // A down and an up queued in the same frame are both handled in turn, so a quick tap still
    // gives a click.
    for (const Input& input : inputs) handle(input);
}

void EventSystem::handle(const Input& input) {
    if (input.kind == Input::Kind::Wheel) {
        PointerEvent e;
        e.pointerId = input.pointerId;
        e.position = input.position;
        e.scroll = input.notches;
        if (Object* hit = raycast(input.position)) {
            e.hovered = hit->ref();
            send(hit, PointerEventKind::Scroll, e);
        }
        return;
    }
    Pointer& p = pointer(input.pointerId);
    PointerEvent& e = p.event;
    // Must precede the position update: from (10, 10) to (13, 14) gives (3, 4). A pointer's first
    // input has no earlier position and gets zero.
    e.delta = p.known ? input.position - e.position : Vec2{};
    e.position = input.position;
    p.known = true;
    switch (input.kind) {
    case Input::Kind::Down: press(p); break;
    case Input::Kind::Move: move(p); break;
    case Input::Kind::Up: release(p); break;
    case Input::Kind::Wheel: break;
    }
}

void EventSystem::press(Pointer& p) {
    PointerEvent& e = p.event;
    if (p.down) release(p); // a lost release: finish the old gesture first
    Object* hit = raycast(e.position);
    updateHover(p, hit);
    p.down = true;
    p.dragging = false;
    e.pressPosition = e.position;
    e.dragged = {};
    // Keeps the object hit, not the one that took the down, so a button can take the press while a
    // handler further up takes the drag.
    p.pressHit = hit ? hit->ref() : ObjectRef{};
    Object* pressed = send(hit, PointerEventKind::Down, e);
    // Nobody takes the down: the click handler above still counts as pressed.
    if (!pressed) pressed = handlerAbove(hit, PointerEventKind::Click);
    e.pressed = pressed ? pressed->ref() : ObjectRef{};
}

void EventSystem::move(Pointer& p) {
    PointerEvent& e = p.event;
    updateHover(p, raycast(e.position));
    if (!p.down) return;
    if (!p.dragging) {
        Vec2 d = e.position - e.pressPosition;
        // Measured from the press point, so slow movement adds up over several inputs: an offset
        // of (3, 4) counts as 5.
        if (std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold_) return;
        Object* dragged = handlerAbove(engine_.get(p.pressHit), PointerEventKind::BeginDrag);
        // With no drag handler above, the press stays a press however far it moves, and may still
        // end in a click.
        if (!dragged) return;
        // The press became a drag: whoever was pressed lets go and will not be clicked.
        Object* pressed = engine_.get(e.pressed);
        // An object both pressed and dragged gets no Up, here or at release, since pressed is
        // cleared next; its gesture ends with EndDrag.
        if (pressed && pressed != dragged) send(pressed, PointerEventKind::Up, e);
        e.pressed = {};
        e.dragged = dragged->ref();
        p.dragging = true;
        deliver(*dragged, PointerEventKind::BeginDrag, e);
    }
    // Also runs in the move that began the drag, so BeginDrag is followed at once by a Drag. The
    // lookup is repeated because the BeginDrag handler may have destroyed the object.
    if (Object* dragged = engine_.get(e.dragged); dragged && p.dragging) deliver(*dragged, PointerEventKind::Drag, e);
}

void EventSystem::release(Pointer& p) {
    PointerEvent& e = p.event;
    if (!p.down) return;
    // Cleared before any handler runs, so cancelDrags() called from one skips this pointer and
    // does not end the gesture twice.
    p.down = false;
    Object* dragged = p.dragging ? engine_.get(e.dragged) : nullptr;
    // What lies under the pointer, never the dragged object even if it still blocks rays.
    Object* hit = raycast(e.position, dragged);
    updateHover(p, hit);
    if (Object* pressed = engine_.get(e.pressed)) {
        send(pressed, PointerEventKind::Up, e);
        // Up goes out wherever the pointer is, but a click needs the release to lead back to the
        // pressed object, which must have survived its Up. Pressing one button and releasing over
        // another clicks neither.
        if (!p.dragging && handlerAbove(hit, PointerEventKind::Click) == pressed && engine_.get(e.pressed))
            deliver(*pressed, PointerEventKind::Click, e);
    }
    if (p.dragging) {
        // Drop precedes EndDrag, and dragging is still set during both, so isDragging() holds true
        // in their handlers.
        send(hit, PointerEventKind::Drop, e);
        if (Object* still = engine_.get(e.dragged)) deliver(*still, PointerEventKind::EndDrag, e);
    }
    p.dragging = false;
    e.pressed = {};
    e.dragged = {};
    p.pressHit = {};
}

// Ends every held press, dragging or not, without Click or Drop. The real release that follows
// finds the pointer not down and sends nothing.
void EventSystem::cancelDrags() {
    for (Pointer& p : pointers_) {
        if (!p.down) continue;
        PointerEvent& e = p.event;
        if (Object* pressed = engine_.get(e.pressed)) send(pressed, PointerEventKind::Up, e);
        if (Object* dragged = p.dragging ? engine_.get(e.dragged) : nullptr)
            deliver(*dragged, PointerEventKind::EndDrag, e);
        p.down = false;
        p.dragging = false;
        e.pressed = {};
        e.dragged = {};
        p.pressHit = {};
    }
}

bool EventSystem::deliver(Object& object, PointerEventKind kind, PointerEvent& event) {
    // Ids first: a handler may add or destroy components, or destroy the object.
    std::vector<uint64_t> ids;
    for (auto& c : object.components())
        if (auto* h = c->pointerHandler(); h && c->isActiveAndEnabled() && h->handlesPointer(kind))
            ids.push_back(c->id());
    for (uint64_t id : ids) {
        Component* c = engine_.component(id);
        // An earlier handler in this loop may have destroyed or disabled this component.
        if (!c || !c->isActiveAndEnabled()) continue;
        dispatch(*c->pointerHandler(), kind, event);
    }
    return !ids.empty();
}

// The search starts at the target itself; a null target, such as a missed raycast or a dead
// reference, gives null.
Object* EventSystem::handlerAbove(Object* target, PointerEventKind kind) const {
    for (Object* o = target; o; o = o->parent())
        if (hasHandler(*o, kind)) return o;
    return nullptr;
}

// Unlike deliver(), which addresses exactly one object, this climbs to the nearest handler and
// returns it, or null if nobody takes the event.
Object* EventSystem::send(Object* target, PointerEventKind kind, PointerEvent& event) {
    Object* receiver = handlerAbove(target, kind);
    if (receiver) deliver(*receiver, kind, event);
    return receiver;
}

void EventSystem::updateHover(Pointer& p, Object* hit) {
    PointerEvent& e = p.event;
    e.hovered = hit ? hit->ref() : ObjectRef{};
    std::vector<ObjectRef> now;
    // The hit object and all its ancestors count as hovered. Moving between two children of a
    // panel sends Exit to one and Enter to the other, while the panel gets neither.
    for (Object* o = hit; o; o = o->parent()) now.push_back(o->ref());
    auto contains = [](const std::vector<ObjectRef>& list, ObjectRef ref) {
        return std::find(list.begin(), list.end(), ref) != list.end();
    };
    std::vector<ObjectRef> before;
    before.swap(p.hovering);
    // Stored before the events go out; the loops below run over local lists that handlers cannot
    // change.
    p.hovering = now;
    for (ObjectRef ref : before)
        if (!contains(now, ref))
            if (Object* o = engine_.get(ref)) deliver(*o, PointerEventKind::Exit, e);
    for (ObjectRef ref : now)
        if (!contains(before, ref))
            if (Object* o = engine_.get(ref)) deliver(*o, PointerEventKind::Enter, e);
}

} // namespace fb
