// The draw-mode painter, stroke by stroke: what a press, a held finger and a drag paint, how
// brushes meet the world's edges, and what each placement group does to the six layers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PaintWorld.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/PainterTiles.h"
#include "game/world/TileType.h"

using namespace painting_test;
using game::TileType;

namespace {

// Checks the draw-mode painter by setting its tile, group and brush directly, sending pointer
// input and comparing the layers and the log afterwards. The fixture builds a fresh world for each
// test with the painter on the camera object, and choose stands in for the palette. This start
// line is logged once for each background cell the painter takes up, before it decides what to
// place, so counting it shows attempts that leave the layers as they were.
constexpr const char* startLine = "starting SetWhicheverBackgroundTile()";

struct Painter : ::testing::Test, PaintWorld {
    game::CreateTilesScript* painter = nullptr;

    void SetUp() override {
        build([this](engine::SceneObject& cam) {
            painter = &cam.addComponent<game::CreateTilesScript>();
            game::connectToLevel(*painter, camera, grid, layers());
            game::useCatalogueTiles(*painter);
        });
    }
    // A null tile makes the painter an eraser, and the group then decides which layers it clears.
    // Tests that paint call this before their first press.
    void choose(const game::LevelTile* tile, int group, int brushSize = 1) {
        painter->chosenTile = tile;
        painter->tilesLayer = group;
        painter->brushSize = brushSize;
    }
};

TEST_F(Painter, StartsWithTheStrokeCellsOfANewPainter) {
    // Map cells have z = 0, so a z of 10 matches none of them, not even the cell at the origin.
    EXPECT_EQ(painter->initCoordinate, (engine::CellCoord{0, 0, 10}));
    EXPECT_EQ(painter->latestCoordinate, (engine::CellCoord{0, 0, 0}));
}

TEST_F(Painter, APressPaintsOnceAndHoldingStillPaintsNothingMore) {
    liquid->set({3, 4, 0}, &tiles.WaterBase);
    waterfall->set({3, 4, 0}, &tiles.Waterfall);
    choose(&tiles.Grass, 1);
    press(3, 4);
    EXPECT_EQ(ground->get({3, 4, 0}), &tiles.Grass);
    EXPECT_FALSE(liquid->has({3, 4, 0}));
    EXPECT_FALSE(waterfall->has({3, 4, 0}));
    EXPECT_EQ(logCount(startLine), 1);
    EXPECT_EQ(logCount("Chosen tile is whatever"), 1);

    const auto before = allVersions();
    host.frame(40);  // finger resting on the same cell
    dragTo(3, 4);    // a wobble that stays inside the cell
    EXPECT_EQ(allVersions(), before);
    // The log is checked as well as the versions, because it shows that the painter did not even
    // begin to paint the cell again.
    EXPECT_EQ(logCount(startLine), 1);
    release();
    EXPECT_EQ(allVersions(), before) << "a release paints nothing";
}

TEST_F(Painter, DraggingOutAndBackPaintsEachEnteredCell) {
    choose(&tiles.Sand, 1);
    press(3, 4);
    dragTo(4, 4);
    EXPECT_EQ(ground->get({4, 4, 0}), &tiles.Sand);
    ground->set({3, 4, 0}, nullptr);  // so the return visibly paints again
    dragTo(3, 4);
    EXPECT_EQ(ground->get({3, 4, 0}), &tiles.Sand);
    // Three entries for two cells: the press on (3, 4), the step to (4, 4) and the return to (3,
    // 4).
    EXPECT_EQ(logCount(startLine), 3);
    EXPECT_EQ(cellsOf(*ground), (CellSet{{3, 4}, {4, 4}}));
}

TEST_F(Painter, StampsStopAtTheirFirstCellOutsideTheWorld) {
    struct Case {
        int brush, x, y;
        CellSet painted;
    };
    // The expected cells follow from the order of the brush points, since the stamp ends at the
    // first one past 100 or -100. Brush 2 goes centre, right, left, up, down: at (-100, 0) it
    // paints the centre and (-99, 0), then ends at (-101, 0). Brush 3 begins centre, right, up,
    // left: at (0, 100) it paints two cells and ends at (0, 101).
    const Case cases[] = {
        {2, 100, 0, {{100, 0}}},
        {2, -100, 0, {{-100, 0}, {-99, 0}}},
        {2, 0, -100, {{0, -100}, {1, -100}, {-1, -100}, {0, -99}}},
        {3, 0, 100, {{0, 100}, {1, 100}}},
        {3, 0, -100, {{0, -100}, {1, -100}, {0, -99}, {-1, -100}}},
        {3, 100, 100, {{100, 100}}},
        {3, -100, -100, {{-100, -100}, {-99, -100}, {-100, -99}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("brush " + std::to_string(c.brush) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        ground->clearAll();
        lookAt(c.x, c.y);
        choose(&tiles.Grass, 1, c.brush);
        tap(c.x, c.y);
        EXPECT_EQ(cellsOf(*ground), c.painted);
    }
}

TEST_F(Painter, TheTwentyPointBrushCoversTwentyCellsAndNotTwoBelowRight) {
    choose(&tiles.GreyWallPlaceholderTile, 2, 3);
    tap(0, 0);
    CellSet expected;
    // Of the 25 cells in the 5 by 5 square, the distance test drops the four corners and the extra
    // condition drops (2, -1), which leaves 20.
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
            if (std::abs(x) + std::abs(y) < 4 && !(x == 2 && y == -1)) expected.insert({x, y});
    ASSERT_EQ(expected.size(), 20u);
    EXPECT_EQ(cellsOf(*collider), expected);
    EXPECT_FALSE(collider->has({2, -1, 0}));
}

TEST_F(Painter, APressOutsideTheWorldPaintsNothingAndTheWayBackInPaints) {
    lookAt(100, 0);
    choose(&tiles.Grass, 1, 2);
    // The centre is the first point of the stamp, so the whole stamp ends there, although its left
    // point (100, 0) lies inside the world. The cell is still recorded as the start of the stroke.
    // Back at (100, 0) the centre is painted and the right point ends the stamp.
    press(101, 0);
    EXPECT_EQ(ground->tileCount(), 0);
    EXPECT_EQ(painter->initCoordinate, (engine::CellCoord{101, 0, 0}));
    dragTo(102, 0);
    EXPECT_EQ(ground->tileCount(), 0);
    dragTo(100, 0);
    EXPECT_EQ(cellsOf(*ground), (CellSet{{100, 0}}));
}

TEST_F(Painter, NothingIsPaintedWithoutAValidGroupAndBrush) {
    // Each pair is a group and a brush size with one of the two out of range. The painter gives up
    // before the start line, so the log stays empty too.
    const std::pair<int, int> settings[] = {{1, 0}, {0, 1}, {4, 1}, {1, 5}, {-1, 2}};
    for (auto [group, brushSize] : settings) {
        choose(&tiles.Grass, group, brushSize);
        tap(1, 1);
    }
    EXPECT_EQ(allVersions(), 0u);
    EXPECT_EQ(logCount(startLine), 0);
}

TEST_F(Painter, BackgroundTilesGoToTheirLayerAndClearTheOtherTwo) {
    struct Case {
        const game::LevelTile* chosen;
        const char* line;
        const engine::TileAsset *ground, *liquid, *waterfall;
    };
    const Case cases[] = {
        {&tiles.WaterBase, "Chosen tile is WaterBaseTile", nullptr, &tiles.WaterBase, nullptr},
        {&tiles.Waterfall, "Chosen tile is waterfallTile", nullptr, nullptr, &tiles.Waterfall},
        {&tiles.lavaPlaceholderTile, "Chosen tile is lavaATPlaceholderTile", nullptr, &tiles.LavaAniTile, nullptr},
        {&tiles.SlateFloor, "Chosen tile is whatever", &tiles.SlateFloor, nullptr, nullptr},
    };
    const engine::CellCoord c{-2, 5, 0};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        // The three background layers are filled again for each case, so that a layer left empty
        // afterwards has really been cleared.
        ground->set(c, &tiles.Grass);
        liquid->set(c, &tiles.WaterBase);
        waterfall->set(c, &tiles.Waterfall);
        collider->set(c, &tiles.Table);
        host.log().clear();
        choose(k.chosen, 1);
        tap(c.x, c.y);
        EXPECT_EQ(host.log().texts(), (std::vector<std::string>{startLine, k.line}));
        EXPECT_EQ(ground->get(c), k.ground);
        EXPECT_EQ(liquid->get(c), k.liquid);
        EXPECT_EQ(waterfall->get(c), k.waterfall);
        EXPECT_EQ(collider->get(c), &tiles.Table) << "background never touches the collider layer";
    }
    EXPECT_EQ(liquid->get(c), nullptr);
    EXPECT_EQ(engine::TileKind::Animated, tiles.LavaAniTile.kind());
}

TEST_F(Painter, BackgroundIsRefusedUnderACliffFace) {
    cliffFace->set({0, 0, 0}, &tiles.CliffFace);
    ground->set({0, 0, 0}, &tiles.DirtFloor);
    const auto before = allVersions();
    for (const game::LevelTile* t : {&tiles.Grass, &tiles.WaterBase, &tiles.lavaPlaceholderTile}) {
        host.log().clear();
        choose(t, 1);
        tap(0, 0);
        // The start line without a "Chosen tile is" line shows that the cliff face is checked
        // before the tile is looked at.
        EXPECT_EQ(host.log().texts(), (std::vector<std::string>{startLine}));
    }
    EXPECT_EQ(allVersions(), before);
    EXPECT_EQ(ground->get({0, 0, 0}), &tiles.DirtFloor);
}

TEST_F(Painter, ColliderPlaceholdersBecomeTheirRealTiles) {
    struct Case {
        const game::LevelTile* chosen;
        const engine::TileAsset* placed;
    };
    const Case cases[] = {
        {&tiles.GreyWallPlaceholderTile, &tiles.GreyWallRuleTile},
        {&tiles.RedWallPlaceholderTile, &tiles.RedWallRuleTile},
        {&tiles.FencepostPlaceholderTile, &tiles.FencepostsRuleTile},
        {&tiles.FlameNormalPlaceholderTile, &tiles.FlameNormalAniTile},
        {&tiles.FireplaceFullPlaceholderTile, &tiles.FireplaceFullAniTile},
        // Placeholders the painter does not know are painted as they are.
        {&tiles.FireplaceAlmostFullPlaceholderTile, &tiles.FireplaceAlmostFullPlaceholderTile},
        {&tiles.Table, &tiles.Table},
        {&tiles.rightHingeWoodenDoorClosedTile, &tiles.rightHingeWoodenDoorClosedTile},
    };
    ground->set({6, 6, 0}, &tiles.Grass);
    cliffEdge->set({6, 6, 0}, &tiles.CliffLowerEdge);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chosen->name);
        choose(k.chosen, 2);
        tap(6, 6);
        EXPECT_EQ(collider->get({6, 6, 0}), k.placed);
    }
    EXPECT_EQ(ground->get({6, 6, 0}), &tiles.Grass);
    EXPECT_EQ(cliffEdge->get({6, 6, 0}), &tiles.CliffLowerEdge) << "only the collider layer is written";
}

TEST_F(Painter, PaintedWallsJoinTheirNeighbours) {
    choose(&tiles.GreyWallPlaceholderTile, 2);
    tap(0, 0);
    EXPECT_EQ(tiles.GreyWallRuleTile.neighbourMask(*collider, {0, 0, 0}), 0);
    tap(1, 0);
    // The mask is worked out from the layer, so painting (1, 0) changes the mask of (0, 0) without
    // that cell being painted again. Both cells must hold the rule tile and not the placeholder.
    EXPECT_EQ(tiles.GreyWallRuleTile.neighbourMask(*collider, {0, 0, 0}), engine::neighbour::E);
    EXPECT_EQ(tiles.GreyWallRuleTile.neighbourMask(*collider, {1, 0, 0}), engine::neighbour::W);
}

TEST_F(Painter, CliffFacesClearWaterButCliffEdgesDoNot) {
    const engine::CellCoord a{1, 1, 0}, b{2, 2, 0};
    for (auto c : {a, b}) {
        ground->set(c, &tiles.Grass);
        liquid->set(c, &tiles.WaterBase);
        waterfall->set(c, &tiles.Waterfall);
    }
    choose(&tiles.CliffFace, 3);
    tap(a.x, a.y);
    EXPECT_EQ(cliffFace->get(a), &tiles.CliffFace);
    EXPECT_FALSE(liquid->has(a));
    EXPECT_FALSE(waterfall->has(a));
    EXPECT_EQ(ground->get(a), &tiles.Grass);

    // In the same group, a tile other than the cliff face goes to the edge layer and leaves the
    // water alone.
    choose(&tiles.CliffUpperEdge, 3);
    tap(b.x, b.y);
    EXPECT_EQ(cliffEdge->get(b), &tiles.CliffUpperEdge);
    EXPECT_FALSE(cliffFace->has(b));
    EXPECT_EQ(liquid->get(b), &tiles.WaterBase);
    EXPECT_EQ(waterfall->get(b), &tiles.Waterfall);
}

TEST_F(Painter, TheCliffFaceIsKnownByItsAssetNotItsCode) {
    game::LevelTile lookalike;
    // The code equals that of the real cliff face, but this is another object, so the painter
    // treats it as an edge and the water stays.
    lookalike.Type = game::code(TileType::CliffFace);
    liquid->set({0, 0, 0}, &tiles.WaterBase);
    choose(&lookalike, 3);
    tap(0, 0);
    EXPECT_EQ(cliffEdge->get({0, 0, 0}), &lookalike);
    EXPECT_FALSE(cliffFace->has({0, 0, 0}));
    EXPECT_TRUE(liquid->has({0, 0, 0}));
}

TEST_F(Painter, ErasersClearTheLayersOfTheirGroup) {
    struct Case {
        int group;
        // True means that the tile must survive the eraser; cliffLeft covers both cliff layers.
        // Groups 2 and 3 clear the same layers. Group 1 clears the ground although a cliff face
        // stands on the cell: the refusal that holds for background tiles does not hold for the
        // eraser.
        bool groundLeft, liquidLeft, colliderLeft, cliffLeft;
    };
    const Case cases[] = {
        {1, false, false, true, true},
        {2, true, true, false, false},
        {3, true, true, false, false},
    };
    const engine::CellCoord c{0, 0, 0};
    for (const Case& k : cases) {
        SCOPED_TRACE("group " + std::to_string(k.group));
        ground->set(c, &tiles.Grass);
        liquid->set(c, &tiles.WaterBase);
        collider->set(c, &tiles.Table);
        cliffFace->set(c, &tiles.CliffFace);
        cliffEdge->set(c, &tiles.CliffCorner1);
        choose(nullptr, k.group);
        tap(c.x, c.y);
        EXPECT_EQ(ground->has(c), k.groundLeft);
        EXPECT_EQ(liquid->has(c), k.liquidLeft);
        EXPECT_EQ(collider->has(c), k.colliderLeft);
        EXPECT_EQ(cliffFace->has(c), k.cliffLeft);
        EXPECT_EQ(cliffEdge->has(c), k.cliffLeft);
    }
}

TEST_F(Painter, ABackgroundEraserLeavesACellWithOnlyATableAlone) {
    collider->set({4, 0, 0}, &tiles.Table);
    const auto before = allVersions();
    // The five cells have no background to remove, and erasing nothing must not raise a layer's
    // version.
    choose(nullptr, 1, 2);
    tap(4, 0);
    EXPECT_EQ(allVersions(), before);
    EXPECT_EQ(collider->get({4, 0, 0}), &tiles.Table);
    choose(nullptr, 2);
    tap(4, 0);
    EXPECT_FALSE(collider->has({4, 0, 0}));
}

TEST_F(Painter, ThePainterWorksOnlyWhileItsObjectIsShown) {
    choose(&tiles.Grass, 1);
    cameraObject->setActive(false);
    tap(0, 0);
    EXPECT_EQ(ground->tileCount(), 0);
    cameraObject->setActive(true);
    // The tap made while the object was hidden does not keep the same cell from being painted now.
    tap(0, 0);
    EXPECT_EQ(ground->tileCount(), 1);
}

}  // namespace
