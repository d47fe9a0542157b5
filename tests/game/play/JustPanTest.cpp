// Walking the avatar with one finger: on ground the map follows the finger, closing the
// distance at panSpeedUp per second; off ground the finger only pushes.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "game/play/movement/JustPan.h"
#include "game/world/TileAssets.h"

namespace {

using K = engine::RawEvent::Kind;
using play_test::PlayHost;
using play_test::PlayWorldOptions;

PlayWorldOptions onGrass(int panSpeedUp = 1) {
    PlayWorldOptions o;
    o.panSpeedUp = panSpeedUp;
    return o;
}

struct GrassHost : PlayHost {
    explicit GrassHost(PlayWorldOptions o = onGrass()) : PlayHost(o) {
        play_test::fill(*w.ground, -40, -40, 40, 40, &game::tileAssets().Grass);
        host.frame(2);  // the avatar lands on the grass
    }
    // Press at the avatar and slide the finger by `by` world units.
    void pressAndSlide(engine::Vec2 by) {
        const engine::Vec2 start = screenOf(avatarAt());
        host.mouseDown(start);
        host.frame();
        host.mouseMove({start.x + by.x * ppu(), start.y + by.y * ppu()});
        host.frame();
    }
};

TEST(JustPan, StartsOnGrassWithTheDragReady) {
    GrassHost p;
    EXPECT_TRUE(p.w.pan->isItOnBaseTilesMap);
}

// The finger stays put while the map catches up with it: the distance left shrinks by the
// fraction dt * panSpeedUp of itself each frame.
TEST(JustPan, TheDragClosesTheDistanceAtPanSpeedUpPerSecond) {
    for (int speed : {1, 3}) {
        SCOPED_TRACE(speed);
        GrassHost p(onGrass(speed));
        const engine::Vec2 from = p.avatarAt();
        p.pressAndSlide({2, 0});
        const int frames = 60;
        p.host.frame(frames);
        const float moved = from.x - p.avatarAt().x;  // the avatar walks against the finger
        const float left = (2 - moved) / 2;
        const double expected = std::pow(1.0 - speed / 60.0, frames);
        EXPECT_NEAR(left, expected, 0.02) << "moved " << moved;
        EXPECT_NEAR(p.avatarAt().y, from.y, 1e-4);
        // Held long enough, the start point is under the finger again and the avatar rests.
        p.host.wait(8);
        const engine::Vec2 rest = p.avatarAt();
        EXPECT_NEAR(from.x - rest.x, 2, 0.01);
        p.host.wait(0.5);
        EXPECT_NEAR(p.avatarAt().x, rest.x, 1e-3);
    }
}

TEST(JustPan, AFingerHeldWhereItLandedDoesNotMoveTheAvatar) {
    GrassHost p;
    const engine::Vec2 from = p.avatarAt();
    p.host.mouseDown(p.screenOf({from.x + 3, from.y - 2}));
    p.host.wait(1);
    EXPECT_EQ(p.avatarAt(), from);
}

TEST(JustPan, OffGroundAUnitOfOffsetPushesWithAHundredthPerAxis) {
    // One frame per physics step, so every frame's push acts over exactly one step.
    PlayWorldOptions o;
    o.avatarMass = 0.02f;
    o.frameTime = 0.02;
    PlayHost p(o);
    p.host.frame();
    const engine::Vec2 start = p.screenOf(p.avatarAt());
    p.host.mouseDown(start);
    p.host.frame();
    p.host.mouseMove({start.x - p.ppu(), start.y - p.ppu()});
    p.host.frame();
    auto& world = p.host.scene().service<engine::PhysicsWorld>();
    const std::uint64_t steps0 = world.stats().steps;
    const engine::Vec2 v0 = p.w.body->velocity();
    p.host.wait(0.2);
    const double seconds = static_cast<double>(world.stats().steps - steps0) * 0.02;
    const engine::Vec2 v = p.w.body->velocity();
    // a = F / m = 0.01 / 0.02; the avatar barely moves, so the offset stays about one unit.
    const double expected = 0.5 * seconds;
    EXPECT_NEAR(v.x - v0.x, expected, expected * 0.05);
    EXPECT_NEAR(v.y - v0.y, expected, expected * 0.05);
}

TEST(JustPan, AfterAPinchTheRemainingFingerWaitsForANewPress) {
    GrassHost p;
    const engine::Vec2 from = p.avatarAt();
    const engine::Vec2 a = p.screenOf(from);
    p.host.touch(1, K::TouchDown, a);
    p.host.frame();
    p.host.touch(2, K::TouchDown, {a.x + 100, a.y});
    p.host.frame();
    EXPECT_TRUE(p.w.pan->multiTouch);
    p.host.touch(2, K::TouchUp, {a.x + 100, a.y});
    p.host.frame();
    p.host.touch(1, K::TouchMove, {a.x + 2 * p.ppu(), a.y});
    p.host.wait(0.5);
    EXPECT_EQ(p.avatarAt(), from);
    // Lift and press again: the drag is back.
    p.host.touch(1, K::TouchUp, {a.x + 2 * p.ppu(), a.y});
    p.host.frame();
    p.host.touch(1, K::TouchDown, a);
    p.host.frame();
    EXPECT_FALSE(p.w.pan->multiTouch);
    p.host.touch(1, K::TouchMove, {a.x + 2 * p.ppu(), a.y});
    p.host.wait(0.5);
    EXPECT_LT(p.avatarAt().x, from.x - 0.3f);
}

TEST(JustPan, ACrossedBoundaryHoldsUntilTheFingerLifts) {
    GrassHost p;
    p.pressAndSlide({0, 3});
    p.host.wait(0.2);
    p.w.pan->hasCrossedBoundary = true;  // as the terrain does when the avatar steps onto ground
    p.host.frame();
    const engine::Vec2 stopped = p.avatarAt();
    p.host.wait(0.5);
    EXPECT_NEAR(p.avatarAt().y, stopped.y, 1e-3);
    const engine::Vec2 finger = p.screenOf({stopped.x, stopped.y + 3});
    p.host.mouseUp(finger);
    p.host.frame();
    EXPECT_FALSE(p.w.pan->hasCrossedBoundary);
    p.pressAndSlide({0, 3});
    p.host.wait(0.5);
    EXPECT_LT(p.avatarAt().y, stopped.y - 0.3f);
}

TEST(JustPan, ADisabledDragKeepsItsFlagsUntilTheNextPress) {
    GrassHost p;
    p.w.pan->multiTouch = true;
    p.w.pan->hasCrossedBoundary = true;
    p.w.pan->setEnabled(false);
    p.pressAndSlide({2, 0});
    p.host.wait(0.3);
    EXPECT_TRUE(p.w.pan->multiTouch);
    EXPECT_TRUE(p.w.pan->hasCrossedBoundary);
    p.host.mouseUp(p.screenOf(p.avatarAt()));
    p.host.frame();
    p.w.pan->setEnabled(true);
    const engine::Vec2 from = p.avatarAt();
    p.pressAndSlide({2, 0});
    EXPECT_FALSE(p.w.pan->multiTouch);
    EXPECT_FALSE(p.w.pan->hasCrossedBoundary);
    p.host.wait(0.5);
    EXPECT_LT(p.avatarAt().x, from.x - 0.3f);
}

TEST(JustPan, AWallStopsTheWalk) {
    GrassHost p;
    const engine::Vec2 from = p.avatarAt();  // (0.5, 0.5)
    play_test::fill(*p.w.collider, 3, -5, 3, 5, &game::tileAssets().GreyWallRuleTile);
    p.pressAndSlide({-6, 0});  // the avatar walks right, towards the wall
    p.host.wait(6);
    EXPECT_NEAR(p.avatarAt().x, 3 - 0.4f, 0.05f);
    EXPECT_NEAR(p.avatarAt().y, from.y, 0.05f);
}

}  // namespace
