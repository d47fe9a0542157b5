// The brush shapes every painter stamps with, as offsets from the cell under the finger.
// Stamps visit the offsets in this order and stop at the first one that leaves the world,
// so the order is part of what a player sees at the edges.
#pragma once

#include <array>

#include "engine/tiles/CellCoord.h"
#include "game/world/WorldBounds.h"

namespace game {

// Brush size codes carried by the brush-size buttons and the painters.
namespace brush {
constexpr int oneCell = 1;
constexpr int fivePoint = 2;
constexpr int twentyPoint = 3;
// The region of the pressed cell's look, filled once at the press.
constexpr int fill = 4;
}  // namespace brush

// The centre and its four direct neighbours.
constexpr std::array<engine::CellCoord, 5> fivePointBrush{{
    {0, 0, 0},
    {1, 0, 0},
    {-1, 0, 0},
    {0, 1, 0},
    {0, -1, 0},
}};

// The 5 x 5 square without its corners. (1, -1) is listed twice and (2, -1) never, so the
// brush covers 20 cells and is a little lopsided at its lower right. Every painter of the game
// shares this shape, so a stamp looks the same whichever painter lays it.
constexpr std::array<engine::CellCoord, 21> twentyPointBrush{{
    {0, 0, 0},   {1, 0, 0},  {0, 1, 0},   {-1, 0, 0},  {0, -1, 0}, {1, 1, 0},  {-1, 1, 0},
    {-1, -1, 0}, {1, -1, 0}, {2, 0, 0},   {2, 1, 0},   {1, 2, 0},  {0, 2, 0},  {-1, 2, 0},
    {-2, 1, 0},  {-2, 0, 0}, {-2, -1, 0}, {-1, -2, 0}, {0, -2, 0}, {1, -2, 0}, {1, -1, 0},
}};

}  // namespace game
