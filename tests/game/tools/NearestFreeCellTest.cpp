// Where a paste puts an avatar it would shut in a wall: the nearest free cell of the reach.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/painting/painters/NearestFreeCell.h"

namespace {

using engine::CellCoord;

constexpr engine::CellRect bounds{{-100, -100, 0}, {100, 100, 0}};

TEST(NearestFreeCell, IsTheNearestByDistanceWithinTheReach) {
    // A solid 5 x 5 block at 0..4: from its middle (2, 2) the four side cells outside it
    // (-1, 2), (5, 2), (2, -1), (2, 5) are three away; (2, -1) comes first in rows.
    auto block = [](CellCoord c) { return c.x >= 0 && c.x <= 4 && c.y >= 0 && c.y <= 4; };
    EXPECT_EQ(game::nearestFreeCell({2, 2, 0}, bounds, block), (CellCoord{2, -1, 0}));
    // From a corner cell (0, 0): (-1, 0) and (0, -1) are one away; (0, -1) lies in the lower row.
    EXPECT_EQ(game::nearestFreeCell({0, 0, 0}, bounds, block), (CellCoord{0, -1, 0}));
    // A free cell answers itself.
    EXPECT_EQ(game::nearestFreeCell({9, 9, 0}, bounds, block), (CellCoord{9, 9, 0}));
    // A cell of a farther ring may lie nearer: with only (3, 3) (ring 3, 4.24 away) and
    // (0, 4) (ring 4, 4 away) free around (0, 0), (0, 4) is the nearer.
    const std::set<std::pair<int, int>> free{{3, 3}, {0, 4}};
    auto allBut = [&](CellCoord c) { return !free.count({c.x, c.y}); };
    EXPECT_EQ(game::nearestFreeCell({0, 0, 0}, bounds, allBut), (CellCoord{0, 4, 0}));
}

TEST(NearestFreeCell, StaysInTheReachAndIsNoneWhenItIsFull) {
    auto leftHalf = [](CellCoord c) { return c.x < 100; };
    EXPECT_EQ(game::nearestFreeCell({-100, 0, 0}, bounds, leftHalf), (CellCoord{100, 0, 0}));
    EXPECT_EQ(game::nearestFreeCell({0, 0, 0}, bounds, [](CellCoord) { return true; }), std::nullopt);
    // From far outside the reach, the reach's nearest cell.
    EXPECT_EQ(game::nearestFreeCell({5000, 0, 0}, bounds, [](CellCoord) { return false; }), (CellCoord{100, 0, 0}));
}

}  // namespace
