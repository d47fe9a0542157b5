// Animated tiles change their picture with game time without rebuilding their chunk, and a
// frame seen before is shown again from the cached picture.
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace render_test {
namespace {

class AnimationTest : public RenderFixture {};

TEST_F(AnimationTest, FramesFollowGameTimeWithoutRebuildingTheChunk) {
    engine::AnimatedTile lava;
    lava.frames = {solidSprite(250, 0, 0), solidSprite(0, 0, 250), solidSprite(0, 250, 0)};
    lava.sprite = lava.frames[0];
    lava.minSpeed = lava.maxSpeed = 2;  // half a second a frame
    loadScene(8, 8, 15);
    engine::CellLayer& liquid = addLayer("Liquid", 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) liquid.set({x, y, 0}, &lava);

    struct Step {
        double waitSeconds;  // game time passed before the frame
        int r, g, b;
        int picturesDrawn;
    };
    const Step steps[] = {
        {0.0, 250, 0, 0, 1},  // first sight: the chunk is drawn once for frame 0
        {0.2, 250, 0, 0, 0},  // same frame: nothing is drawn again
        {0.4, 0, 0, 250, 1},  // t = 0.6: frame 1
        {0.5, 0, 250, 0, 1},  // t = 1.1: frame 2
        {0.5, 250, 0, 0, 0},  // t = 1.6: back to frame 0, from the cache
    };
    bool first = true;
    for (const Step& s : steps) {
        if (s.waitSeconds > 0) host.wait(s.waitSeconds);
        draw();
        const SDL_Color c = pixel(270, 480);
        EXPECT_TRUE(near(c, s.r, s.g, s.b))
            << "t=" << host.rt().time.time() << " got " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(renderer->chunks().stats().picturesDrawn, s.picturesDrawn) << "t=" << host.rt().time.time();
        EXPECT_EQ(renderer->chunks().stats().batchesBuilt, first ? 1 : 0);
        first = false;
    }
}

TEST_F(AnimationTest, PausedGameTimeHoldsTheFrame) {
    engine::AnimatedTile flame;
    flame.frames = {solidSprite(200, 100, 0), solidSprite(20, 20, 200)};
    flame.minSpeed = flame.maxSpeed = 4;
    loadScene(0.5f, 0.5f, 2);
    addLayer("Collider", 5).set({0, 0, 0}, &flame);
    host.rt().time.setTimeScale(0);
    host.wait(1.3);
    draw();
    EXPECT_TRUE(near(pixel(270, 480), 200, 100, 0)) << "game time stands still in the pause menu";
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

class ZoomedOutTest : public RenderFixture {};

TEST_F(ZoomedOutTest, FarAwayTilesShowTheirAverageColourNotStrayPixels) {
    // A fine red and blue checkerboard reads as purple from far away.
    engine::Image checker(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            checker.at(x, y) = (x + y) % 2 ? engine::packRgba(255, 0, 0) : engine::packRgba(0, 0, 255);
    engine::PlainTile tile;
    tile.sprite = engine::SpriteAtlas::shared().add(checker, "test checker");
    loadScene(0, 0, 120);  // 4 pixels a cell
    engine::CellLayer& ground = addLayer("Ground", 0);
    for (int y = -20; y < 20; ++y)
        for (int x = -20; x < 20; ++x) ground.set({x, y, 0}, &tile);
    draw();
    for (auto [x, y] : {std::pair{270, 480}, {250, 470}, {291, 503}})
        EXPECT_TRUE(near(pixel(x, y), 128, 0, 128, 12)) << x << ", " << y;

    camera().orthographicSize = 15;  // 32 pixels a cell: the picture itself, pixel for pixel
    draw();
    const SDL_Color c = pixel(270, 480);
    EXPECT_TRUE(near(c, 255, 0, 0) || near(c, 0, 0, 255));
}

}  // namespace
}  // namespace render_test
