// The builder's clipboard: what six layers hold in an area, tiles and states alike, turned a
// quarter clockwise or mirrored with the tiles that face a way facing the new way, and written
// back cell for cell wherever the area is put down, short of the reach.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/tiles/CellLayer.h"
#include "game/painting/painters/TileClipboard.h"
#include "game/painting/painters/TileTurns.h"
#include "game/world/TileAssets.h"

namespace {

using engine::CellCoord;
using game::TileLayer;

// Looks the code up in the asset table and dereferences the entry unchecked, so pass just codes
// that have an entry. The tests compare the returned pointers by address, not by content.
const engine::TileAsset* tileOfCode(int code) { return game::tileAssets().loadEntry(code)->tile; }

// Owns one CellLayer for each TileLayer and keeps a second table of raw pointers, the form that
// copyFrom and writeTo take. The unique_ptr members rule out copying, so two Layers can't end up
// sharing the same cells.
struct Layers {
    std::array<std::unique_ptr<engine::CellLayer>, game::tileLayerCount> own;
    game::LevelLayers all{};
    Layers() {
        // The inner assignment runs first: own[i] takes the new layer, and get() then puts its
        // address into all[i], so both tables use the same index.
        for (int i = 0; i < game::tileLayerCount; ++i) all[i] = (own[i] = std::make_unique<engine::CellLayer>()).get();
    }
    // Uses the enum's value as the index, so TileLayer values must stay within 0 to tileLayerCount
    // - 1.
    engine::CellLayer& operator[](TileLayer l) { return *all[static_cast<int>(l)]; }
};

// A 3 x 2 area at (10, 20): grass all over, a door open on the left of the top row, a cliff's
// left rim on the right of the bottom row, a crop growing in the middle, water at (11, 21).
struct SmallArea : ::testing::Test {
    Layers from;
    game::TileClipboard clip;
    void SetUp() override {
        for (int x = 10; x <= 12; ++x)
            for (int y = 20; y <= 21; ++y) from[TileLayer::ground].set({x, y, 0}, &game::tileAssets().Grass);
        // y grows upwards, so the top row is y = 21 and the door's cell (10, 21) becomes (0, 1) in
        // the clipboard.
        from[TileLayer::collider].set({10, 21, 0}, &game::tileAssets().leftHingeWoodenDoorOpenTile);
        from[TileLayer::collider].set({11, 20, 0}, &game::tileAssets().crop(2, 3));
        from[TileLayer::cliffEdge].set({12, 20, 0}, &game::tileAssets().CliffLeftEdge);
        from[TileLayer::liquid].set({11, 21, 0}, &game::tileAssets().WaterBase);
        // Both corners belong to the box: 12 - 10 + 1 = 3 wide and 21 - 20 + 1 = 2 high. The copy
        // has to come after the sets, since it reads the layers as they stand.
        clip.copyFrom(from.all, {{10, 20, 0}, {12, 21, 0}});
    }
    // Takes places counted from the area's lower left corner, so the cliff at (12, 20) is asked
    // for as (2, 0).
    const engine::TileAsset* at(TileLayer l, int x, int y) { return clip.at(static_cast<int>(l), x, y); }
};

TEST_F(SmallArea, ACopyHoldsEveryLayerOfTheArea) {
    ASSERT_EQ(clip.width(), 3);
    ASSERT_EQ(clip.height(), 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(at(TileLayer::ground, x, y), &game::tileAssets().Grass);
    EXPECT_EQ(at(TileLayer::collider, 0, 1), &game::tileAssets().leftHingeWoodenDoorOpenTile) << "the door stays open";
    EXPECT_EQ(at(TileLayer::collider, 1, 0), &game::tileAssets().crop(2, 3)) << "the crop keeps its stage";
    EXPECT_EQ(at(TileLayer::cliffEdge, 2, 0), &game::tileAssets().CliffLeftEdge);
    EXPECT_EQ(at(TileLayer::liquid, 1, 1), &game::tileAssets().WaterBase);
    // The liquid layer has water on this same cell, so a null here shows that layers are kept
    // apart.
    EXPECT_EQ(at(TileLayer::waterfall, 1, 1), nullptr);
}

TEST_F(SmallArea, AQuarterTurnClockwisePutsTheLeftColumnOnTop) {
    const auto before = clip.version();
    clip.turnClockwise();
    EXPECT_NE(clip.version(), before);
    ASSERT_EQ(clip.width(), 2);
    ASSERT_EQ(clip.height(), 3);
    // (x, y) of the 3 x 2 area lands on (y, 2 - x).
    EXPECT_EQ(at(TileLayer::collider, 1, 2), &game::tileAssets().leftHingeWoodenDoorOpenTile);
    EXPECT_EQ(at(TileLayer::collider, 0, 1), &game::tileAssets().crop(2, 3));
    EXPECT_EQ(at(TileLayer::liquid, 1, 1), &game::tileAssets().WaterBase);
    // Here the tile itself is exchanged as well as moved: (2, 0) lands on (0, 2 - 2).
    EXPECT_EQ(at(TileLayer::cliffEdge, 0, 0), &game::tileAssets().CliffUpperEdge)
        << "a left rim drops upwards once turned";
    // Three more turns complete the circle. The rim goes left, upper, right, lower and back to
    // left, so a wrong step in either the places or the exchanged tiles would show below.
    for (int i = 0; i < 3; ++i) clip.turnClockwise();
    EXPECT_EQ(clip.width(), 3);
    EXPECT_EQ(at(TileLayer::collider, 0, 1), &game::tileAssets().leftHingeWoodenDoorOpenTile)
        << "four turns, as it was";
    EXPECT_EQ(at(TileLayer::cliffEdge, 2, 0), &game::tileAssets().CliffLeftEdge);
}

TEST_F(SmallArea, AMirrorSwapsLeftAndRightAndTheDoorsHinges) {
    clip.mirrorSideways();
    EXPECT_EQ(at(TileLayer::collider, 2, 1), &game::tileAssets().rightHingeWoodenDoorOpenTile);
    EXPECT_EQ(at(TileLayer::collider, 1, 0), &game::tileAssets().crop(2, 3)) << "the middle column stays";
    EXPECT_EQ(at(TileLayer::cliffEdge, 0, 0), &game::tileAssets().CliffRightEdge);
    // The door moved from here to x = 2 - 0, and its partner cell (2, 1) had an empty collider, so
    // nothing may remain.
    EXPECT_EQ(at(TileLayer::collider, 0, 1), nullptr);
}

TEST_F(SmallArea, WrittenBackItEmptiesWhatTheCopyHeldEmptyAndStopsAtTheReach) {
    Layers to;
    for (int x = 96; x <= 101; ++x)
        for (int y = 0; y <= 3; ++y) to[TileLayer::collider].set({x, y, 0}, &game::tileAssets().Table);
    // The copy would cover x 99 to 101 and y 1 to 2, but the reach ends at x = 100, which cuts off
    // its last column.
    clip.writeTo(to.all, {99, 1, 0}, {{-100, -100, 0}, {100, 100, 0}});
    EXPECT_EQ(to[TileLayer::collider].get({99, 2, 0}), &game::tileAssets().leftHingeWoodenDoorOpenTile);
    EXPECT_EQ(to[TileLayer::collider].get({100, 1, 0}), &game::tileAssets().crop(2, 3));
    EXPECT_EQ(to[TileLayer::collider].get({99, 1, 0}), nullptr) << "the copy held nothing there";
    EXPECT_EQ(to[TileLayer::ground].get({100, 2, 0}), &game::tileAssets().Grass);
    // The clipboard's collider is empty at (2, 0), so writing this cell would have erased the
    // table.
    EXPECT_EQ(to[TileLayer::collider].get({101, 1, 0}), &game::tileAssets().Table) << "past the world: left as it was";
    // Grass was copied for this cell, so the ground layer shows the cut as well.
    EXPECT_FALSE(to[TileLayer::ground].has({101, 1, 0}));
    EXPECT_EQ(to[TileLayer::collider].get({98, 1, 0}), &game::tileAssets().Table) << "beside the area: untouched";
}

TEST(TileClipboard, AnEmptyBoxCopiesNothing) {
    Layers from;
    from[TileLayer::ground].set({0, 0, 0}, &game::tileAssets().Grass);
    game::TileClipboard clip;
    clip.copyFrom(from.all, {{0, 0, 0}, {0, 0, 0}});
    ASSERT_FALSE(clip.empty());
    // The right edge lies left of the left edge, giving a width of 0 - 1 + 1 = 0. The clipboard
    // was filled just before, so this also shows that an empty box clears the earlier copy.
    clip.copyFrom(from.all, {{1, 0, 0}, {0, 0, 0}});
    EXPECT_TRUE(clip.empty());
    EXPECT_EQ(clip.width(), 0);
}

TEST(TileTurns, CliffRimsTurnAndMirrorAsTheirDropsFace) {
    // code, turned clockwise, mirrored: 24 upper left, 25 upper, 26 upper right, 32 left,
    // 34 right, 40 lower left, 41 lower, 42 lower right.
    const int cases[][3] = {{24, 26, 26}, {25, 34, 25}, {26, 42, 24}, {32, 25, 34},
                            {34, 41, 32}, {40, 24, 42}, {41, 32, 41}, {42, 40, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::turnedClockwise(tileOfCode(c[0])), tileOfCode(c[1])) << c[0];
        EXPECT_EQ(game::mirroredSideways(tileOfCode(c[0])), tileOfCode(c[2])) << c[0];
    }
    // A door keeps its tile through a turn, while a mirror swaps its hinge side.
    EXPECT_EQ(game::turnedClockwise(&game::tileAssets().rightHingeMetalDoorClosedTile),
              &game::tileAssets().rightHingeMetalDoorClosedTile);
    EXPECT_EQ(game::mirroredSideways(&game::tileAssets().rightHingeMetalDoorClosedTile),
              &game::tileAssets().leftHingeMetalDoorClosedTile);
    EXPECT_EQ(game::mirroredSideways(&game::tileAssets().GreyWallRuleTile), &game::tileAssets().GreyWallRuleTile);
    // Empty cells are null, and null comes back as null instead of being looked up.
    EXPECT_EQ(game::turnedClockwise(nullptr), nullptr);
}

}  // namespace
