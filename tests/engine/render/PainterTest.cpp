// The UI's painter on the software renderer: rectangles and sprites in screen pixels with
// the bottom-left origin, text that fits its box, clipping, and a missing font reported.
#include <gtest/gtest.h>

#include <limits>

#include "RenderFixture.h"
#include "engine/render/FontCache.h"
#include "engine/render/SdlPainter.h"

namespace render_test {
namespace {

// Paints straight onto the fixture's surface, without a scene, and reads the pixels back. SetUp()
// clears the surface to black, so anything lit was put there by the painter. The tests draw
// through a short-lived painter, flush the renderer and only then read pixels; the device outlives
// the painters and keeps what the font and sprite tests rely on from one to the next.
class PainterTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }
    // Pixels inside the rectangle (screen pixels, bottom-left origin) that are not black.
    int litPixels(engine::Rect r) const {
        int n = 0;
        // The right and top edges are left out, so neighbouring rectangles share no pixels.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                const SDL_Color c = pixel(x, y);
                // The three channels together must pass 30, so a nearly black pixel such as (10,
                // 10, 10) does not count.
                n += c.r + c.g + c.b > 30;
            }
        return n;
    }
};

TEST_F(PainterTest, RectanglesAndSpritesLandWhereTheUiPutsThem) {
    {
        engine::SdlPainter p(*device, height);
        p.fillRect({10, 20, 30, 40}, {1, 0, 0, 1});
        p.sprite(solidSprite(0, 0, 255), {100, 900, 20, 20}, {1, 1, 1, 1});
        p.outlineRect({200, 200, 50, 50}, {0, 1, 0, 1}, 3);
    }
    // SDL may queue drawing commands; until they are flushed the surface need not hold them.
    SDL_RenderFlush(sdl);
    EXPECT_TRUE(near(pixel(10, 20), 255, 0, 0));
    // The last pixel inside: x runs 10..39 and y 20..59. The checks beyond the edges leave one
    // pixel of slack.
    EXPECT_TRUE(near(pixel(39, 59), 255, 0, 0));
    EXPECT_TRUE(near(pixel(41, 20), 0, 0, 0)) << "nothing right of the rectangle";
    EXPECT_TRUE(near(pixel(10, 61), 0, 0, 0)) << "nothing above it";
    EXPECT_TRUE(near(pixel(110, 910), 0, 0, 255));
    EXPECT_TRUE(near(pixel(201, 225), 0, 255, 0));
    EXPECT_TRUE(near(pixel(225, 225), 0, 0, 0)) << "an outline leaves the inside alone";
}

TEST_F(PainterTest, TextIsDrawnInsideItsBoxAndClipped) {
    const engine::Rect box{50, 400, 300, 60};
    {
        engine::SdlPainter p(*device, height);
        engine::TextStyle style;
        style.size = 40;
        style.color = {1, 1, 1, 1};
        // Without wrapping the long line has to run past the box's right edge at x 350, which
        // gives the clipping something to cut.
        style.wrap = false;
        p.text("Tile Garden is a long line of text", box, style);
    }
    SDL_RenderFlush(sdl);
    EXPECT_GT(litPixels(box), 300);
    EXPECT_EQ(litPixels({0, 0, 540, 399}), 0) << "below the box";
    EXPECT_EQ(litPixels({351, 400, 189, 60}), 0) << "clipped at the box's right edge";
}

