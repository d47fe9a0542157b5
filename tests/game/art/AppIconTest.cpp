// The desktop icon: drawn by the game's art at every size a desktop asks for, sharp where the
// size allows, and the same picture in its scalable form.
#include <gtest/gtest.h>

#include <regex>

#include "art/AppIcon.h"

namespace {

// Pixels are packed 32-bit values with alpha in the top byte, so shifting right by 24 leaves 0 for
// clear and 255 for solid.
int alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
// The shift binds tighter than the mask, so the wanted byte is moved down first and then cut out.
// Shifts 0, 8 and 16 reach the three colour bytes.
int channel(std::uint32_t p, int shift) { return static_cast<int>(p >> shift & 255); }

TEST(AppIcon, EverySizeIsARoundedSquareAndWholeMultiplesStaySharp) {
    const engine::Image base = art::appIcon(art::appIconBaseSize);
    for (int size : {48, 64, 128, 256, 512}) {
        const engine::Image icon = art::appIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_EQ(alpha(icon.at(0, 0)), 0) << size << ": the corners are cut round";
        EXPECT_EQ(alpha(icon.at(size - 1, size - 1)), 0) << size;
        EXPECT_EQ(alpha(icon.at(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(alpha(icon.at(size / 2, 0)), 255) << size << ": the square reaches its edges";
        // Sizes that are no whole multiple of the base have blended pixels, so the block
        // comparison below holds for multiples alone. With a base of 64, size 48 stops here and
        // 256 goes on with f = 4.
        if (size % art::appIconBaseSize) continue;
        const int f = size / art::appIconBaseSize;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(icon.at(x, y), base.at(x / f, y / f)) << size << " at " << x << "," << y;
    }
}

TEST(AppIcon, ASmallerSizeKeepsThePicturesColours) {
    // Averaged down, not picked from: the mean colour of the small icon is the big one's.
    auto mean = [](const engine::Image& im, int shift) {
        double sum = 0, weight = 0;
        // Each colour is weighted by its alpha, so clear corners add nothing and half-clear edge
        // pixels count by half. Without the weight, the different share of edge pixels at each
        // size would shift the mean.
        for (std::uint32_t p : im.pixels) sum += channel(p, shift) * alpha(p), weight += alpha(p);
        return sum / weight;
    };
    const engine::Image big = art::appIcon(64), small = art::appIcon(48);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(mean(small, shift), mean(big, shift), 1.5) << shift;
}

TEST(AppIcon, TheSvgDrawsTheSamePixelsAsThePng) {
    const std::string svg = art::appIconSvg();
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // "begins with" check.
    ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 64 64\""), std::string::npos);
    const engine::Image base = art::appIcon(art::appIconBaseSize);
    // Pixels that no path covers keep the value a new image starts with, and the last loop
    // compares them with the base as well.
    engine::Image drawn(base.width, base.height);
    // The rx delimiter is needed because the pattern itself contains a bracket followed by a
    // quote, which would end a plain raw string.
    const std::regex path(R"rx(<path fill="#([0-9a-f]{6})"(?: fill-opacity="([0-9.]+)")? d="([^"]*)"/>)rx");
    // One run is a rectangle one pixel high: M3 5h4v1h-4z covers pixels 3 to 6 of row 5.
    const std::regex run(R"(M(\d+) (\d+)h(\d+)v1h-(\d+)z)");
    int paths = 0;
    for (auto p = std::sregex_iterator(svg.begin(), svg.end(), path); p != std::sregex_iterator(); ++p, ++paths) {
        const unsigned rgb = std::stoul((*p)[1].str(), nullptr, 16);
        // Opacity is a fraction in the text and a byte in the image: 0.502 * 255 = 128.01 rounds
        // to 128. A path without the attribute is solid.
        const int a = (*p)[2].matched ? static_cast<int>(std::lround(std::stod((*p)[2].str()) * 255)) : 255;
        const std::uint32_t colour = engine::packRgba(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255, a);
        // The regex iterator refers into the string it walks, so the path data needs a named copy
        // that outlives the loop.
        const std::string d = (*p)[3].str();
        for (auto r = std::sregex_iterator(d.begin(), d.end(), run); r != std::sregex_iterator(); ++r) {
            const int x = std::stoi((*r)[1].str()), y = std::stoi((*r)[2].str()), w = std::stoi((*r)[3].str());
            ASSERT_EQ(w, std::stoi((*r)[4].str()));
            for (int i = 0; i < w; ++i) drawn.at(x + i, y) = colour;
        }
    }
    // A pattern that matched nothing would leave the drawing blank; this count tells that case
    // apart from wrong pixels.
    EXPECT_GT(paths, 10);
    for (int y = 0; y < base.height; ++y)
        for (int x = 0; x < base.width; ++x) ASSERT_EQ(drawn.at(x, y), base.at(x, y)) << x << "," << y;
}

}  // namespace
