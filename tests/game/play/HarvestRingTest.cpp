// The ring under the finger of a harvest press, in both real level scenes: it shows once a
// press has rested on a ripe crop for a moment, fills as the second passes, sits where the
// finger is, and goes when the harvest happens or the press can no longer harvest. Nothing
// rings where holding on would pick nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "SoloLevel.h"
#include "art/TileArt.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/shared/SharedScene.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileAssets.h"
#include "game/world/TileType.h"

namespace {

using K = engine::RawEvent::Kind;

const engine::TileAsset* tileOf(int code) { return game::tileAssets().levelTile(code); }
const int ripeTurnip = game::cropCode(0, 4);

int codeIn(engine::CellLayer& layer, int x, int y) {
    const auto* t = dynamic_cast<const game::LevelTile*>(layer.get({x, y, 0}));
    return t ? static_cast<int>(t->Type) : -1;
}

// What a ring shows now: whether it is up, where its centre is and how many steps are filled
// (-1 when its picture is none of the ring's).
struct RingSeen {
    bool shown = false;
    engine::Vec2 centre{};
    int step = -1;
};
RingSeen look(testing_support::TestHost& host, const std::string& name) {
    RingSeen seen;
    engine::SceneObject* ring = host.scene().find(name);
    if (!ring || !ring->activeInHierarchy()) return seen;
    seen.shown = true;
    if (auto r = host.screenRectOf(name)) seen.centre = r->center();
    const engine::SpriteId sprite = ring->getComponent<engine::ui::Image>()->sprite;
    for (int k = 0; k <= art::progressRingSteps; ++k)
        if (art::uiProgressRing(k) == sprite) seen.step = k;
    return seen;
}

void expectNear(engine::Vec2 a, engine::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1.0f);
    EXPECT_NEAR(a.y, b.y, 1.0f);
}

struct SoloRing : solo_test::SoloLevel {
    engine::Vec2 cell(int x, int y) { return host.cellToScreen("MainCamera", x, y); }
    RingSeen ring() { return look(host, "HarvestRing"); }
};

TEST_F(SoloRing, FillsUnderTheFingerUntilTheHarvest) {
    layer("collider").set({2, 1, 0}, tileOf(ripeTurnip));
    const engine::Vec2 finger = cell(2, 1);
    host.mouseDown(finger);
    host.frame();
    EXPECT_FALSE(ring().shown) << "a quick tap on a crop flashes no ring";

    host.wait(0.45);
    const RingSeen half = ring();
    ASSERT_TRUE(half.shown);
    expectNear(half.centre, finger);
    EXPECT_GE(half.step, 9);
    EXPECT_LE(half.step, 14);

    host.wait(0.35);
    const RingSeen later = ring();
    ASSERT_TRUE(later.shown);
    EXPECT_GT(later.step, half.step) << "it fills as the second passes";
    EXPECT_LT(later.step, art::progressRingSteps);
    EXPECT_EQ(codeIn(layer("collider"), 2, 1), ripeTurnip);

    host.wait(0.25);
    EXPECT_EQ(codeIn(layer("collider"), 2, 1), game::cropCode(0, game::cropProductStage));
    EXPECT_FALSE(ring().shown) << "the harvest ends the press";
    host.mouseUp(finger);
    host.frame();
    EXPECT_FALSE(ring().shown);
}

// Presses on which holding on would pick nothing show no ring at all.
TEST_F(SoloRing, NoRingWhereHoldingPicksNothing) {
    struct Case {
        const char* what;
        int code;  // -1: an empty cell
    };
    const Case cases[] = {
        {"an empty cell", -1},
        {"a seedling (the press grows it one stage, still unripe)", game::cropCode(0, 1)},
        {"a rose in bloom", game::cropCode(9, 4)},
        {"a harvested turnip", game::cropCode(0, game::cropProductStage)},
        {"a closed door", game::code(game::TileType::LeftHingeWoodenDoorClosed)},
    };
    int x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer("collider").set({x, 1, 0}, c.code < 0 ? nullptr : tileOf(c.code));
        host.mouseDown(cell(x, 1));
        host.wait(0.6);
        EXPECT_FALSE(ring().shown);
        host.mouseUp(cell(x, 1));
        host.frame(2);
        x += 2;
    }
}

