// Tapping tiles in play: doors, fireplaces and crops change one step per press, the moment
// the finger goes down; a long press on a ripe crop harvests it.
#include <gtest/gtest.h>

#include <string>

#include "PlayWorld.h"
#include "engine/tiles/CellLayer.h"
#include "game/play/taps/InteractWithTilemapScript.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileAssets.h"

namespace {

using play_test::PlayHost;
using play_test::PlayWorldOptions;

// The checks compare tiles by address, not by content, so the tile laid down and the tile expected
// must both come from this one set.
const game::TileAssets& assets() { return game::tileAssets(); }

// Where a tile stands: the avatar sits at (0.5, 0.5) on no ground, so nothing moves it.
constexpr engine::CellCoord spot{2, 1, 0};

// gtest builds a new Taps for each test, so a test may null a field of the tapper, disable it or
// leave tiles lying about without putting anything back. Inside one test the world and the log
// carry over from tap to tap, which is why looping tests lay the tile again and often clear the
// log.
class Taps : public ::testing::Test {
protected:
    PlayHost p;

    // Half a cell is added to aim at the middle of the cell and not at its corner, where rounding
    // could pick a neighbour: spot (2, 1) gives the world point (2.5, 1.5).
    engine::Vec2 screenOfCell(engine::CellCoord c) { return p.screenOf({c.x + 0.5f, c.y + 0.5f}); }
    // The change comes in the frame that sees the press. The second frame lets the release be seen
    // too, so that the next tap() counts as a new press. The finger is down for far less than a
    // harvest needs, so a tap on a ripe crop never picks it.
    void tap(engine::CellCoord c = spot) {
        const engine::Vec2 at = screenOfCell(c);
        p.host.mouseDown(at);
        p.host.frame();
        p.host.mouseUp(at);
        p.host.frame();
    }
    const engine::TileAsset* at(engine::CellCoord c = spot) { return p.w.collider->get(c); }
    // Gives -1 when the cell is empty or holds something asExactLevelTile does not accept, so a
    // wrong tile fails the comparison and no null is read.
    int codeAt(engine::CellCoord c = spot) {
        const game::LevelTile* t = game::asExactLevelTile(at(c));
        return t ? t->Type : -1;
    }
};

TEST_F(Taps, EachDoorOpensAndClosesAgain) {
    struct Door {
        const game::LevelTile* closed;
        const game::LevelTile* open;
    };
    const Door doors[] = {
        {&assets().leftHingeWoodenDoorClosedTile, &assets().leftHingeWoodenDoorOpenTile},
        {&assets().leftHingeMetalDoorClosedTile, &assets().leftHingeMetalDoorOpenTile},
        {&assets().rightHingeWoodenDoorClosedTile, &assets().rightHingeWoodenDoorOpenTile},
        {&assets().rightHingeMetalDoorClosedTile, &assets().rightHingeMetalDoorOpenTile},
    };
    for (const Door& d : doors) {
        SCOPED_TRACE(game::tileTypeName(d.closed->Type));
        p.w.collider->set(spot, d.closed);
        // The lines are compared as a whole list, so those of the door before must go first.
        p.host.log().clear();
        tap();
        EXPECT_EQ(at(), d.open);
        tap();
        EXPECT_EQ(at(), d.closed);
        // Each line names the tile as it was before the tap changed it: the closed door for the
        // first tap, the open one for the second.
        EXPECT_EQ(p.host.log().texts(), (std::vector<std::string>{
                                            std::string("tile type clicked on: ") + game::tileTypeName(d.closed->Type),
                                            std::string("tile type clicked on: ") + game::tileTypeName(d.open->Type),
                                        }));
    }
}

// Four taps make a full round back to the unlit tile, and each logs one line. Only the unlit
// fireplace logs its type; the three burning ones log just their own change, with a leading space
// that belongs to the expected text.
TEST_F(Taps, AFireplaceIsLitThenBurnsDownOneStepPerTap) {
    p.w.collider->set(spot, &assets().FireplaceNoFire);
    tap();
    EXPECT_EQ(at(), &assets().FireplaceFullAniTile);
    tap();
    EXPECT_EQ(at(), &assets().FireplaceAlmostFullAniTile);
    tap();
    EXPECT_EQ(at(), &assets().FireplaceAlmostGoneAniTile);
    tap();
    EXPECT_EQ(at(), &assets().FireplaceNoFire);
    EXPECT_EQ(p.host.log().texts(), (std::vector<std::string>{
                                        "tile type clicked on: FireplaceNoFire",
                                        " change fireplace full tile",
                                        " change fireplace almost full tile",
                                        " change fireplace almost empty tile",
                                    }));
}

TEST_F(Taps, EveryCropGrowsToStageFourInFourTapsAndThenStays) {
    for (int crop = 0; crop < game::cropCount; ++crop) {
        SCOPED_TRACE(game::cropName(crop));
        p.w.collider->set(spot, &assets().crop(crop, 0));
        for (int stage = 1; stage <= 4; ++stage) {
            tap();
            // An ASSERT, because each later stage builds on this one: after one missed step every
            // following check would fail as well.
            ASSERT_EQ(codeAt(), game::cropCode(crop, stage));
        }
        // The fifth tap must neither grow the crop past stage 4 nor turn it into its product,
        // which takes a long press.
        tap();
        EXPECT_EQ(codeAt(), game::cropCode(crop, 4));
    }
}

TEST_F(Taps, BeetAndPotatoSayHowTheyGrow) {
    struct Case {
        int crop;
        std::vector<std::string> lines;
    };
    // Lines are matched letter for letter, and their wording differs from stage to stage. A
    // growing tap logs the type and then the growth, while the fifth tap finds stage 4 and logs
    // the type alone: 4 x 2 + 1 = 9 lines per crop.
    const Case cases[] = {
        {5,
         {"tile type clicked on: beetStage0", "has clicked on stage 0 beet, changing to stage 1 beet",
          "tile type clicked on: beetStage1", "has clicked on stage 1 beet, changing to stage 2 beet",
          "tile type clicked on: beetStage2", "has clicked on stage 2 beet changing to stage 3 beet",
          "tile type clicked on: beetStage3", "has clicked on stage 3 beet, changing to stage 4 beet",
          "tile type clicked on: beetStage4"}},
        {6,
         {"tile type clicked on: potatoStage0", "has clicked on stage 0 potato", "tile type clicked on: potatoStage1",
          "has clicked on stage 1 potato, changing to stage 2 potato", "tile type clicked on: potatoStage2",
          "has clicked on stage 2 potato, changing to stage 3 potato", "tile type clicked on: potatoStage3",
          "has clicked on stage 3 potato, changing to stage 4 potato", "tile type clicked on: potatoStage4"}},
    };
    for (const Case& c : cases) {
        // The table picks crops by number, so this stops the test if 5 and 6 no longer mean beet
        // and potato, before the log lines fail in a more puzzling way.
        ASSERT_STREQ(game::cropName(c.crop), c.crop == 5 ? "beet" : "potato");
        p.w.collider->set(spot, &assets().crop(c.crop, 0));
        p.host.log().clear();
        for (int i = 0; i < 5; ++i) tap();
        EXPECT_EQ(p.host.log().texts(), c.lines);
    }
}

TEST_F(Taps, StageFourCropsProductsAndFurnitureOnlyLog) {
    struct Case {
        const game::LevelTile* tile;
        const char* line;
    };
    const Case cases[] = {
        {&assets().crop(0, 4), "tile type clicked on: turnipStage4"},
        {&assets().crop(0, 5), "tile type clicked on: turnipProduct"},
        {&assets().crop(18, 5), "tile type clicked on: sunflowerProduct"},
        {&assets().Table, "tile type clicked on: Table"},
        {&assets().WellOpening, "tile type clicked on: WellOpening"},
    };
    for (const Case& c : cases) {
        p.w.collider->set(spot, c.tile);
        p.host.log().clear();
        tap();
        EXPECT_EQ(at(), c.tile);
        EXPECT_EQ(p.host.log().texts(), std::vector<std::string>{c.line});
    }
}

TEST_F(Taps, ATileWithoutANameLogsItsNumber) {
    // The cell hands back this very address, so the tile has to outlive every frame that runs
    // while it lies there.
    game::LevelTile stray;
    stray.Type = 286;
    p.w.collider->set(spot, &stray);
    tap();
    EXPECT_EQ(at(), &stray);
    EXPECT_EQ(p.host.log().texts(), std::vector<std::string>{"tile type clicked on: 286"});
}

TEST_F(Taps, WallsLavaFlamesAndEmptyCellsChangeNothingAndSayNothing) {
    const engine::TileAsset* tiles[] = {&assets().GreyWallRuleTile, &assets().FencepostsRuleTile, &assets().LavaAniTile,
                                        &assets().FlameNormalAniTile, nullptr};
    // The null entry stands for the empty cell. The log is not cleared between rounds, so the one
    // check after the loop covers all five.
    for (const engine::TileAsset* t : tiles) {
        p.w.collider->set(spot, t);
        tap();
        EXPECT_EQ(at(), t);
    }
    EXPECT_TRUE(p.host.log().texts().empty());
}

TEST_F(Taps, TheLowerLayersAreNeverTapped) {
    p.w.ground->set(spot, &assets().Grass);
    p.w.liquid->set(spot, &assets().WaterBase);
    p.w.cliffFace->set(spot, &assets().CliffFace);
    tap();
    EXPECT_EQ(p.w.ground->get(spot), &assets().Grass);
    EXPECT_EQ(p.w.liquid->get(spot), &assets().WaterBase);
    EXPECT_EQ(p.w.cliffFace->get(spot), &assets().CliffFace);
    // With nothing on the collider layer the tap must not put anything there either.
    EXPECT_FALSE(p.w.collider->has(spot));
    EXPECT_TRUE(p.host.log().texts().empty());
}

TEST_F(Taps, OnePressChangesOneTileHoweverLongAndWhereverItIsDragged) {
    for (int x = 2; x <= 5; ++x) p.w.collider->set({x, 1, 0}, &assets().leftHingeWoodenDoorClosedTile);
    p.host.mouseDown(screenOfCell({2, 1, 0}));
    p.host.frame();
    for (int x = 3; x <= 5; ++x) {
        p.host.mouseMove(screenOfCell({x, 1, 0}));
        p.host.frame(10);
    }
    // Coming back to the first door is the telling step: a door toggles, so a second tap from the
    // same press would close it again, and the check below would find it closed.
    p.host.mouseMove(screenOfCell({2, 1, 0}));
    p.host.wait(2);
    p.host.mouseUp(screenOfCell({2, 1, 0}));
    p.host.frame();
    EXPECT_EQ(p.w.collider->get({2, 1, 0}), &assets().leftHingeWoodenDoorOpenTile);
    for (int x = 3; x <= 5; ++x) EXPECT_EQ(p.w.collider->get({x, 1, 0}), &assets().leftHingeWoodenDoorClosedTile);
}

TEST_F(Taps, ATapReleasedWithinTheFrameOfItsPressStillTaps) {
    p.w.collider->set(spot, &assets().rightHingeMetalDoorClosedTile);
    // Both events are queued before any frame runs, so a tapper that looked only at whether the
    // button is still down would miss the press.
    p.host.mouseDown(screenOfCell(spot));
    p.host.mouseUp(screenOfCell(spot));
    p.host.frame();
    EXPECT_EQ(at(), &assets().rightHingeMetalDoorOpenTile);
    p.host.frame();
    EXPECT_FALSE(p.w.interact->clicking) << "the release ends the press a frame later";
    EXPECT_EQ(at(), &assets().rightHingeMetalDoorOpenTile);
}

TEST_F(Taps, TapsFollowTheFingerNotTheMouseWhenATouchScreenIsUsed) {
    p.w.collider->set(spot, &assets().leftHingeMetalDoorClosedTile);
    // The mouse is never moved here, so the door opens only if the tap is placed by the touch.
    p.host.touch(3, engine::RawEvent::Kind::TouchDown, screenOfCell(spot));
    p.host.frame();
    p.host.touch(3, engine::RawEvent::Kind::TouchUp, screenOfCell(spot));
    p.host.frame();
    EXPECT_EQ(at(), &assets().leftHingeMetalDoorOpenTile);
}

// A press held still harvests a ripe crop after ClickDuration; releasing later does nothing.
TEST_F(Taps, ALongPressHarvestsARipeCropAndEndsThePress) {
    p.w.collider->set(spot, &assets().crop(0, 4));
    p.host.mouseDown(screenOfCell(spot));
    p.host.frame();
    EXPECT_TRUE(p.w.interact->clicking);
    // The press is about 0.9 seconds old after this wait and about 1.05 after the next one, so the
    // harvest is pinned between the two.
    p.host.wait(0.9);
    EXPECT_TRUE(p.w.interact->clicking);
    EXPECT_EQ(codeAt(), game::code(game::TileType::turnipStage4));
    p.host.wait(0.15);
    EXPECT_FALSE(p.w.interact->clicking);
    EXPECT_FALSE(p.w.interact->sameCoordinate);
    EXPECT_EQ(codeAt(), game::code(game::TileType::turnipProduct));
    // The finger is still down for another second, long enough for a second harvest time to pass,
    // and the product must stay as it is.
    p.host.wait(1.0);
    p.host.mouseUp(screenOfCell(spot));
    p.host.frame();
    EXPECT_EQ(codeAt(), game::code(game::TileType::turnipProduct));
    // Logged once when the finger goes down and once more when the long press comes due.
    EXPECT_EQ(p.host.log().count("tile type clicked on: turnipStage4"), 2);
}

// A long press logs the type twice, at the press and when the time is up, whether or not it picks
// anything. The beet becomes its product; rose, tulip and sunflower stay at stage 4, and a product
// stays a product.
TEST_F(Taps, HarvestRules) {
    struct Case {
        int crop;
        int stage;
        int after;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {5,
         4,
         game::code(game::TileType::beetProduct),
         {"tile type clicked on: beetStage4", "tile type clicked on: beetStage4",
          "changing tile from to beet stage 3"}},
        {9,
         4,
         game::code(game::TileType::roseStage4),
         {"tile type clicked on: roseStage4", "tile type clicked on: roseStage4"}},
        {10,
         4,
         game::code(game::TileType::tulipStage4),
         {"tile type clicked on: tulipStage4", "tile type clicked on: tulipStage4"}},
        {18,
         4,
         game::code(game::TileType::sunflowerStage4),
         {"tile type clicked on: sunflowerStage4", "tile type clicked on: sunflowerStage4"}},
        {3,
         5,
         game::code(game::TileType::pineappleProduct),
         {"tile type clicked on: pineappleProduct", "tile type clicked on: pineappleProduct"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::cropName(c.crop));
        p.w.collider->set(spot, &assets().crop(c.crop, c.stage));
        p.host.log().clear();
        p.host.mouseDown(screenOfCell(spot));
        p.host.wait(1.1);
        p.host.mouseUp(screenOfCell(spot));
        p.host.frame();
        EXPECT_EQ(codeAt(), c.after);
        EXPECT_EQ(p.host.log().texts(), c.lines);
    }
}

TEST_F(Taps, APressThatLeavesItsCellIsNoLongPress) {
    p.w.collider->set(spot, &assets().crop(1, 4));
    p.host.mouseDown(screenOfCell(spot));
    p.host.frame();
    p.host.mouseMove(screenOfCell({spot.x + 1, spot.y, 0}));
    p.host.frame();
    p.host.mouseMove(screenOfCell(spot));
    // Waiting 1.5 seconds back on the crop would be ample for a harvest, but leaving the cell has
    // ruled it out for this press. The press itself goes on until the finger lifts, so clicking
    // stays true.
    p.host.wait(1.5);
    EXPECT_TRUE(p.w.interact->clicking);
    EXPECT_EQ(codeAt(), game::cropCode(1, 4));
    p.host.mouseUp(screenOfCell(spot));
    p.host.frame();
    EXPECT_FALSE(p.w.interact->clicking);
}

// Ripeness counts when the time is up, not when the finger goes down: the crop is at stage 3
// before the press, at 4 after its tap, and is picked within the same 1.1 seconds.
TEST_F(Taps, AGrowingCropIsTappedOnceByTheLongPressThatRipensIt) {
    p.w.collider->set(spot, &assets().crop(2, 3));
    p.host.mouseDown(screenOfCell(spot));
    p.host.wait(1.1);
    p.host.mouseUp(screenOfCell(spot));
    p.host.frame();
    // The press grew it to stage 4, holding on harvested it.
    EXPECT_EQ(codeAt(), game::code(game::TileType::eggplantProduct));
}

TEST_F(Taps, ADisabledTapperIgnoresPressesAndStartsFreshAfterwards) {
    p.w.collider->set(spot, &assets().leftHingeWoodenDoorClosedTile);
    p.w.interact->setEnabled(false);
    // This whole press falls in the disabled time; the very next tap after enabling must work,
    // with nothing left over from this one.
    tap();
    EXPECT_EQ(at(), &assets().leftHingeWoodenDoorClosedTile);
    p.w.interact->setEnabled(true);
    tap();
    EXPECT_EQ(at(), &assets().leftHingeWoodenDoorOpenTile);
}

// The tapper lays whatever its field holds, and a null tile empties the cell. The field belongs to
// this test's own tapper, so the shared tile set is untouched.
TEST_F(Taps, AnEmptyReplacementFieldClearsTheCell) {
    p.w.interact->leftHingeWoodenDoorOpenTile = nullptr;
    p.w.collider->set(spot, &assets().leftHingeWoodenDoorClosedTile);
    tap();
    EXPECT_FALSE(p.w.collider->has(spot));
}

TEST(TapsOutsideTheWorld, ChangeNothing) {
    PlayHost p;
    const int before = p.w.collider->tileCount();
    for (engine::Vec2 world : {engine::Vec2{150.5f, 0.5f}, engine::Vec2{-300.5f, -120.5f}}) {
        // The camera goes along so that the far point is in view and can be pressed at all. The
        // press position is worked out only after the move and a frame.
        p.w.cameraObject->setPosition({world.x, world.y, -10});
        p.w.avatar->setPosition({world.x, world.y, -10});
        p.host.frame();
        p.host.mouseDown(p.screenOf(world));
        p.host.frame();
        p.host.mouseUp(p.screenOf(world));
        p.host.frame();
    }
    // Counting the tiles of the whole layer also catches a tap that lands in some other cell.
    EXPECT_EQ(p.w.collider->tileCount(), before);
    EXPECT_TRUE(p.host.log().texts().empty());
}

}  // namespace
