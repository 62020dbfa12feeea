// Pointer input: mouse, touch and scripted pointers arrive here as down/move/up at canvas
// positions and are turned into enter, exit, down, up, click, begin drag, drag, end drag and drop
// events on the widgets under them, hit-tested in draw order (the last drawn is hit first).
// Events go to the first object, from the hit one up through its parents, that has a component
// deriving from PointerHandler and handling that kind of event; every such handler on that object
// gets it. Enter and exit go to each object that the pointer comes onto or leaves, the hit one
// and its parents, so moving between the children of a cell does not leave the cell.
//
// A gesture: down goes to the handler above the hit; moving beyond the drag threshold begins a
// drag on the first drag handler above the pressed object (a press that became a drag no longer
// clicks), and each move then drags; on release the pressed handler gets up, then click if the
// pointer is still over it and no drag began, then the handler under the pointer gets drop (the
// dragged object and its children are never hit by it) and the dragged one end drag.
//
// A button takes taps over at least a finger's area, kMinTouchSide on each side centred on it,
// however small it is drawn: the part of that area outside its rectangle still reaches it unless
// something drawn later takes the tap there.
#pragma once

#include "platform/Handles.h"
#include "platform/Math.h"

#include <vector>

namespace fb {

class Engine;
class Object;

// A finger's area in canvas pixels: 44 points on a phone 360 points wide.
constexpr float kMinTouchSide = 88;

// The area that takes taps for a button drawn at `drawn`: at least kMinTouchSide on each side.
Rect touchArea(const Rect& drawn);

enum class PointerEventKind { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Drop, Scroll };

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;      // canvas pixels
    Vec2 delta;         // movement since the last event of this pointer
    Vec2 pressPosition; // where the pointer went down
    ObjectRef pressed;  // object that received the down
    ObjectRef dragged;  // object that received begin drag (for a drop: the dragged one)
    ObjectRef hovered;  // topmost object under the pointer
    float scroll = 0;   // wheel notches (Scroll), positive away from the player
};

// Mix-in for components that take pointer events; override what you handle.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Which kinds this handler takes; events of other kinds go on to its parents.
    virtual bool handlesPointer(PointerEventKind kind) const = 0;
    virtual void onPointerEnter(PointerEvent&) {}
    virtual void onPointerExit(PointerEvent&) {}
    virtual void onPointerDown(PointerEvent&) {}
    virtual void onPointerUp(PointerEvent&) {}
    virtual void onPointerClick(PointerEvent&) {}
    virtual void onBeginDrag(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) {}
    virtual void onEndDrag(PointerEvent&) {}
    virtual void onDrop(PointerEvent&) {}
    virtual void onScroll(PointerEvent&) {}
};

class EventSystem {
public:
    explicit EventSystem(Engine& engine);

    // Raw input, queued and delivered at the start of the next frame.
    void pointerDown(int pointerId, Vec2 canvasPosition);
    void pointerMove(int pointerId, Vec2 canvasPosition);
    void pointerUp(int pointerId, Vec2 canvasPosition);
    // The mouse wheel turned over a canvas position (notches, positive away from the player).
    void wheel(Vec2 canvasPosition, float notches);
    // Ends every drag in progress now, without a drop, and forgets the presses, so the release
    // that follows does nothing (application pause, a window opening).
    void cancelDrags();
    // Delivers the queued input; called by the engine each frame.
    void process();

    // Topmost raycast-target widget at a canvas position, or nullptr.
    Object* raycast(Vec2 canvasPosition) const;
    // The same, never hitting `excluded` or its children.
    Object* raycast(Vec2 canvasPosition, const Object* excluded) const;
    // Whether a drag is in progress for any pointer.
    bool isDragging() const;
    // Movement in canvas pixels before a press becomes a drag.
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    struct Input {
        enum class Kind { Down, Move, Up, Wheel } kind;
        int pointerId;
        Vec2 position;
        float notches = 0;
    };
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        bool known = false;              // a position has been seen
        ObjectRef pressHit;              // what the down hit, where a drag handler is looked for
        std::vector<ObjectRef> hovering; // the hit object and its parents, from the hit up
        PointerEvent event;
    };
    Pointer& pointer(int id);
    void handle(const Input& input);
    void press(Pointer& p);
    void move(Pointer& p);
    void release(Pointer& p);
    // Sends an event to the first handler at or above `target`; returns the object that took it.
    Object* send(Object* target, PointerEventKind kind, PointerEvent& event);
    // Sends to the handlers on `object` itself; whether there were any.
    bool deliver(Object& object, PointerEventKind kind, PointerEvent& event);
    // The first object at or above `target` with a handler of `kind`.
    Object* handlerAbove(Object* target, PointerEventKind kind) const;
    void updateHover(Pointer& p, Object* hit);

    Engine& engine_;
    std::vector<Input> queue_;
    std::vector<Pointer> pointers_;
    float dragThreshold_ = 10;
};

} // namespace fb
