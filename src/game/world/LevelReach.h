// How far from the centre of the world a level may reach: the square a slot file can hold
// cells and the avatar's position in. The reader refuses anything beyond it, so the game keeps
// within it too: painters leave out cells beyond it, and avatars and the draw view stop at it.
#pragma once

#include <cstdint>

#include "engine/tiles/CellCoord.h"

namespace game {

// x and y from -levelReach to levelReach, in cells and world units. The world itself is
// -100..100; the room around it is where an avatar may wander and unbounded brushes may reach.
// A file that puts anything farther away holds no level a player made: such entries are
// refused and reported, so no file can make a level cost more than the tiles of this square,
// and no coordinate comes near the ends of the int range.
inline constexpr std::int32_t levelReach = 512;

inline bool withinLevelReach(std::int32_t x, std::int32_t y) {
    constexpr std::uint32_t span = 2u * levelReach;
    return static_cast<std::uint32_t>(x) + levelReach <= span && static_cast<std::uint32_t>(y) + levelReach <= span;
}

inline bool withinLevelReach(engine::CellCoord c) { return withinLevelReach(c.x, c.y); }

}  // namespace game
