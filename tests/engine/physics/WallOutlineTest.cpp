// The outline of a chunk's blocking tiles: loops inside the chunk, chains that run on across
// its border with the neighbouring points they continue into, straight runs merged.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/WallOutline.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/TileAsset.h"

using engine::Vec2;
using engine::WallChain;

namespace {

// Paints small patterns of blocking tiles into one cell layer and compares the outline that
// wallOutline gives for a single chunk with corners worked out by hand. Cell (x, y) covers the
// unit square from (x, y) to (x + 1, y + 1), so a block's far corner lies one past its last cell.
// Closed loops are put through canonical or signedArea first, because their starting point is not
// fixed, while open chains are compared point by point in walking order.
struct Outline : ::testing::Test {
    engine::PlainTile wall, floor;
    engine::CellLayer layer;
    Outline() { wall.blocks = true; }

    // Both corners are inclusive. A null t means the wall tile, so this cannot clear cells; a test
    // that needs a gap calls layer.set with nullptr itself.
    void fill(int x0, int y0, int x1, int y1, const engine::TileAsset* t = nullptr) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) layer.set({x, y, 0}, t ? t : &wall);
    }
    std::vector<WallChain> of(int cx, int cy) { return engine::wallOutline(layer, {cx, cy}); }
};

// Twice the signed area: positive for a counter-clockwise loop.
float signedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The modulo joins the last point back to the first. For the unit square at (4, 4) the
        // four terms are -4, 5, 5 and -4, which add up to 2, twice its area.
        const Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// The loop's points starting from its lowest-leftmost one, so loops compare whatever point
// the walk began at.
std::vector<Vec2> canonical(std::vector<Vec2> pts) {
    auto first =
        std::min_element(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    // Rotating keeps the cyclic order, so a loop walked the wrong way round still compares
    // unequal; sorting the points would hide that.
    std::rotate(pts.begin(), first, pts.end());
    return pts;
}

TEST_F(Outline, BlockInsideAChunkIsOneCounterClockwiseLoopOfFourCorners) {
    fill(2, 3, 8, 5);
    auto chains = of(0, 0);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_TRUE(chains[0].loop);
    EXPECT_EQ(canonical(chains[0].points), (std::vector<Vec2>{{2, 3}, {9, 3}, {9, 6}, {2, 6}}));
    EXPECT_EQ(chains[0].edgeCount(), 4);
}

TEST_F(Outline, OnlyBlockingTilesCount) {
    fill(0, 0, 15, 15, &floor);
    EXPECT_TRUE(of(0, 0).empty());
    layer.set({4, 4, 0}, &wall);
    auto chains = of(0, 0);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(canonical(chains[0].points), (std::vector<Vec2>{{4, 4}, {5, 4}, {5, 5}, {4, 5}}));
}

TEST_F(Outline, WallAcrossAChunkBorderIsTwoChainsThatContinueIntoEachOther) {
    fill(10, 0, 20, 0);  // cells 10..15 in chunk 0, 16..20 in chunk 1
    auto left = of(0, 0);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(left[0].loop);
    // The walk keeps the wall on its left: back along the top, down the end, out along the bottom.
    // No edge runs down x = 16, since the cell beyond it blocks too.
    EXPECT_EQ(left[0].points, (std::vector<Vec2>{{16, 1}, {10, 1}, {10, 0}, {16, 0}}));
    EXPECT_EQ(left[0].before, (Vec2{17, 1}));
    EXPECT_EQ(left[0].after, (Vec2{17, 0}));

    auto right = of(1, 0);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].points, (std::vector<Vec2>{{16, 0}, {21, 0}, {21, 1}, {16, 1}}));
    EXPECT_EQ(right[0].before, (Vec2{15, 0}));
    EXPECT_EQ(right[0].after, (Vec2{15, 1}));
    // An open chain of four points has three edges; a loop of four has a fourth edge that closes
    // it.
    EXPECT_EQ(right[0].edgeCount(), 3);
}

TEST_F(Outline, WallsMeetingAtACornerKeepOutlinesOfTheirOwn) {
    layer.set({3, 3, 0}, &wall);
    layer.set({4, 4, 0}, &wall);
    auto chains = of(0, 0);
    // The two cells share only the point (4, 4). A walk that crossed over there would give one
    // loop of eight points instead.
    ASSERT_EQ(chains.size(), 2u);
    for (const WallChain& c : chains) {
        EXPECT_TRUE(c.loop);
        EXPECT_EQ(c.points.size(), 4u);
        EXPECT_GT(signedArea(c.points), 0);
    }
}

TEST_F(Outline, RoomHasAnOuterLoopAndAnInnerLoopTheOtherWayRound) {
    fill(1, 1, 6, 6);
    for (int y = 2; y <= 5; ++y)
        for (int x = 2; x <= 5; ++x) layer.set({x, y, 0}, nullptr);
    auto chains = of(0, 0);
    ASSERT_EQ(chains.size(), 2u);
    // The order of the chains is not relied on: the outer loop has signed area 72 and the inner
    // one -32, so the outer comes first.
    std::sort(chains.begin(), chains.end(),
              [](const WallChain& a, const WallChain& b) { return signedArea(a.points) > signedArea(b.points); });
    EXPECT_EQ(canonical(chains[0].points), (std::vector<Vec2>{{1, 1}, {7, 1}, {7, 7}, {1, 7}}));
    EXPECT_EQ(canonical(chains[1].points), (std::vector<Vec2>{{2, 2}, {2, 6}, {6, 6}, {6, 2}}));
    EXPECT_LT(signedArea(chains[1].points), 0) << "the inside of the room is the open side";
}

TEST_F(Outline, NegativeChunksAndAStaircaseOutline) {
    // Steps down to the right in chunk (-1, -1): every corner is kept, no straight run splits.
    layer.set({-3, -1, 0}, &wall);
    layer.set({-3, -2, 0}, &wall);
    layer.set({-2, -2, 0}, &wall);
    auto chains = of(-1, -1);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_TRUE(chains[0].loop);
    EXPECT_EQ(canonical(chains[0].points),
              (std::vector<Vec2>{{-3, -2}, {-1, -2}, {-1, -1}, {-2, -1}, {-2, 0}, {-3, 0}}));
    // Dividing -3 or -2 by 16 with truncation would give 0 and put these cells in chunk (0, 0), so
    // that chunk must come back empty.
    EXPECT_TRUE(of(0, 0).empty());
}

}  // namespace
