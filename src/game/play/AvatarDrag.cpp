/*
 * Turns a held pointer into avatar movement, frame by frame. A press records its world point, and
 * later frames walk by the vector from the pointer back to that point, so pulling the map left
 * walks the avatar right. A second finger or a terrain boundary suspends this through flags that
 * outlive the frame.
 */
#include "game/play/AvatarDrag.h"

#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/play/UiPointer.h"

namespace game {

void AvatarDrag::update() {
    press();
    if (twoFingers()) {
        onTwoFingers();
        return;
    }
    if (drag()) return;
    release();
}

bool AvatarDrag::overUi() const { return UiPointer::isOverUi(scene(), -1); }

engine::Vec3 AvatarDrag::pointerWorld() const {
    const engine::Vec2 p = input().pointerPosition();
    return baseCamera->screenToWorld({p.x, p.y, 0});
}

void AvatarDrag::press() {
    if (!input().pointerDown()) return;
    pressOnMap_ = !overUi();
    if (!pressOnMap_ || !baseCamera) return;
    multiTouch = false;
    touchStart = pointerWorld();
    hasCrossedBoundary = false;
}

bool AvatarDrag::twoFingers() {
    if (input().touchCount() != 2 || overUi()) return false;
    // Stays set after a finger lifts and is cleared by the next press on the map, so the finger
    // left over from a pinch cannot drag from a stale start point.
    multiTouch = true;
    return true;
}

bool AvatarDrag::drag() {
    if (!input().pointerHeld() || multiTouch || hasCrossedBoundary || !pressOnMap_ || overUi()) return false;
    if (!baseCamera || !playerRigidBody) return true;
    const engine::Vec3 now = pointerWorld();
    walkBy({touchStart.x - now.x, touchStart.y - now.y});
    return true;
}

void AvatarDrag::walkBy(engine::Vec2 offset) {
    if (!playerRigidBody) return;
    if (isItOnBaseTilesMap) {
        const float step = time().delta() * static_cast<float>(panSpeedUp);
        const engine::PhysicsWorld* world = scene().findService<engine::PhysicsWorld>();
        const std::uint64_t steps = world ? world->stats().steps : 0;
        // Until a step runs, position() lacks the queued move: with the body at 10 and moves of
        // 0.1, the second frame starts from 10.1 and asks for 10.2.
        const bool stillWaiting = queued_.pending && queued_.atStep == steps;
        const engine::Vec2 from = stillWaiting ? queued_.target : playerRigidBody->position();
        const engine::Vec2 target{from.x + offset.x * step, from.y + offset.y * step};
        playerRigidBody->movePosition(target);
        queued_ = {true, steps, target};
    } else {
        playerRigidBody->addForce({offset.x * forcePerUnit, offset.y * forcePerUnit});
    }
}

void AvatarDrag::release() {
    if (input().pointerUp()) hasCrossedBoundary = false;
}

}  // namespace game