// Lines are kept as pictures in the colour they are shown in: the same words in another
// colour, or faded, are drawn in that colour, not in the one they were first drawn in.
TEST_F(PainterTest, TheSameTextKeepsEachColourItIsDrawnIn) {
    struct Case {
        engine::Rect box;
        engine::Color colour;
        int r, g, b;
    };
    const Case cases[] = {{{20, 800, 500, 60}, {1, 0, 0, 1}, 255, 0, 0},
                          {{20, 600, 500, 60}, {0, 0, 1, 1}, 0, 0, 255},
                          {{20, 400, 500, 60}, {0, 1, 0, 0.5f}, 0, 128, 0}};
    for (int frame = 0; frame < 2; ++frame) {
        {
            engine::SdlPainter p(*device, height);
            engine::TextStyle style;
            style.size = 48;
            style.wrap = false;
            style.bold = true;
            for (const Case& c : cases) {
                style.color = c.colour;
                p.text("MMMM", c.box, style);
            }
        }
        SDL_RenderFlush(sdl);
        for (const Case& c : cases) {
            // The most covered pixel of the box shows the colour whole (on black).
            SDL_Color best{0, 0, 0, 255};
            for (int y = static_cast<int>(c.box.y); y < static_cast<int>(c.box.y + c.box.h); ++y)
                for (int x = static_cast<int>(c.box.x); x < static_cast<int>(c.box.x + c.box.w); ++x) {
                    const SDL_Color px = pixel(x, y);
                    if (px.r + px.g + px.b > best.r + best.g + best.b) best = px;
                }
            EXPECT_TRUE(near(best, c.r, c.g, c.b, 12))
                << "frame " << frame << ": wanted " << c.r << "," << c.g << "," << c.b << ", drawn " << int(best.r)
                << "," << int(best.g) << "," << int(best.b);
        }
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }
}

TEST_F(PainterTest, TextIsRenderedAtTheSizeShown) {
    engine::SdlPainter p(*device, height);
    const engine::Vec2 small = p.measureText("Garden", 20), big = p.measureText("Garden", 80);
    // 80 / 20 gives a ratio of 4; the tolerance allows for glyph widths that do not grow exactly
    // with the size.
    EXPECT_NEAR(big.x / small.x, 4.0, 0.4) << "rendered at the size shown, not scaled";
    EXPECT_NEAR(big.y, 80, 12);
}

TEST_F(PainterTest, AMissingFontIsReportedWithThePathLookedFor) {
    device->setFontFiles({"/nonexistent/fonts/Regular.ttf", "/nonexistent/fonts/Bold.ttf", {}});
    {
        engine::SdlPainter p(*device, height);
        engine::TextStyle style;
        style.color = {1, 1, 1, 1};
        p.text("hello", {0, 0, 540, 960}, style);
        // The second call fails the same way and shows that the error is not logged again.
        p.text("again", {0, 0, 540, 960}, style);
    }
    SDL_RenderFlush(sdl);
    EXPECT_EQ(litPixels({0, 0, 540, 960}), 0);
    int reports = 0;
    // Finding the text at position 0 is a prefix test, so the line may go on after the path.
    for (const std::string& line : host.log().texts(engine::LogLevel::Error))
        reports += line.rfind("font not found: /nonexistent/fonts/Regular.ttf", 0) == 0;
    EXPECT_EQ(reports, 1) << "reported once, not every frame";
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// A picture replaced in place (a level's look in the menu) is drawn anew by a device that had
// already uploaded the old one, also when drawn small through its smoothed copy.
TEST_F(PainterTest, AReplacedSpriteIsDrawnWithItsNewPicture) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::shared();
    const engine::SpriteId id = solidSprite(255, 0, 0, 64);
    // Made from the red picture before the replacement, so it turns blue only if replacing the
    // original also renews its smaller copy.
    const engine::SpriteId small = atlas.reduced(id, 8);
    auto drawBoth = [&] {
        engine::SdlPainter p(*device, height);
        p.sprite(id, {100, 100, 64, 64}, {1, 1, 1, 1});
        p.sprite(small, {300, 100, 8, 8}, {1, 1, 1, 1});
    };
    // Draws the old pictures first, so that the device already holds them when they are replaced.
    drawBoth();
    SDL_RenderFlush(sdl);
    ASSERT_TRUE(near(pixel(130, 130), 255, 0, 0));
    ASSERT_TRUE(near(pixel(304, 104), 255, 0, 0));

    const int before = atlas.count();
    EXPECT_TRUE(atlas.replace(id, engine::Image(64, 64, engine::packRgba(0, 0, 255))));
    // Comes after the accepted replacement, so the blue pixels below also show that a refused
    // picture changes nothing.
    EXPECT_FALSE(atlas.replace(id, engine::Image(32, 32))) << "a picture of another size is refused";
    EXPECT_EQ(atlas.count(), before) << "no new room on the atlas";
    drawBoth();
    SDL_RenderFlush(sdl);
    EXPECT_TRUE(near(pixel(130, 130), 0, 0, 255));
    EXPECT_TRUE(near(pixel(304, 104), 0, 0, 255));
}

}  // namespace
}  // namespace render_test