// A ring that is up goes the frame its press stops being a harvest press, and does not come
// back for that press.
TEST_F(SoloRing, GoesWhenThePressCanNoLongerHarvest) {
    struct Case {
        const char* what;
        std::function<void(engine::Vec2)> end;
    };
    const Case cases[] = {
        {"the finger lifts", [this](engine::Vec2 p) { host.mouseUp(p); }},
        {"the finger slides onto the next cell",
         [this](engine::Vec2 p) {
             host.mouseMove({p.x + 40, p.y});
         }},
        {"draw mode opens", [this](engine::Vec2) { host.key(engine::Key::Tab); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer("collider").set({2, 1, 0}, tileOf(ripeTurnip));
        const engine::Vec2 finger = cell(2, 1);
        host.mouseDown(finger);
        host.wait(0.5);
        ASSERT_TRUE(ring().shown);
        c.end(finger);
        host.frame();
        EXPECT_FALSE(ring().shown);
        host.wait(0.7);
        EXPECT_FALSE(ring().shown);
        EXPECT_EQ(codeIn(layer("collider"), 2, 1), ripeTurnip) << "no harvest either";
        host.mouseUp(finger);
        host.frame(2);
        if (host.scene().find("DrawModeText")->activeInHierarchy()) {
            host.key(engine::Key::Tab);
            host.frame(2);
        }
    }
}

struct SharedRing : ::testing::Test {
    shared_test::SharedScene s;
    void SetUp() override {
        // A player's taps come on once they have been in and out of draw mode.
        for (const char* toggle : {"P1DrawModeToggle", "P2DrawModeToggle"}) {
            s.host.click(toggle);
            s.host.click(toggle);
        }
    }
    RingSeen ring(int player) { return look(s.host, "P" + std::to_string(player) + "HarvestRing"); }
};

// Both players hold a finger on a ripe crop at once: each ring sits under its own finger, and
// each finger harvests its own crop when the second is up.
TEST_F(SharedRing, EachPlayersFingerFillsItsOwnRingAndHarvests) {
    engine::CellLayer& collider = s.layer("collider");
    collider.set({3, 2, 0}, tileOf(ripeTurnip));
    collider.set({-3, 2, 0}, tileOf(ripeTurnip));
    const engine::Vec2 one = s.cell(1, 3, 2), two = s.cell(2, -3, 2);
    s.touch(1, K::TouchDown, one);
    s.touch(2, K::TouchDown, two);
    s.host.wait(0.5);
    const RingSeen r1 = ring(1), r2 = ring(2);
    ASSERT_TRUE(r1.shown && r2.shown);
    expectNear(r1.centre, one);
    expectNear(r2.centre, two);
    EXPECT_GT(r1.step, 0);
    EXPECT_EQ(codeIn(collider, 3, 2), ripeTurnip);

    s.host.wait(0.55);
    EXPECT_EQ(codeIn(collider, 3, 2), game::cropCode(0, game::cropProductStage));
    EXPECT_EQ(codeIn(collider, -3, 2), game::cropCode(0, game::cropProductStage));
    EXPECT_FALSE(ring(1).shown || ring(2).shown);
    s.touch(1, K::TouchUp, one);
    s.touch(2, K::TouchUp, two);
    s.host.frame();
}

// A finger slid off its crop taps the cell it enters and rings and harvests no more; a finger
// of the other player is not disturbed by it.
TEST_F(SharedRing, AFingerThatMovesOnNeitherRingsNorHarvests) {
    engine::CellLayer& collider = s.layer("collider");
    collider.set({3, 2, 0}, tileOf(ripeTurnip));
    collider.set({-3, 2, 0}, tileOf(ripeTurnip));
    const engine::Vec2 one = s.cell(1, 3, 2), two = s.cell(2, -3, 2);
    s.touch(1, K::TouchDown, one);
    s.touch(2, K::TouchDown, two);
    s.host.wait(0.4);
    s.touch(1, K::TouchMove, s.cell(1, 4, 2));
    s.host.frame();
    EXPECT_FALSE(ring(1).shown);
    EXPECT_TRUE(ring(2).shown);
    s.touch(1, K::TouchMove, one);  // back on the crop: the press has moved on all the same
    s.host.wait(0.8);
    EXPECT_EQ(codeIn(collider, 3, 2), ripeTurnip);
    EXPECT_EQ(codeIn(collider, -3, 2), game::cropCode(0, game::cropProductStage));
    EXPECT_FALSE(ring(1).shown);
}

// Right after the scene starts a player's taps are off: a finger held on a ripe crop neither
// rings nor harvests until that player has been in and out of draw mode.
TEST(SharedRingAtStart, NoRingWhileThePlayersTapsAreOff) {
    shared_test::SharedScene s;
    s.layer("collider").set({3, 2, 0}, tileOf(ripeTurnip));
    s.touch(1, K::TouchDown, s.cell(1, 3, 2));
    s.host.wait(1.2);
    EXPECT_FALSE(look(s.host, "P1HarvestRing").shown);
    EXPECT_EQ(codeIn(s.layer("collider"), 3, 2), ripeTurnip);
}

}  // namespace
