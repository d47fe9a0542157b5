// The playable square of every level: cells with -100 <= x <= 100 and -100 <= y <= 100.
#pragma once

#include "engine/tiles/CellCoord.h"

namespace game {

constexpr int worldMin = -100;
constexpr int worldMax = 100;
constexpr int worldSide = worldMax - worldMin + 1;  // 201 cells

constexpr bool insideWorld(engine::CellCoord c) {
    return c.x >= worldMin && c.x <= worldMax && c.y >= worldMin && c.y <= worldMax;
}

}  // namespace game
