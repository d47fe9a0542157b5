// Setting text into a box: wrapping, shrinking to fit, and "..." for what still does not, on
// a measure of one pixel per byte per unit of size (so widths are easy to reckon), then the
// real fonts' fallback for characters the main face lacks.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::layoutText;
using engine::TextFit;
using engine::TextLines;

// Each byte is `size` / 2 pixels wide.
float halfSizePerByte(std::string_view s, float size) { return 0.5f * size * static_cast<float>(s.size()); }

TextLines lay(std::string_view text, float w, float h, float size, TextFit fit = {}) {
    return layoutText(text, w, h, size, fit, halfSizePerByte);
}

TEST(TextLayout, WrapsAtSpacesAndKeepsLineBreaks) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 1000, true, {"one two three"}},
        {"one two three", 50, true, {"one two", "three"}},
        {"first\nsecond", 1000, true, {"first", "second"}},
        {"first\nsecond", 1000, false, {"first", "second"}},
        {"", 100, true, {""}},
        // A word longer than a line is broken where the line is full.
        {"WWWWWWWWWWWW", 50, true, {"WWWWWWWWWW", "WW"}},
        {"a WWWWWWWWWWWWWWWWWWWWWWWW b", 50, true, {"a", "WWWWWWWWWW", "WWWWWWWWWW", "WWWW b"}},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 25, true, {"\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextFit fit;
        fit.wrap = c.wrap;
        const TextLines laid = lay(c.text, c.width, 1000, 10, fit);
        EXPECT_EQ(laid.lines, c.lines);
        EXPECT_TRUE(laid.fits);
        EXPECT_FLOAT_EQ(laid.size, 10);
    }
}

TEST(TextLayout, ATextTooBigShrinksThenIsShortenedWithDots) {
    TextFit shrink;
    shrink.minScale = 0.5f;
    // Two lines of 10 in a box 16 high: shrinks until both fit.
    TextLines laid = lay("Saving failed!\nTry again", 200, 16, 10, shrink);
    EXPECT_TRUE(laid.fits);
    EXPECT_FALSE(laid.shortened);
    EXPECT_LE(laid.size * 2, 16.5f);
    EXPECT_GE(laid.size, 7.5f) << "no smaller than it needs";

    // A long name without spaces on one line keeps its start and ends in "...".
    TextFit keep;
    keep.wrap = false;
    laid = lay("Averyveryverylongnamewithoutspaces", 60, 10, 10, keep);
    ASSERT_EQ(laid.lines.size(), 1u);
    EXPECT_EQ(laid.lines[0], "Averyvery...");
    EXPECT_TRUE(laid.shortened);
    EXPECT_TRUE(laid.fits);

    // A description with more lines than the box holds: the last one shown ends in "...".
    laid = lay("one two three four five six", 40, 20, 10);
    EXPECT_EQ(laid.lines, (std::vector<std::string>{"one two", "three..."}));

    // A character is never cut in half: 水 takes three bytes.
    laid = lay("\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4\xE6\xB0\xB4", 45, 10, 10, keep);
    EXPECT_EQ(laid.lines[0], "\xE6\xB0\xB4\xE6\xB0\xB4...");

    // Without "..." the text is left for the box's edge to cut.
    TextFit cut = keep;
    cut.ellipsis = false;
    laid = lay("Averyveryverylongname", 60, 10, 10, cut);
    EXPECT_EQ(laid.lines[0], "Averyveryverylongname");
    EXPECT_FALSE(laid.fits);
}

// The names players give their levels may be in any script: a character DejaVu lacks comes
// from the fallback chain, and draws as itself, not as an empty box.
TEST(FontFallback, ACjkNameDrawsWithTheFallbackFaceNotAsBoxes) {
    engine::FontCache fonts(nullptr);
    const engine::FontFiles files = engine::gameFontFiles();
    const char32_t flower = U'\u82B1';  // 花
    EXPECT_EQ(fonts.faceFileFor(U'G', false), files.regular);
    EXPECT_EQ(fonts.faceFileFor(flower, false), files.fallbacks[0]);
    EXPECT_EQ(fonts.faceFileFor(flower, true), files.fallbacks[0]) << "bold text falls back too";
    EXPECT_EQ(fonts.faceFileFor(U'\U0001F331', false), files.fallbacks[1]) << "a seedling emoji";

    // Boxes would look all alike: two different characters draw differently.
    auto pixels = [&](const char* text) {
        SDL_Surface* s = fonts.renderLine(text, 40, false);
        EXPECT_NE(s, nullptr) << text;
        std::vector<std::uint8_t> alpha;
        if (!s) return alpha;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                alpha.push_back(static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] >> 24);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return alpha;
    };
    const std::string a = "Farm \xE8\x8A\xB1\xE5\x9B\xAD", b = "Farm \xE5\x9B\xAD\xE8\x8A\xB1";  // 花园 / 园花
    const std::vector<std::uint8_t> pa = pixels(a.c_str()), pb = pixels(b.c_str());
    ASSERT_EQ(pa.size(), pb.size());
    EXPECT_NE(pa, pb);
    EXPECT_GT(fonts.measure(a, 40, false).x, fonts.measure("Farm ", 40, false).x + 40) << "two wide characters";
}

}  // namespace
