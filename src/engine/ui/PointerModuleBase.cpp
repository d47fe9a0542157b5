/*
 * Keeps one record per pointer across frames and drives hover and drag from it. Touches and mouse
 * buttons share one map, keyed by finger id or by the fixed mouse ids. touchRecord or mouseRecords
 * first refreshes position, delta and the object hit; processMove and processDrag then work from
 * those values. A touch record lasts until removeTouchRecord, so press and drag state carries over
 * from frame to frame.
 */
#include "engine/ui/PointerModuleBase.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {

std::shared_ptr<PointerEvent> PointerModuleBase::recordFor(int id, bool& created) {
    auto it = records_.find(id);
    created = it == records_.end();
    if (created) {
        auto rec = std::make_shared<PointerEvent>(&eventSystem());
        rec->pointerId = id;
        it = records_.emplace(id, std::move(rec)).first;
    }
    return it->second;
}

std::shared_ptr<PointerEvent> PointerModuleBase::record(int pointerId) const {
    auto it = records_.find(pointerId);
    return it == records_.end() ? nullptr : it->second;
}

std::shared_ptr<PointerEvent> PointerModuleBase::touchRecord(const Touch& touch, bool& pressed, bool& released) {
    bool created = false;
    std::shared_ptr<PointerEvent> rec = recordFor(touch.fingerId, created);
    rec->reset();
    // A finger that was already down when its record was made (held through a scene load)
    // is not a new press: only a finger that went down this frame presses.
    pressed = touch.began;
    released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    // A new record has no earlier position. Seeding it gives a finger already held at (300, 400) a
    // delta of zero instead of (300, 400). The position is stored again only after the delta is
    // taken.
    if (created) rec->position = touch.position;
    // A new press starts without movement, so a tap never counts as a drag.
    rec->delta = pressed ? Vec2{} : touch.position - rec->position;
    rec->position = touch.position;
    rec->button = PointerButton::Left;
    rec->scrollDelta = {};
    std::optional<UiHit> hit = eventSystem().raycast(touch.position);
    rec->currentHit = hit ? hit->object : nullptr;
    eventSystem().recordHit(touch.fingerId, rec->currentHit);
    return rec;
}

PointerModuleBase::MouseRecords PointerModuleBase::mouseRecords(int /*id*/) {
    const Input& in = input();
    const Vec2 pos = in.mousePosition();
    bool created = false;
    std::shared_ptr<PointerEvent> left = recordFor(mouseLeftId, created);
    // The first reading has nothing to be compared with, so it starts with no movement.
    if (!mouseSeen_) lastMousePosition_ = pos;
    mouseSeen_ = true;
    std::optional<UiHit> hit = eventSystem().raycast(pos);
    SceneObject* over = hit ? hit->object : nullptr;
    eventSystem().recordHit(mouseLeftId, over);

    const Vec2 delta = pos - lastMousePosition_;
    lastMousePosition_ = pos;
    // The three buttons share one position, delta and raycast result; they differ only in their
    // button and its press state.
    auto fill = [&](std::shared_ptr<PointerEvent>& rec, PointerButton b) {
        rec->reset();
        rec->button = b;
        rec->position = pos;
        rec->delta = delta;
        rec->scrollDelta = {};
        rec->currentHit = over;
    };
    MouseRecords m;
    fill(left, PointerButton::Left);
    // Has to follow fill, which zeroes the scroll. Only the left record carries it, so one wheel
    // step is not reported three times.
    left->scrollDelta = in.scrollDelta();
    std::shared_ptr<PointerEvent> right = recordFor(mouseRightId, created);
    std::shared_ptr<PointerEvent> middle = recordFor(mouseMiddleId, created);
    fill(right, PointerButton::Right);
    fill(middle, PointerButton::Middle);
    m.left = {left, in.mouseButtonDown(MouseButton::Left), in.mouseButtonUp(MouseButton::Left)};
    m.right = {right, in.mouseButtonDown(MouseButton::Right), in.mouseButtonUp(MouseButton::Right)};
    m.middle = {middle, in.mouseButtonDown(MouseButton::Middle), in.mouseButtonUp(MouseButton::Middle)};
    return m;
}

void PointerModuleBase::processMove(PointerEvent& record) { handleExitAndEnter(record, record.currentHit); }

void PointerModuleBase::processDrag(PointerEvent& record) {
    if (!record.isMoving() || !record.dragTarget) return;
    if (!record.dragging) {
        const float threshold = static_cast<float>(eventSystem().pixelDragThreshold);
        // Measured from the press point, not per frame, so slow movement adds up. With a threshold
        // of 10 and 3 pixels a frame, 9 is too short and the drag begins at 12 (144 >= 100).
        const Vec2 travelled = record.position - record.pressPosition;
        if (!record.useDragThreshold || travelled.sqrLength() >= threshold * threshold) {
            // The first Drag follows in this same call, so a target gets BeginDrag and Drag in one
            // frame.
            sendEvent(record.dragTarget, EventKind::BeginDrag, record);
            record.dragging = true;
        }
    }
    if (!record.dragging) return;
    // Once a drag has begun the press is over: the pressed control is released and will not
    // be clicked when the finger lifts.
    if (record.pressTarget() != record.dragTarget) {
        // The press target may be null here, and the click is still called off. A control that is
        // its own drag target skips this block and keeps its press.
        if (record.pressTarget()) sendEvent(record.pressTarget(), EventKind::PointerUp, record);
        record.eligibleForClick = false;
        record.setPressTarget(nullptr);
        record.rawPressTarget = nullptr;
    }
    // Tested again because the handlers called above may have led to the target being forgotten.
    if (record.dragTarget) sendEvent(record.dragTarget, EventKind::Drag, record);
}

// Callers that still hold the shared pointer keep the old record alive; the next touch with this
// id gets a new one.
void PointerModuleBase::removeTouchRecord(int fingerId) { records_.erase(fingerId); }

void PointerModuleBase::clearSelection() { eventSystem().setSelected(nullptr, baseEventRecord()); }

void PointerModuleBase::DeactivateModule() { InputModuleBase::DeactivateModule(); }

void PointerModuleBase::forgetObject(SceneObject* object) {
    for (auto& [id, rec] : records_) rec->forget(object);
}

}  // namespace engine::ui
