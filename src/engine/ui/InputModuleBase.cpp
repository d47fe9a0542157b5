/*
 * Enrols a module with the event system while it is enabled and gives concrete modules their
 * shared tools: a direction from a move vector, reusable event records and hover tracking. Hover
 * tracking compares the parent chains of the old and new target, sends exits before enters, and
 * keeps the record's enterTarget and hovered list in step with what was sent.
 */
#include "engine/ui/InputModuleBase.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

InputModuleBase::~InputModuleBase() = default;

EventSystem& InputModuleBase::eventSystem() const { return scene().service<EventSystem>(); }

bool InputModuleBase::ShouldActivateModule() { return isActiveAndEnabled(); }

void InputModuleBase::awake() { eventSystem().addModule(this); }
void InputModuleBase::onEnable() { eventSystem().addModule(this); }
void InputModuleBase::onDisable() { eventSystem().removeModule(this); }
void InputModuleBase::onDestroy() {
    if (auto* es = scene().findService<EventSystem>()) es->removeModule(this);
}

MoveDirection InputModuleBase::moveDirection(Vec2 move, float deadZone) {
    // Squared lengths are compared, so a vector exactly on the edge of the dead zone already
    // counts as a move.
    if (move.sqrLength() < deadZone * deadZone) return MoveDirection::None;
    // A tie goes to the vertical axis: (0.5, 0.5) gives Up.
    if (std::abs(move.x) > std::abs(move.y)) return move.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return move.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

BaseEvent& InputModuleBase::baseEventRecord() {
    // Overwrites the one stored record, so a reference kept from an earlier call now shows the new
    // event.
    base_ = BaseEvent(&eventSystem());
    return base_;
}

AxisEvent& InputModuleBase::axisEventRecord(Vec2 move, float deadZone) {
    axis_ = AxisEvent(&eventSystem());
    axis_.moveVector = move;
    axis_.moveDir = moveDirection(move, deadZone);
    return axis_;
}

namespace {

// The nearest object on both parent chains. An object counts as being on its own chain; null when
// the trees differ.
SceneObject* commonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->parent())
        for (SceneObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

void InputModuleBase::handleExitAndEnter(PointerEvent& record, SceneObject* newEnter) {
    if (!newEnter || !record.enterTarget) {
        // Leaving everything: every hovered object gets its exit.
        const std::vector<SceneObject*> hovered = record.hovered;
        // Emptied before the exits go out, while the loop walks the copy, so a handler that
        // changes the list cannot upset it.
        record.hovered.clear();
        for (SceneObject* o : hovered) sendEvent(o, EventKind::PointerExit, record);
        if (!newEnter) {
            record.enterTarget = nullptr;
            return;
        }
    }
    if (record.enterTarget == newEnter) return;

    SceneObject* root = commonRoot(record.enterTarget, newEnter);
    // Exits for the old chain below the shared ancestor, enters for the new one: a parent
    // that holds both stays hovered and hears nothing.
    for (SceneObject* o = record.enterTarget; o && o != root; o = o->parent()) {
        sendEvent(o, EventKind::PointerExit, record);
        std::erase(record.hovered, o);
    }
    // Changed between the two passes: exit handlers still see the old target, enter handlers see
    // the new one.
    record.enterTarget = newEnter;
    for (SceneObject* o = newEnter; o && o != root; o = o->parent()) {
        sendEvent(o, EventKind::PointerEnter, record);
        record.hovered.push_back(o);
    }
}

}  // namespace engine::ui
