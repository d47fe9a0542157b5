// Headless screenshots: a PNG of the screen's size showing the scene, and a path that cannot
// be written reported without ending the run.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Sky.h"
#include "engine/render/SpriteView.h"

namespace render_test {
namespace {

// Scenes are drawn by two routes here: the host's screenshot call, which SetUp points at
// writeOffscreenScreenshot, and the fixture's draw, which paints its memory surface. The PNG tests
// check the file or the logged error, while the sky test compares two paintings of the surface.
// The tiles are members because layers are given their addresses and must find them alive when the
// scene is drawn.
class ScreenshotTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        host.backend().setScreenshotFn(engine::writeOffscreenScreenshot);
        tile.sprite = solidSprite(30, 140, 230);
        // White lets the view's colour come through unchanged when multiplied: 255 times 0.2 gives
        // the 51 expected below.
        avatar.sprite = solidSprite(255, 255, 255);
    }
    std::string tempPng(const char* name) { return (std::filesystem::path(host.dataDir()) / name).string(); }

    engine::PlainTile tile;
    engine::PlainTile avatar;
};

TEST_F(ScreenshotTest, WritesAPngOfTheScreenSizeShowingTheScene) {
    // A size of 15 shows 30 units over 960 pixels, 32 pixels each, so about 8.4 units fit either
    // side of the centre and the 40 by 40 cells cover the whole screen.
    loadScene(0, 0, 15, [&](engine::Scene& s) {
        auto& layer = s.createObject("Ground").addComponent<engine::CellLayer>();
        for (int y = -20; y < 20; ++y)
            for (int x = -20; x < 20; ++x) layer.set({x, y, 0}, &tile);
        engine::SceneObject& a = s.createObject("Avatar");
        auto& sr = a.addComponent<engine::SpriteView>();
        sr.sprite = avatar.sprite;
        sr.color = {1, 0.2f, 0.2f, 1};  // a player's colour tints the white figure
        a.setPosition({5, 5, 0});
    });
    host.frame();
    const std::string path = tempPng("shot.png");
    ASSERT_TRUE(host.backend().screenshot(&host.scene(), host.rt(), path));

    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, width);
    EXPECT_EQ(png->h, height);
    // IMG_Load chooses the format itself; RGBA32 fixes the byte order as red, green, blue, alpha
    // on every platform, which the reads through p rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int yUp) {
        // Rows are stored from the top, so yUp 10 is row 949; stepping by pitch allows for padding
        // at a row's end.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + (height - 1 - yUp) * rgba->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(10, 10), 30, 140, 230)) << "the tile layer fills the screen";
    // The avatar stands centred on (5, 5): 5 cells of 32 pixels right of and above the centre.
    EXPECT_TRUE(near(at(270 + 160, 480 + 160), 255, 51, 51)) << "the tinted avatar";
    // The colour checks above are EXPECTs, which carry on after a failure, so both surfaces are
    // still freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST_F(ScreenshotTest, AnUnwritablePathIsReportedAndTheRunGoesOn) {
    loadScene(0, 0, 15);
    host.frame();
    const std::string path = "/nonexistent-tilegarden-dir/shot.png";
    EXPECT_FALSE(host.backend().screenshot(&host.scene(), host.rt(), path));
    bool reported = false;
    // Matching at position 0 ties down the start of the message and leaves the reason after the
    // colon open.
    for (const std::string& line : host.log().texts(engine::LogLevel::Error))
        reported = reported || line.rfind("screenshot " + path + " not written: ", 0) == 0;
    EXPECT_TRUE(reported);
    host.frame();  // the game carries on
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ScreenshotTest, TheSkyTurnsWithItsRotation) {
    // No fill is passed, so the scene holds no tiles that could hide the sky.
    loadScene(0, 0, 15);
    engine::Sky& sky = host.scene().service<engine::Sky>();
    EXPECT_EQ(sky.getFloat("_Rotation"), 0.0f);
    draw();
    // The pixels are copied because the next draw paints over the same surface. Reading them in
    // one run needs rows without padding, which holds at 4 bytes per pixel.
    std::vector<Uint32> before(static_cast<Uint32*>(surface->pixels),
                               static_cast<Uint32*>(surface->pixels) + width * height);
    sky.setFloat("_Rotation", 90);
    EXPECT_EQ(sky.getFloat("_Rotation"), 90.0f);
    draw();
    int changed = 0;
    for (int i = 0; i < width * height; ++i)
        changed += static_cast<Uint32*>(surface->pixels)[i] != before[static_cast<std::size_t>(i)];
    EXPECT_GT(changed, width * height / 10) << "a quarter turn moves the stars and clouds";
}

}  // namespace
}  // namespace render_test
