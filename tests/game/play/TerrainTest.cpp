// Terrain under a real avatar body crossing real layers: ground stops a drag, water slows the
// avatar, cliffs and waterfalls pull it down the screen.
#include <gtest/gtest.h>

#include <functional>

#include "PlayWorld.h"
#include "engine/physics/Body.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "game/play/movement/JustPan.h"
#include "game/play/terrain/BaseTilesInterxnScript.h"
#include "game/play/terrain/CliffTilemapInterxnScript.h"
#include "game/play/terrain/WaterTilesInterxnScripts.h"
#include "game/play/terrain/WaterfallTilemapInterxnScript.h"
#include "game/world/TileAssets.h"

namespace {

using play_test::fill;
using play_test::PlayHost;
using play_test::PlayWorldOptions;

// Moves an avatar body across painted tile layers frame by frame and checks how the terrain
// scripts change its drag, gravity scale and velocity, and the pan's flags. Each test places the
// avatar with at(), builds its own PlayHost and paints rectangles of cells. Movement comes from a
// held drag, from a cliff's or waterfall's pull, or from a velocity set by hand. Most tests then
// call runUntil to stop at the frame where a script's flag flips, because the order of those flips
// decides whether the body is stopped, slowed or left moving.
const game::TileAssets& assets() { return game::tileAssets(); }

PlayWorldOptions at(float x, float y) {
    PlayWorldOptions o;
    o.avatarAt = {x, y};
    return o;
}

// Runs frames until `done` holds (false if it never does within `seconds`).
bool runUntil(PlayHost& p, const std::function<bool()>& done, double seconds = 10) {
    // Counts 60 frames to a second: the default 10 gives up after 600 frames, and 0.1 after 6.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        // Tested before the frame runs, so a condition that already holds costs no frame and the
        // caller sees the state of the very frame that met it.
        if (done()) return true;
        p.host.frame();
    }
    // The last frame of the loop has not been tested yet.
    return done();
}

// Press on the avatar and slide the finger: the avatar walks against the finger.
void dragAvatar(PlayHost& p, engine::Vec2 fingerBy) {
    // The finger starts exactly on the avatar, and fingerBy is in world units, scaled by ppu to
    // pixels: {-8, 0} slides the finger 8 units left and sends the avatar right. The finger stays
    // down on return, so a second drag needs a mouseUp first.
    const engine::Vec2 start = p.screenOf(p.avatarAt());
    p.host.mouseDown(start);
    p.host.frame();
    p.host.mouseMove({start.x + fingerBy.x * p.ppu(), start.y + fingerBy.y * p.ppu()});
    p.host.frame();
}

TEST(Terrain, SteppingOntoGroundFromOutsideWaterStopsTheDragAndTheAvatar) {
    PlayWorldOptions o = at(-3.5f, 0.5f);
    o.cameraSize = 15;
    PlayHost p(o);
    // The grass starts at column 0 and the avatar at x -3.5, so it walks over empty cells before
    // it meets ground.
    fill(*p.w.ground, 0, -20, 20, 20, &assets().Grass);
    p.host.frame();
    EXPECT_FALSE(p.w.pan->isItOnBaseTilesMap);
    dragAvatar(p, {-8, 0});
    ASSERT_TRUE(runUntil(p, [&] { return p.w.groundScript->isOnBaseTilemap; }));
    EXPECT_TRUE(p.w.pan->isItOnBaseTilesMap);
    EXPECT_TRUE(p.w.pan->hasCrossedBoundary);
    // The finger is still held through these frames and the second that follows, so standing still
    // proves that the drag has ended, not that the input has.
    p.host.frame(3);
    const engine::Vec2 stopped = p.avatarAt();
    EXPECT_NEAR(p.w.body->velocity().x, 0, 1e-3);
    p.host.wait(1);
    EXPECT_NEAR(p.avatarAt().x, stopped.x, 0.02);
    // Lifting the finger and dragging again walks on.
    p.host.mouseUp(p.screenOf(p.avatarAt()));
    p.host.frame();
    dragAvatar(p, {-4, 0});
    p.host.wait(1);
    EXPECT_GT(p.avatarAt().x, stopped.x + 1);
}

