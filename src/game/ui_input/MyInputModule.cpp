#include "game/ui_input/MyInputModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Control.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace game {

using engine::SceneObject;
using engine::Vec2;
using engine::ui::EventKind;
using engine::ui::PointerEvent;

namespace {

// Zero unless it truly is not: a resting stick or a still mouse never wakes the module.
bool approximatelyZero(float v) {
    // For a nonzero v the relative term is always smaller than v itself, so only the fixed floor,
    // about 9.4e-38, can make this true. An axis value of 0.001 is compared with 1e-9 and counts
    // as movement.
    return std::abs(v) < std::max(0.000001f * std::abs(v), std::numeric_limits<float>::min() * 8);
}

}  // namespace

float MyInputModule::unscaledTime() const { return static_cast<float>(time().realtime()); }

void MyInputModule::UpdateModule() {
    if (eventSystem().isFocused()) {
        // The old position is saved before the new one is read, so their difference is the
        // movement since the previous focused update.
        m_LastMousePosition = m_MousePosition;
        m_MousePosition = input().mousePosition();
        return;
    }
    // The application went to the background: a drag in progress must not be left hanging.
    if (m_InputPointerEvent && m_InputPointerEvent->dragTarget && m_InputPointerEvent->dragging) {
        // This extra shared owner keeps the record alive while ReleaseMouse runs handlers and may
        // reassign the member.
        auto held = m_InputPointerEvent;
        ReleaseMouse(*held, held->currentHit);
    }
    m_InputPointerEvent.reset();
}

bool MyInputModule::IsModuleSupported() {
    return m_ForceModuleActive || input().mousePresent() || input().touchSupported();
}

bool MyInputModule::ShouldActivateModule() {
    if (!PointerModuleBase::ShouldActivateModule()) return false;
    const engine::Input& in = input();
    return m_ForceModuleActive || in.buttonDown(m_SubmitButton) || in.buttonDown(m_CancelButton) ||
           !approximatelyZero(in.axisRaw(m_HorizontalAxis)) || !approximatelyZero(in.axisRaw(m_VerticalAxis)) ||
           (m_MousePosition - m_LastMousePosition).sqrLength() > 0.0f ||
           in.mouseButtonDown(engine::MouseButton::Left) || in.touchCount() > 0;
}

void MyInputModule::ActivateModule() {
    engine::ui::EventSystem& es = eventSystem();
    if (!es.isFocused()) return;
    PointerModuleBase::ActivateModule();
    m_MousePosition = input().mousePosition();
    // Both positions start equal, so a jump made while the module was inactive does not count as
    // movement.
    m_LastMousePosition = input().mousePosition();
    SceneObject* toSelect = es.currentSelected();
    // An existing selection is kept; firstSelected is only the fallback.
    if (!toSelect) toSelect = es.firstSelected;
    es.setSelected(toSelect, baseEventRecord());
}

void MyInputModule::DeactivateModule() {
    PointerModuleBase::DeactivateModule();
    clearSelection();
}

void MyInputModule::Process() {
    engine::ui::EventSystem& es = eventSystem();
    if (!es.isFocused() && ShouldIgnoreEventsOnNoFocus()) return;
    // The used flag decides what follows: an update event that was used blocks both move and
    // submit, and a used move blocks submit. Pointer events are processed either way.
    bool used = SendUpdateEventToSelectedObject();
    // A finger on the screen wins: the mouse is not looked at in a frame with touches.
    if (!ProcessTouchEvents() && input().mousePresent()) ProcessMouseEvent(0);
    if (es.sendNavigationEvents) {
        if (!used) used = SendMoveEventToSelectedObject();
        if (!used) SendSubmitEventToSelectedObject();
    }
}

bool MyInputModule::ProcessTouchEvents() {
    const engine::Input& in = input();
    for (int k = 0; k < in.touchCount(); ++k) {
        const engine::Touch touch = in.touches()[static_cast<std::size_t>(k)];
        if (touch.indirect) continue;
        bool pressed = false, released = false;
        std::shared_ptr<PointerEvent> rec = touchRecord(touch, pressed, released);
        ProcessTouchPress(*rec, pressed, released);
        // A finger lifted this frame gets its release but no further move or drag, and its record
        // is removed only after the release events have been sent.
        if (released) {
            removeTouchRecord(touch.fingerId);
        } else {
            processMove(*rec);
            processDrag(*rec);
        }
    }
    // Counts indirect touches too, although the loop skips them, so they also keep the mouse from
    // being processed.
    return in.touchCount() > 0;
}

