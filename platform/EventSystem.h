// Pointer input: mouse, touch and scripted pointers arrive here as down/move/up at canvas
// positions and are turned into enter, exit, down, up, click, begin drag, drag, end drag and drop
// events on the widgets under them, hit-tested in draw order (the last drawn is hit first).
// Events go to the first object, from the hit one up through its parents, that has a component
// deriving from PointerHandler and handling that kind of event.
#pragma once

#include "platform/Handles.h"
#include "platform/Math.h"

#include <vector>

namespace fb {

class Engine;
class Object;

enum class PointerEventKind { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Drop };

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;          // canvas pixels
    Vec2 delta;             // movement since the last event of this pointer
    Vec2 pressPosition;     // where the pointer went down
    ObjectRef pressed;      // object that received the down
    ObjectRef dragged;      // object that received begin drag (for a drop: the dragged one)
    ObjectRef hovered;      // topmost object under the pointer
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
};

class EventSystem {
public:
    explicit EventSystem(Engine& engine);

    // Raw input, queued and delivered at the start of the next frame.
    void pointerDown(int pointerId, Vec2 canvasPosition);
    void pointerMove(int pointerId, Vec2 canvasPosition);
    void pointerUp(int pointerId, Vec2 canvasPosition);
    // Ends every drag in progress as if released where it is (application pause, a window opening).
    void cancelDrags();
    // Delivers the queued input; called by the engine each frame.
    void process();

    // Topmost raycast-target widget at a canvas position, or nullptr.
    Object* raycast(Vec2 canvasPosition) const;
    // Whether a drag is in progress for any pointer.
    bool isDragging() const;
    // Movement in canvas pixels before a press becomes a drag.
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    struct Input {
        enum class Kind { Down, Move, Up } kind;
        int pointerId;
        Vec2 position;
    };
    struct Pointer {
        int id = 0;
        bool down = false;
        bool dragging = false;
        PointerEvent event;
    };
    Pointer& pointer(int id);
    void handle(const Input& input);
    // Sends an event to the first handler at or above `target`; returns the object that took it.
    Object* send(Object* target, PointerEventKind kind, PointerEvent& event);
    void updateHover(Pointer& p, Object* hit);

    Engine& engine_;
    std::vector<Input> queue_;
    std::vector<Pointer> pointers_;
    float dragThreshold_ = 10;
};

} // namespace fb
