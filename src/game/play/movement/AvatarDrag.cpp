/*
 * Turns one frame's finger offset into a target position on ground or a force elsewhere, and
 * leaves the waiting target in the caller's QueuedMove for the next frame to build on.
 */
#include "game/play/movement/AvatarDrag.h"

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace game {

void AvatarDrag::walkAvatar(engine::Body& body, engine::Vec2 offset, bool onBaseTiles, QueuedMove& queued) {
    if (onBaseTiles) {
        const float step = time().delta() * static_cast<float>(panSpeedUp);
        const engine::PhysicsWorld* world = scene().findService<engine::PhysicsWorld>();
        const std::uint64_t steps = world ? world->stats().steps : 0;
        // With the body at x 5 and 0.1 to go per frame, two frames within one physics step aim at
        // 5.1 and then 5.2; once the step count changes, the body's own position is the start
        // again.
        const bool stillWaiting = queued.pending && queued.atStep == steps;
        const engine::Vec2 from = stillWaiting ? queued.target : body.position();
        const engine::Vec2 target{from.x + offset.x * step, from.y + offset.y * step};
        body.movePosition(target);
        queued = {true, steps, target};
    } else {
        body.addForce({offset.x * forcePerUnit, offset.y * forcePerUnit});
    }
}

}  // namespace game