void MyInputModule::pressRecord(PointerEvent& pe, SceneObject* current, bool handleEnter) {
    pe.eligibleForClick = true;
    pe.delta = {};
    pe.dragging = false;
    pe.useDragThreshold = true;
    pe.pressPosition = pe.position;
    pe.pressHit = pe.currentHit;
    // The selection is left as it is (pressing never deselects a chosen slot or colour), but
    // for a text field being typed into: see leaveTextFieldFor.

    if (handleEnter && pe.enterTarget != current) {
        handleExitAndEnter(pe, current);
        pe.enterTarget = current;
    }

    SceneObject* newPressed = engine::ui::sendEventUpwards(current, EventKind::PointerDown, pe);
    SceneObject* newClick = engine::ui::findEventHandler(current, EventKind::PointerClick);
    if (!newPressed) newPressed = newClick;
    leaveTextFieldFor(newPressed);

    const float t = unscaledTime();
    if (newPressed == pe.lastPressTarget()) {
        pe.clickCount = t - pe.clickTime < 0.3f ? pe.clickCount + 1 : 1;
        pe.clickTime = t;
    } else {
        pe.clickCount = 1;
    }
    pe.setPressTarget(newPressed);
    pe.rawPressTarget = current;
    pe.clickTarget = newClick;
    pe.clickTime = t;

    pe.dragTarget = engine::ui::findEventHandler(current, EventKind::Drag);
    if (pe.dragTarget) engine::ui::sendEvent(pe.dragTarget, EventKind::PotentialDrag, pe);
}

void MyInputModule::releaseRecord(PointerEvent& pe, SceneObject* current) {
    if (pe.pressTarget()) engine::ui::sendEvent(pe.pressTarget(), EventKind::PointerUp, pe);
    SceneObject* clickHandler = engine::ui::findEventHandler(current, EventKind::PointerClick);
    // A click needs the same click handler at press and release. Pressing button A and lifting
    // over button B sends PointerUp to A but a click to neither.
    if (pe.clickTarget && pe.clickTarget == clickHandler && pe.eligibleForClick)
        engine::ui::sendEvent(pe.clickTarget, EventKind::PointerClick, pe);
    // The drop comes before the end of the drag, so the slot under the finger still sees
    // what was dragged onto it.
    if (pe.dragTarget && pe.dragging) engine::ui::sendEventUpwards(current, EventKind::Drop, pe);
    pe.eligibleForClick = false;
    pe.setPressTarget(nullptr);
    pe.rawPressTarget = nullptr;
    pe.clickTarget = nullptr;
    // The drag target and the dragging flag are cleared only after this event, since the test
    // needs both.
    if (pe.dragTarget && pe.dragging) engine::ui::sendEvent(pe.dragTarget, EventKind::EndDrag, pe);
    pe.dragging = false;
    pe.dragTarget = nullptr;
}

void MyInputModule::ProcessTouchPress(PointerEvent& pointerEvent, bool pressed, bool released) {
    SceneObject* current = pointerEvent.currentHit;
    // Press and release are tested separately and in this order, so a tap that begins and ends
    // within one frame still sends its click.
    if (pressed) pressRecord(pointerEvent, current, true);
    if (released) {
        releaseRecord(pointerEvent, current);
        // A lifted finger hovers nothing.
        engine::ui::sendEventUpwards(pointerEvent.enterTarget, EventKind::PointerExit, pointerEvent);
        pointerEvent.enterTarget = nullptr;
    }
    // The function has only a reference, so it looks up the shared owner by id and keeps it only
    // if it is this very record.
    m_InputPointerEvent = record(pointerEvent.pointerId);
    if (!m_InputPointerEvent || m_InputPointerEvent.get() != &pointerEvent) m_InputPointerEvent.reset();
}

void MyInputModule::ReleaseMouse(PointerEvent& pointerEvent, SceneObject* currentOverGo) {
    releaseRecord(pointerEvent, currentOverGo);
    // Whatever was hovered before the press gets its exit, and what lies under the pointer
    // now gets its enter anew.
    if (currentOverGo != pointerEvent.enterTarget) {
        handleExitAndEnter(pointerEvent, nullptr);
        handleExitAndEnter(pointerEvent, currentOverGo);
    }
    std::shared_ptr<PointerEvent> rec = record(pointerEvent.pointerId);
    if (rec && rec.get() == &pointerEvent) m_InputPointerEvent = rec;
}

void MyInputModule::ProcessMouseEvent(int id) {
    MouseRecords mouse = mouseRecords(id);
    PointerEvent& left = *mouse.left.record;
    m_CurrentFocusedObject = left.currentHit;

    // The press comes before the drag step, so a drag target chosen this frame is already set
    // there. Only the left record goes through processMove; the right and middle ones just press
    // and drag.
    ProcessMousePress(mouse.left);
    processMove(*mouse.left.record);
    processDrag(*mouse.left.record);

    ProcessMousePress(mouse.right);
    processDrag(*mouse.right.record);
    ProcessMousePress(mouse.middle);
    processDrag(*mouse.middle.record);

    if (!approximatelyZero(left.scrollDelta.sqrLength())) {
        SceneObject* scrollHandler = engine::ui::findEventHandler(left.currentHit, EventKind::Scroll);
        engine::ui::sendEventUpwards(scrollHandler, EventKind::Scroll, left);
    }
}

