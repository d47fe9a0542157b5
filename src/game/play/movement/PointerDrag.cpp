/*
 * Each frame handles the press first, so touchStart is fresh before the drag measures from it; a
 * two-finger frame then skips both drag and release. The offset goes through walkBy to walkAvatar,
 * with queued_ carrying a waiting move from frame to frame.
 */
#include "game/play/movement/PointerDrag.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ui_input/UiPointer.h"

namespace game {

void PointerDrag::update() {
    press();
    if (twoFingers()) {
        onTwoFingers();
        return;
    }
    if (drag()) return;
    release();
}

bool PointerDrag::overUi() const { return UiPointer::isOverUi(scene(), -1); }

engine::Vec3 PointerDrag::pointerWorld() const {
    const engine::Vec2 p = input().pointerPosition();
    return baseCamera->screenToWorld({p.x, p.y, 0});
}

void PointerDrag::press() {
    if (!input().pointerDown()) return;
    pressOnMap_ = !overUi();
    if (!pressOnMap_ || !baseCamera) return;
    multiTouch = false;
    touchStart = pointerWorld();
    hasCrossedBoundary = false;
}

bool PointerDrag::twoFingers() {
    if (input().touchCount() != 2 || overUi()) return false;
    multiTouch = true;
    return true;
}

bool PointerDrag::drag() {
    // The UI is checked in each frame, not just at the press: a drag pauses while the pointer is
    // over a button and goes on from the same touchStart once it leaves.
    if (!input().pointerHeld() || multiTouch || hasCrossedBoundary || !pressOnMap_ || overUi()) return false;
    if (!baseCamera || !playerRigidBody) return true;
    walkBy(dragOffset(touchStart, pointerWorld()));
    return true;
}

void PointerDrag::walkBy(engine::Vec2 offset) {
    if (playerRigidBody) walkAvatar(*playerRigidBody, offset, isItOnBaseTilesMap, queued_);
}

void PointerDrag::release() {
    if (input().pointerUp()) hasCrossedBoundary = false;
}

}  // namespace game
