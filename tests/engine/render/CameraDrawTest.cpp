// Cameras draw into their own viewports in depth order; sprites stand on their objects,
// tinted, higher orders on top.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SpriteView.h"

namespace render_test {
namespace {

// Draws small scenes on the fixture's 540 x 960 surface and reads single pixels back to tell which
// camera or sprite painted them. Red and blue tiles mark places in the world, so a pixel's colour
// names the camera that drew it. A scene must be loaded before layers, cameras or sprites are
// added, and a change to any of them shows only after the next draw().
class CameraDrawTest : public RenderFixture {
protected:
    engine::PlainTile red, blue;
    void SetUp() override {
        RenderFixture::SetUp();
        red.sprite = solidSprite(230, 20, 20);
        blue.sprite = solidSprite(20, 20, 230);
    }
};

TEST_F(CameraDrawTest, ASplitScreenShowsEachPlayersCameraInItsHalf) {
    loadScene(0, 0, 5);
    engine::CellLayer& ground = addLayer("Ground", 0);
    for (int x = -5; x < 5; ++x)
        for (int y = -5; y < 5; ++y) ground.set({x, y, 0}, &red);
    for (int x = 95; x < 105; ++x)
        for (int y = -5; y < 5; ++y) ground.set({x, y, 0}, &blue);
    camera().viewport = {0, 0, 1, 0.5f};  // player 1: bottom half, over the red field
    engine::SceneObject& o = host.scene().createObject("P2 Camera");
    o.setPosition({100, 0, -10});
    auto& p2 = o.addComponent<engine::Camera>();
    p2.viewport = {0, 0.5f, 1, 0.5f};  // player 2: top half, over the blue field
    p2.orthographicSize = 5;
    draw();
    EXPECT_TRUE(near(pixel(270, 240), 230, 20, 20));
    EXPECT_TRUE(near(pixel(270, 720), 20, 20, 230));
    EXPECT_TRUE(near(pixel(270, 479), 230, 20, 20)) << "each camera stays inside its half";
    EXPECT_TRUE(near(pixel(270, 480), 20, 20, 230));
}

TEST_F(CameraDrawTest, DeeperCamerasDrawLaterAndHiddenCamerasNotAtAll) {
    loadScene(0, 0, 5);
    engine::CellLayer& ground = addLayer("Ground", 0);
    ground.set({0, 0, 0}, &red);
    ground.set({50, 0, 0}, &blue);
    engine::SceneObject& o = host.scene().createObject("Overlay Camera");
    o.setPosition({50, 0, -10});
    auto& over = o.addComponent<engine::Camera>();
    over.orthographicSize = 5;
    over.viewport = {0.4f, 0.4f, 0.2f, 0.2f};
    over.depth = 1;
    camera().depth = 0;
    // (279, 489) lies inside cell (0, 0) for the main camera and inside cell (50, 0) for the
    // small overlay camera.
    draw();
    EXPECT_TRUE(near(pixel(279, 489), 20, 20, 230)) << "the deeper camera's picture is on top";
    over.depth = -1;
    draw();
    EXPECT_TRUE(near(pixel(279, 489), 230, 20, 20));
    over.depth = 1;
    o.setActive(false);
    draw();
    EXPECT_TRUE(near(pixel(279, 489), 230, 20, 20));
}

TEST_F(CameraDrawTest, SpritesStandOnTheirObjectsTintedAndOrdered) {
    loadScene(0, 0, 5);  // 96 pixels a world unit
    addLayer("Ground", 0).set({0, 0, 0}, &red);
    auto addSprite = [&](const char* name, engine::Vec3 at, engine::Color tint, int order) -> engine::SpriteView& {
        engine::SceneObject& o = host.scene().createObject(name);
        o.setPosition(at);
        auto& s = o.addComponent<engine::SpriteView>();
        // White, so the tint alone decides the colour read back.
        s.sprite = solidSprite(255, 255, 255);
        s.color = tint;
        s.order = order;
        return s;
    };
    // Created first yet expected on top, so creation order cannot pass for sort order. It covers x
    // 270..366, the other about 299..395: pixel 318 lies in both, 378 only in the second.
    engine::SpriteView& top = addSprite("P1 Avatar", {0.5f, 0.5f, 0}, {0, 1, 0, 1}, 2);
    addSprite("P2 Avatar", {0.8f, 0.5f, 0}, {1, 1, 0, 1}, 1);
    draw();
    EXPECT_TRUE(near(pixel(270 + 48, 480 + 48), 0, 255, 0)) << "the higher order covers the other";
    EXPECT_TRUE(near(pixel(270 + 48 + 60, 480 + 48), 255, 255, 0));
    EXPECT_TRUE(near(pixel(270 + 48, 480 + 48 + 60), 0, 0, 0)) << "a sprite is its size, one unit";
    top.setEnabled(false);
    draw();
    EXPECT_TRUE(near(pixel(270 + 48, 480 + 48), 255, 255, 0));
}

TEST_F(CameraDrawTest, AMovedLayerIsDrawnAwayFromItsCellsOverTheOthers) {
    loadScene(0, 0, 5);  // 96 pixels a world unit, cell (0, 0) from (270, 480) up and right
    engine::CellLayer& ground = addLayer("Ground", 0);
    for (int x = -5; x < 5; ++x)
        for (int y = -6; y < 6; ++y) ground.set({x, y, 0}, &red);
    // Its one cell lies far out of view; only the shift brings it in, under a lower sort order.
    engine::CellLayer& carried = addLayer("Carried", -1);
    carried.set({100, 0, 0}, &blue);
    carried.drawShift = {-100, 0, 0};
    draw();
    EXPECT_TRUE(near(pixel(318, 528), 20, 20, 230)) << "cell (100, 0) shown at (0, 0)";
    EXPECT_TRUE(near(pixel(414, 528), 230, 20, 20)) << "the ground beside it is still drawn";
    carried.drawShift = {-99, 0, 0};
    draw();
    EXPECT_TRUE(near(pixel(318, 528), 230, 20, 20)) << "moved on: the ground shows again";
    EXPECT_TRUE(near(pixel(414, 528), 20, 20, 230));
    carried.drawShift = {};
    draw();
    EXPECT_TRUE(near(pixel(318, 528), 230, 20, 20)) << "unmoved it is drawn at its cell, out of view";
    EXPECT_TRUE(near(pixel(414, 528), 230, 20, 20));
}

}  // namespace
}  // namespace render_test