void MyInputModule::ProcessMousePress(const ButtonRecord& data) {
    PointerEvent& pe = *data.record;
    SceneObject* current = pe.currentHit;
    if (data.pressed) {
        // Passing false leaves the hover target alone during a mouse press, whereas a touch passes
        // true because a finger may land without having hovered anything.
        pressRecord(pe, current, false);
        m_InputPointerEvent = data.record;
    }
    if (data.released) ReleaseMouse(pe, current);
}

void MyInputModule::leaveTextFieldFor(SceneObject* pressed) {
    engine::ui::EventSystem& es = eventSystem();
    SceneObject* selected = es.currentSelected();
    if (!pressed || !selected || pressed == selected || !selected->getComponent<engine::ui::InputField>()) return;
    // A press inside the field (on its text or placeholder) is the field's own.
    for (SceneObject* o = pressed; o; o = o->parent())
        if (o == selected) return;
    es.setSelected(nullptr, baseEventRecord());
}

bool MyInputModule::SendUpdateEventToSelectedObject() {
    SceneObject* selected = eventSystem().currentSelected();
    if (!selected) return false;
    engine::ui::BaseEvent& ev = baseEventRecord();
    engine::ui::sendEvent(selected, EventKind::UpdateSelected, ev);
    return ev.used;
}

Vec2 MyInputModule::GetRawMoveVector() {
    const engine::Input& in = input();
    Vec2 move{in.axisRaw(m_HorizontalAxis), in.axisRaw(m_VerticalAxis)};
    // A fresh key press counts in full even on an analogue axis.
    if (in.buttonDown(m_HorizontalAxis)) {
        if (move.x < 0) move.x = -1;
        if (move.x > 0) move.x = 1;
    }
    if (in.buttonDown(m_VerticalAxis)) {
        if (move.y < 0) move.y = -1;
        if (move.y > 0) move.y = 1;
    }
    return move;
}

bool MyInputModule::SendMoveEventToSelectedObject() {
    const float t = unscaledTime();
    const Vec2 move = GetRawMoveVector();
    if (approximatelyZero(move.x) && approximatelyZero(move.y)) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    const bool similar = Vec2::dot(move, m_LastMoveVector) > 0;
    // The first repeat of a held direction waits longer, so a single tap moves one step.
    const float wait = similar && m_ConsecutiveMoveCount == 1 ? m_RepeatDelay : 1.0f / m_InputActionsPerSecond;
    if (!(t > m_PrevActionTime + wait)) return false;

    engine::ui::AxisEvent& axis = axisEventRecord(move, 0.6f);
    if (axis.moveDir == engine::ui::MoveDirection::None) {
        m_ConsecutiveMoveCount = 0;
    } else {
        SceneObject* selected = eventSystem().currentSelected();
        auto* control = selected ? selected->getComponent<engine::ui::Control>() : nullptr;
        // Nothing the player can reach is selected (a page just opened, or the choice lies on a
        // hidden page or under a dialog): the first press only picks where navigation starts,
        // so a finger or mouse player never sees a selection they did not ask for.
        if (!control || !control->isReachable()) {
            if (engine::ui::Control* first = engine::ui::Control::firstReachable(eventSystem().scene())) {
                eventSystem().setSelected(&first->object(), axis);
                axis.use();
            }
        } else {
            engine::ui::sendEvent(selected, EventKind::Move, axis);
        }
        if (!similar) m_ConsecutiveMoveCount = 0;
        ++m_ConsecutiveMoveCount;
        m_PrevActionTime = t;
        m_LastMoveVector = move;
    }
    return axis.used;
}

bool MyInputModule::SendSubmitEventToSelectedObject() {
    SceneObject* selected = eventSystem().currentSelected();
    if (!selected) return false;
    const engine::Input& in = input();
    // Submit and Cancel share this record, so if both are pressed in one frame the result tells
    // whether the event was used by either.
    engine::ui::BaseEvent& ev = baseEventRecord();
    if (in.buttonDown(m_SubmitButton)) engine::ui::sendEvent(selected, EventKind::Submit, ev);
    if (in.buttonDown(m_CancelButton)) engine::ui::sendEvent(selected, EventKind::Cancel, ev);
    return ev.used;
}

void MyInputModule::forgetObject(SceneObject* object) {
    PointerModuleBase::forgetObject(object);
    if (m_CurrentFocusedObject == object) m_CurrentFocusedObject = nullptr;
    // Cleaned separately from the base class because this pointer can still hold a touch record
    // after ProcessTouchEvents has removed it.
    if (m_InputPointerEvent) m_InputPointerEvent->forget(object);
}

}  // namespace game
