// What the UI event system tells controls: the event records, the handler interfaces that
// components implement, and the dispatch helpers that find who handles an event.
//
// A record lives for one dispatch, except pointer records, which the input module keeps per
// touch and per mouse button across frames. Handlers may mark a record used; the module then
// stops offering the same input to others (a focused text field eats the arrow keys).
#pragma once

#include <vector>

#include "engine/math/Vec.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class EventSystem;

class BaseEvent {
public:
    explicit BaseEvent(EventSystem* system = nullptr) : system_(system) {}
    virtual ~BaseEvent() = default;
    EventSystem* eventSystem() const { return system_; }
    // The object currently selected, as the event system sees it.
    SceneObject* selected() const;

    bool used = false;
    void use() { used = true; }
    void reset() { used = false; }

private:
    EventSystem* system_;
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEvent : public BaseEvent {
public:
    using BaseEvent::BaseEvent;
    Vec2 moveVector{};
    MoveDirection moveDir = MoveDirection::None;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One pointer: a touch by finger id, or one mouse button. Object references are cleared by
// the event system when the object goes away.
class PointerEvent : public BaseEvent {
public:
    using BaseEvent::BaseEvent;

    int pointerId = 0;  // finger id; the mouse's buttons are -1 left, -2 right, -3 middle
    PointerButton button = PointerButton::Left;

    Vec2 position{};
    Vec2 pressPosition{};
    Vec2 delta{};
    Vec2 scrollDelta{};

    SceneObject* currentHit = nullptr;   // under the pointer now
    SceneObject* pressHit = nullptr;     // under the pointer when it went down
    SceneObject* enterTarget = nullptr;  // the hovered object
    std::vector<SceneObject*> hovered;   // every object that got an enter and no exit yet
    SceneObject* rawPressTarget = nullptr;
    SceneObject* clickTarget = nullptr;
    SceneObject* dragTarget = nullptr;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled seconds

    SceneObject* pressTarget() const { return pressTarget_; }
    SceneObject* lastPressTarget() const { return lastPressTarget_; }
    // Changing the press target keeps the one before as the last press target, which is how
    // a second press on the same control counts as a double click.
    void setPressTarget(SceneObject* o) {
        if (o == pressTarget_) return;
        lastPressTarget_ = pressTarget_;
        pressTarget_ = o;
    }
    bool isMoving() const { return delta.sqrLength() > 0; }
    void forget(SceneObject* o);

private:
    SceneObject* pressTarget_ = nullptr;
    SceneObject* lastPressTarget_ = nullptr;
};

// Handler interfaces. A component implements the ones it answers to.
struct HandlesPointerEnter {
    virtual ~HandlesPointerEnter() = default;
    virtual void onPointerEnter(PointerEvent&) = 0;
};
struct HandlesPointerExit {
    virtual ~HandlesPointerExit() = default;
    virtual void onPointerExit(PointerEvent&) = 0;
};
struct HandlesPointerDown {
    virtual ~HandlesPointerDown() = default;
    virtual void onPointerDown(PointerEvent&) = 0;
};
struct HandlesPointerUp {
    virtual ~HandlesPointerUp() = default;
    virtual void onPointerUp(PointerEvent&) = 0;
};
struct HandlesPointerClick {
    virtual ~HandlesPointerClick() = default;
    virtual void onPointerClick(PointerEvent&) = 0;
};
struct HandlesPotentialDrag {
    virtual ~HandlesPotentialDrag() = default;
    virtual void onPotentialDrag(PointerEvent&) = 0;
};
struct HandlesBeginDrag {
    virtual ~HandlesBeginDrag() = default;
    virtual void onBeginDrag(PointerEvent&) = 0;
};
struct HandlesDrag {
    virtual ~HandlesDrag() = default;
    virtual void onDrag(PointerEvent&) = 0;
};
struct HandlesEndDrag {
    virtual ~HandlesEndDrag() = default;
    virtual void onEndDrag(PointerEvent&) = 0;
};
struct HandlesDrop {
    virtual ~HandlesDrop() = default;
    virtual void onDrop(PointerEvent&) = 0;
};
struct HandlesScroll {
    virtual ~HandlesScroll() = default;
    virtual void onScroll(PointerEvent&) = 0;
};
struct HandlesUpdateSelected {
    virtual ~HandlesUpdateSelected() = default;
    virtual void onUpdateSelected(BaseEvent&) = 0;
};
struct HandlesSelect {
    virtual ~HandlesSelect() = default;
    virtual void onSelect(BaseEvent&) = 0;
};
struct HandlesDeselect {
    virtual ~HandlesDeselect() = default;
    virtual void onDeselect(BaseEvent&) = 0;
};
struct HandlesMove {
    virtual ~HandlesMove() = default;
    virtual void onMove(AxisEvent&) = 0;
};
struct HandlesSubmit {
    virtual ~HandlesSubmit() = default;
    virtual void onSubmit(BaseEvent&) = 0;
};
struct HandlesCancel {
    virtual ~HandlesCancel() = default;
    virtual void onCancel(BaseEvent&) = 0;
};

enum class EventKind {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    PotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    Submit,
    Cancel,
};

// Sends the event to every active, enabled handler of `kind` on `target` (not its parents).
// The record must be of the kind's type (PointerEvent for pointer kinds, AxisEvent for Move).
// Returns whether any handler got it.
bool sendEvent(SceneObject* target, EventKind kind, BaseEvent& event);
// Sends it to `target` or, if that does not handle the kind, to its nearest ancestor that
// does. Returns the object that handled it, or null.
SceneObject* sendEventUpwards(SceneObject* target, EventKind kind, BaseEvent& event);
// The nearest object from `target` upwards that handles `kind`, or null.
SceneObject* findEventHandler(SceneObject* target, EventKind kind);
bool handlesEvent(const SceneObject* object, EventKind kind);

}  // namespace engine::ui
