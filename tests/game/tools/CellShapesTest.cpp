// The cells of the builder's lines and rectangles: Bresenham's lines with no gaps and no cell
// twice, rims and filled boxes, each kept to the cells a player reaches however far its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "game/painting/painters/CellShapes.h"

namespace {

using engine::CellCoord;
using engine::CellRect;
using game::boxBetween;
using game::cellCount;
using game::clippedTo;
using game::filledCells;
using game::lineCells;
using game::outlineCells;
using Cells = std::vector<std::pair<int, int>>;

constexpr CellRect world{{-100, -100, 0}, {100, 100, 0}};

Cells xy(const std::vector<CellCoord>& cells) {
    Cells out;
    for (const CellCoord& c : cells) out.push_back({c.x, c.y});
    return out;
}

TEST(LineCells, AreBresenhamsCellsFromPressToRelease) {
    const struct {
        CellCoord a, b;
        Cells cells;
    } cases[] = {
        {{0, 0}, {7, 3}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}},
        {{7, 3}, {0, 0}, {{7, 3}, {6, 3}, {5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {{2, 5}, {2, 5}, {{2, 5}}},
        {{0, 0}, {0, -3}, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
        {{0, 0}, {-3, 3}, {{0, 0}, {-1, 1}, {-2, 2}, {-3, 3}}},
        {{1, 1}, {2, 6}, {{1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {2, 6}}},
    };
    for (const auto& c : cases) EXPECT_EQ(xy(lineCells(c.a, c.b, world)), c.cells) << c.b.x << "," << c.b.y;
}

TEST(LineCells, StepToANeighbourEachTimeAndNeverTwiceToOneCell) {
    for (const CellCoord end : {CellCoord{37, 11}, CellCoord{-5, 60}, CellCoord{-80, -81}, CellCoord{13, -99}}) {
        const std::vector<CellCoord> cells = lineCells({3, -2, 0}, end, world);
        ASSERT_EQ(static_cast<int>(cells.size()), std::max(std::abs(end.x - 3), std::abs(end.y + 2)) + 1);
        EXPECT_EQ(cells.back(), end);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            EXPECT_LE(std::abs(cells[i].x - cells[i - 1].x), 1);
            EXPECT_LE(std::abs(cells[i].y - cells[i - 1].y), 1);
        }
        std::set<std::pair<int, int>> distinct;
        for (const auto& c : xy(cells)) distinct.insert(c);
        EXPECT_EQ(distinct.size(), cells.size());
    }
}

TEST(LineCells, PastTheReachLeaveOutTheCellsBeyondAtTheCostOfTheReach) {
    // The same line clipped is the part of the whole line that lies within.
    const std::vector<CellCoord> whole = lineCells({90, 0, 0}, {130, 9, 0}, {{-200, -200, 0}, {200, 200, 0}});
    Cells inside;
    for (const CellCoord& c : whole)
        if (c.x <= 100) inside.push_back({c.x, c.y});
    EXPECT_EQ(xy(lineCells({90, 0, 0}, {130, 9, 0}, world)), inside);
    // Ends at the far ends of the int range: only the cells within are walked.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const std::vector<CellCoord> far = lineCells({lo, 0, 0}, {hi, 0, 0}, world);
    ASSERT_EQ(far.size(), 201u);
    EXPECT_EQ(far.front(), (CellCoord{-100, 0, 0}));
    EXPECT_TRUE(lineCells({lo, lo, 0}, {lo + 5, hi, 0}, world).empty());
    EXPECT_TRUE(lineCells({0, 0, 0}, {5, 5, 0}, {{0, 0, 0}, {-1, -1, 0}}).empty()) << "an empty reach";
}

TEST(RectangleCells, TheRimAndTheFilledBoxInRowsOnceEach) {
    EXPECT_EQ(xy(outlineCells({2, 1, 0}, {0, 3, 0}, world)),
              (Cells{{0, 1}, {1, 1}, {2, 1}, {0, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(xy(filledCells({2, 1, 0}, {0, 3, 0}, world)),
              (Cells{{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(xy(outlineCells({4, 4, 0}, {4, 4, 0}, world)), (Cells{{4, 4}}));
    EXPECT_EQ(xy(outlineCells({4, 1, 0}, {4, 3, 0}, world)), (Cells{{4, 1}, {4, 2}, {4, 3}})) << "one column wide";
    EXPECT_EQ(filledCells({-100, -100, 0}, {100, 100, 0}, world).size(), 201u * 201u);
}

TEST(RectangleCells, PastTheReachKeepOnlyWhatLiesWithin) {
    // A rim whose right side lies past the world: its top and bottom run to the edge, and
    // the edge column is no side of it.
    EXPECT_EQ(xy(outlineCells({98, 0, 0}, {103, 2, 0}, world)),
              (Cells{{98, 0}, {99, 0}, {100, 0}, {98, 1}, {98, 2}, {99, 2}, {100, 2}}));
    EXPECT_EQ(filledCells({98, 0, 0}, {103, 1, 0}, world).size(), 6u);
    EXPECT_TRUE(filledCells({101, 0, 0}, {140, 40, 0}, world).empty());
    EXPECT_EQ(cellCount(clippedTo(boxBetween({-500, -500, 0}, {500, 500, 0}), world)), 201 * 201);
}

}  // namespace
