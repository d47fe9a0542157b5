/*
 * Clamps its object's x and y each frame to levelReach less the margin on both sides of zero, and
 * touches the body only when the clamp changed something.
 */
#include "game/play/movement/StayWithinLevelReach.h"

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/scene/SceneObject.h"
#include "game/world/LevelReach.h"

namespace game {

void StayWithinLevelReach::update() {
    constexpr float edge = static_cast<float>(levelReach) - margin;
    const engine::Vec3 at = object().position();
    const engine::Vec3 held{std::clamp(at.x, -edge, edge), std::clamp(at.y, -edge, edge), at.z};
    if (held.x == at.x && held.y == at.y) return;
    object().setPosition(held);
    if (!body) return;
    engine::Vec2 v = body->velocity();
    // held.x below at.x means the object was past the right edge, so only a rightward speed is
    // cancelled; a speed heading back in is kept.
    if ((held.x < at.x && v.x > 0) || (held.x > at.x && v.x < 0)) v.x = 0;
    if ((held.y < at.y && v.y > 0) || (held.y > at.y && v.y < 0)) v.y = 0;
    body->setVelocity(v);
}

}  // namespace game
