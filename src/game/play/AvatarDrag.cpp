#include "game/play/AvatarDrag.h"

#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/play/UiPointer.h"

namespace game {

bool AvatarDrag::overUi(engine::Component& owner) { return UiPointer::isOverUi(owner.scene(), -1); }

engine::Vec3 AvatarDrag::pointerWorld(engine::Component& owner, const engine::Camera& camera) {
    const engine::Vec2 p = owner.input().pointerPosition();
    return camera.screenToWorld({p.x, p.y, 0});
}

void AvatarDrag::press(engine::Component& owner, Fields f) {
    if (!owner.input().pointerDown()) return;
    f.pressOnMap = !overUi(owner);
    if (!f.pressOnMap || !f.camera) return;
    f.multiTouch = false;
    f.touchStart = pointerWorld(owner, *f.camera);
    f.hasCrossedBoundary = false;
}

bool AvatarDrag::twoFingers(engine::Component& owner, Fields f) {
    if (owner.input().touchCount() != 2 || overUi(owner)) return false;
    f.multiTouch = true;
    return true;
}

bool AvatarDrag::drag(engine::Component& owner, Fields f) {
    const engine::Input& in = owner.input();
    if (!in.pointerHeld() || f.multiTouch || f.hasCrossedBoundary || !f.pressOnMap || overUi(owner)) return false;
    if (!f.camera || !f.body) return true;
    const engine::Vec3 now = pointerWorld(owner, *f.camera);
    const float dx = f.touchStart.x - now.x;
    const float dy = f.touchStart.y - now.y;
    if (f.isOnGround) {
        const float step = owner.time().delta() * static_cast<float>(f.panSpeedUp);
        const engine::PhysicsWorld* world = owner.scene().findService<engine::PhysicsWorld>();
        const std::uint64_t steps = world ? world->stats().steps : 0;
        const bool stillWaiting = f.queued.pending && f.queued.atStep == steps;
        const engine::Vec2 from = stillWaiting ? f.queued.target : f.body->position();
        const engine::Vec2 target{from.x + dx * step, from.y + dy * step};
        f.body->movePosition(target);
        f.queued = {true, steps, target};
    } else {
        f.body->addForce({dx * forcePerUnit, dy * forcePerUnit});
    }
    return true;
}

void AvatarDrag::release(engine::Component& owner, Fields f) {
    if (owner.input().pointerUp()) f.hasCrossedBoundary = false;
}

}  // namespace game