TEST(Terrain, WadingThroughWaterSlowsTheAvatarAndTheBankEndsTheDrag) {
    // A phone's view, so the finger stays on the screen.
    PlayWorldOptions o = at(0.5f, 0.5f);
    o.cameraSize = 15;
    PlayHost p(o);
    fill(*p.w.ground, -20, -20, 20, 20, &assets().Grass);
    // The strip must lose its grass before it gets water. With grass left under it the ground flag
    // would never drop, and the wait for that below would time out.
    fill(*p.w.ground, 2, -20, 4, 20, nullptr);
    fill(*p.w.liquid, 2, -20, 4, 20, &assets().WaterBase);
    p.host.frame(2);
    dragAvatar(p, {-7, 0});
    // A finger pushed past the left edge of the screen would make this a different drag, so the
    // setup is checked first.
    ASSERT_GE(p.host.rt().input.pointerPosition().x, 0);
    ASSERT_TRUE(runUntil(p, [&] { return p.w.waterScript->isOnWaterTilemap; }));
    EXPECT_FLOAT_EQ(p.w.body->linearDrag(), 3);
    EXPECT_FALSE(p.w.pan->hasCrossedBoundary);  // the drag goes on into the water
    // On entering, the body touches both grass and water; the ground flag drops only once it has
    // left the grass, and the pan's copy follows.
    ASSERT_TRUE(runUntil(p, [&] { return !p.w.groundScript->isOnBaseTilemap; }));
    EXPECT_FALSE(p.w.pan->isItOnBaseTilesMap);
    // The bank on the far side: ground comes first, the drag keeps going until the water is left.
    ASSERT_TRUE(runUntil(p, [&] { return p.w.groundScript->isOnBaseTilemap; }));
    EXPECT_TRUE(p.w.waterScript->isOnWaterTilemap);
    EXPECT_FALSE(p.w.pan->hasCrossedBoundary);
    ASSERT_TRUE(runUntil(p, [&] { return !p.w.waterScript->isOnWaterTilemap; }));
    // Reaching ground while still in water did not end the drag; leaving the water while on ground
    // does, and the drag of 3 goes back to 0.
    EXPECT_TRUE(p.w.pan->hasCrossedBoundary);
    EXPECT_FLOAT_EQ(p.w.body->linearDrag(), 0);
    EXPECT_NEAR(p.w.body->velocity().x, 0, 1e-3);
    const engine::Vec2 bank = p.avatarAt();
    // The last water column is 4, so the flag held until the body's centre was well past it.
    EXPECT_GT(bank.x, 5.4f);
    p.host.wait(1);
    EXPECT_NEAR(p.avatarAt().x, bank.x, 0.02);
}

TEST(Terrain, ACliffPullsTheAvatarDownOntoTheGroundBelowAndLetsGoThere) {
    PlayHost p(at(0.5f, 2.5f));
    fill(*p.w.cliffFace, -5, -3, 5, 3, &assets().CliffFace);
    fill(*p.w.ground, -5, -20, 5, -4, &assets().Grass);
    // The avatar starts on the cliff, so only 6 frames are allowed for the script to notice.
    ASSERT_TRUE(runUntil(
        p, [&] { return p.w.cliffScript->isOnCliffTilemap; }, 0.1));
    EXPECT_FLOAT_EQ(p.w.body->gravityScale(), 5);
    p.host.wait(0.3);
    EXPECT_LT(p.w.body->velocity().y, -1);
    EXPECT_LT(p.avatarAt().y, 2.5f);
    // Ground lies directly under the cliff's lowest row, so the body already touches it when the
    // cliff flag drops. That is why gravity and velocity are both zero at this point.
    ASSERT_TRUE(runUntil(p, [&] { return !p.w.cliffScript->isOnCliffTilemap; }));
    EXPECT_FLOAT_EQ(p.w.body->gravityScale(), 0);
    EXPECT_TRUE(p.w.groundScript->isOnBaseTilemap);
    EXPECT_EQ(p.w.body->velocity(), (engine::Vec2{0, 0}));
    const engine::Vec2 landed = p.avatarAt();
    EXPECT_LT(landed.y, -3.4f);
    p.host.wait(1);
    EXPECT_NEAR(p.avatarAt().y, landed.y, 1e-3);
}

TEST(Terrain, LeavingTheCliffOnAWaterfallKeepsThePullAndLeavingBothKeepsTheSpeed) {
    PlayHost p(at(0.5f, 3.5f));
    fill(*p.w.cliffFace, -5, 1, 5, 4, &assets().CliffFace);
    // Row 1 belongs to both layers, so the waterfall takes hold before the cliff lets go and the
    // pull of 5 has no gap.
    fill(*p.w.waterfall, -5, -4, 5, 1, &assets().Waterfall);
    p.host.frame();
    ASSERT_TRUE(runUntil(p, [&] { return p.w.waterfallScript->isOnWatTilemap; }));
    ASSERT_TRUE(runUntil(p, [&] { return !p.w.cliffScript->isOnCliffTilemap; }));
    EXPECT_TRUE(p.w.waterfallScript->isOnWatTilemap);
    EXPECT_FLOAT_EQ(p.w.body->gravityScale(), 5);
    ASSERT_TRUE(runUntil(p, [&] { return !p.w.waterfallScript->isOnWatTilemap; }));
    EXPECT_FLOAT_EQ(p.w.body->gravityScale(), 0);
    // No ground below: the avatar keeps the speed it had.
    const float v = p.w.body->velocity().y;
    EXPECT_LT(v, -2);
    p.host.wait(0.5);
    // With gravity scale back at 0 and no ground to stop it, the fall goes on at a constant speed.
    EXPECT_NEAR(p.w.body->velocity().y, v, 1e-3);
}

