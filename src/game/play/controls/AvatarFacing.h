// Which way an avatar played by keys or a pad looks, and so which cell its tap control taps:
// one of the four directions, turned by each walk, down the screen at first. The faced cell is
// the one a cell ahead of the avatar's centre; a marker object, if there is one, shows it.
#pragma once

#include "engine/math/Vec.h"
#include "engine/tiles/CellCoord.h"

namespace engine {
class Body;
class SceneObject;
}  // namespace engine

namespace game {

struct AvatarFacing {
    engine::Vec2 facing{0, -1};

    // Turns toward a walk: its longer axis wins; a straight diagonal keeps looking along one of
    // its two directions if it already did, else looks across.
    void turnToward(engine::Vec2 move);
    engine::CellCoord facedCell(const engine::Body* avatar) const;
    // Shows `marker` on the faced cell, or hides it.
    void showMarker(engine::SceneObject* marker, const engine::Body* avatar, bool shown) const;
};

}  // namespace game
