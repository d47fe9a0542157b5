/*
 * Keeps a facing direction of one unit along a single axis and derives the faced cell and its
 * marker from it.
 */
#include "game/play/controls/AvatarFacing.h"

#include <cmath>

#include "engine/physics/Body.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/Grid.h"

namespace game {

void AvatarFacing::turnToward(engine::Vec2 move) {
    const float ax = std::fabs(move.x), ay = std::fabs(move.y);
    if (ax == 0 && ay == 0) return;
    const engine::Vec2 across{move.x > 0 ? 1.0f : -1.0f, 0};
    const engine::Vec2 along{0, move.y > 0 ? 1.0f : -1.0f};
    // On an exact diagonal (1, -1), an avatar looking down keeps looking down; one looking left
    // matches neither direction and turns right.
    const bool alreadyAlongOne = facing == across || facing == along;
    if (ay > ax)
        facing = along;
    else if (ax > ay || !alreadyAlongOne)
        facing = across;
}

engine::CellCoord AvatarFacing::facedCell(const engine::Body* avatar) const {
    const engine::Vec2 at = avatar ? avatar->position() : engine::Vec2{};
    return engine::Grid::worldToCell({at.x + facing.x, at.y + facing.y, 0});
}

void AvatarFacing::showMarker(engine::SceneObject* marker, const engine::Body* avatar, bool shown) const {
    if (!marker) return;
    if (shown) {
        const engine::Vec3 c = engine::Grid::cellCenter(facedCell(avatar));
        // Only x and y follow the cell; the marker keeps its own z, and it is placed before it is
        // shown.
        marker->setPosition({c.x, c.y, marker->position().z});
    }
    if (marker->activeSelf() != shown) marker->setActive(shown);
}

}  // namespace game
