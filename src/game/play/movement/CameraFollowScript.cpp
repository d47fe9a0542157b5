/*
 * Copies the target's x and y to its own object at start and on each update, skipping the write
 * when they already match.
 */
#include "game/play/movement/CameraFollowScript.h"

#include "engine/scene/SceneObject.h"

namespace game {

void CameraFollowScript::follow() {
    if (!target) return;
    const engine::Vec3 at = target->position();
    const engine::Vec3 own = object().position();
    if (at.x == own.x && at.y == own.y) return;
    object().setPosition({at.x, at.y, own.z});
}

}  // namespace game