TEST(Terrain, AWaterfallOverACliffKeepsPullingAfterTheCliffEnds) {
    PlayHost p(at(0.5f, 3.5f));
    fill(*p.w.waterfall, -5, 1, 5, 4, &assets().Waterfall);
    fill(*p.w.cliffFace, -5, -4, 5, 1, &assets().CliffFace);
    // Unlike the test before, there is ground under the last layer, so the end of the pull also
    // sets the velocity to zero.
    fill(*p.w.ground, -5, -20, 5, -5, &assets().Grass);
    p.host.frame();
    ASSERT_TRUE(runUntil(p, [&] { return p.w.cliffScript->isOnCliffTilemap; }));
    ASSERT_TRUE(runUntil(p, [&] { return !p.w.waterfallScript->isOnWatTilemap; }));
    EXPECT_FLOAT_EQ(p.w.body->gravityScale(), 5);
    ASSERT_TRUE(runUntil(p, [&] { return !p.w.cliffScript->isOnCliffTilemap; }));
    EXPECT_FLOAT_EQ(p.w.body->gravityScale(), 0);
    EXPECT_EQ(p.w.body->velocity(), (engine::Vec2{0, 0}));
}

// Cliff faces and cliff edges are one cliff: crossing from one onto the other is no stop.
TEST(Terrain, TheTwoCliffLayersCountAsOneCliff) {
    PlayHost p(at(0.5f, 3.5f));
    fill(*p.w.cliffFace, -5, 1, 5, 4, &assets().CliffFace);
    fill(*p.w.cliffEdge, -5, -2, 5, 1, &assets().CliffLowerEdge);
    // Counts the flag's rising and falling edges. A flicker where the two layers meet in row 1
    // would give a second start and stop, even if the flag looked right before and after.
    int starts = 0, stops = 0;
    bool was = false;
    for (int i = 0; i < 600; ++i) {
        p.host.frame();
        const bool on = p.w.cliffScript->isOnCliffTilemap;
        starts += on && !was;
        stops += !on && was;
        if (on) {
            EXPECT_FLOAT_EQ(p.w.body->gravityScale(), 5) << "frame " << i << " y " << p.avatarAt().y;
        }
        was = on;
        // Nothing below the edge tiles stops the fall, so the loop ends once the avatar is clear
        // of their lowest row, -2.
        if (p.avatarAt().y < -4) break;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_FLOAT_EQ(p.w.body->gravityScale(), 0);
}

TEST(Terrain, OnlyTheAvatarFeelsTheTerrain) {
    // The avatar is parked far from every painted cell, so a terrain flag that turns on can only
    // have come from the crate.
    PlayHost p(at(30.5f, 30.5f));
    engine::SceneObject& crate = p.host.scene().createObject("Crate");
    crate.setPosition({0.5f, 3.5f, 0});
    auto& body = crate.addComponent<engine::Body>();
    body.setCircle(0.4f);
    body.setGravityScale(0);
    // Neither the 3 set on entering water nor the 0 set on leaving it, so either change would show
    // at the end.
    body.setLinearDrag(0.5f);
    fill(*p.w.cliffFace, -5, 0, 5, 5, &assets().CliffFace);
    fill(*p.w.liquid, -5, -5, 5, 0, &assets().WaterBase);
    fill(*p.w.ground, -5, -9, 5, -5, &assets().Grass);
    body.setVelocity({0, -6});
    p.host.wait(3);
    // From y 3.5 to below -4 the crate has crossed the cliff rows and gone deep into the water
    // rows.
    EXPECT_LT(crate.position().y, -4);
    EXPECT_FLOAT_EQ(body.gravityScale(), 0);
    EXPECT_FLOAT_EQ(body.linearDrag(), 0.5f);
    EXPECT_FALSE(p.w.cliffScript->isOnCliffTilemap);
    EXPECT_FALSE(p.w.waterScript->isOnWaterTilemap);
    EXPECT_FALSE(p.w.groundScript->isOnBaseTilemap);
    EXPECT_FALSE(p.w.pan->hasCrossedBoundary);
}

}  // namespace
