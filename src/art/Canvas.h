// A small drawing surface for the tile pictures: pixels with (0, 0) at the top-left corner,
// a few shapes, and deterministic noise so every run draws the same art.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace art {

struct Rgb {
    int r = 0, g = 0, b = 0, a = 255;
};

Rgb mix(Rgb a, Rgb b, float t);
Rgb shade(Rgb c, float factor);  // < 1 darker, > 1 lighter
std::uint32_t hash32(std::uint32_t x);
// A value in [0, 1) fixed by the seed and the pixel.
float noise01(std::uint32_t seed, int x, int y);

class Canvas {
public:
    static constexpr int cell = 32;  // pixels of one tile picture a side

    explicit Canvas(int w = cell, int h = cell);
    int width() const { return w_; }
    int height() const { return h_; }

    void fill(Rgb c);
    // Alpha blends `c` over what is there.
    void px(int x, int y, Rgb c);
    Rgb get(int x, int y) const;
    void set(int x, int y, Rgb c);  // replaces, alpha included
    void rect(int x, int y, int w, int h, Rgb c);
    void frame(int x, int y, int w, int h, Rgb c);
    void disc(float cx, float cy, float r, Rgb c);
    void ellipse(float cx, float cy, float rx, float ry, Rgb c);
    void ring(float cx, float cy, float r, float thickness, Rgb c);
    void line(float x0, float y0, float x1, float y1, Rgb c, float thickness = 1);
    // A pixel map: each character of a row picks a colour from `palette` by its index in
    // `keys`; other characters (space, '.') leave the pixel alone. Drawn at (x, y).
    void pixelMap(int x, int y, const std::vector<std::string_view>& rows, std::string_view keys,
                  const std::vector<Rgb>& palette);
    // Scatters `c` over the area with the given density.
    void speckle(std::uint32_t seed, float density, Rgb c, int x = 0, int y = 0, int w = -1, int h = -1);
    // Multiplies each pixel by 1 + amount * (noise - 0.5).
    void grain(std::uint32_t seed, float amount);
    // Draws another picture over this one with its top-left corner at (x, y), blending alpha.
    void blit(const Canvas& picture, int x, int y);
    // A soft shadow under everything drawn so far: covered pixels cast down-right.
    void dropShadow(int dx = 1, int dy = 2, int alpha = 90);

    engine::Image image() const;

private:
    int w_, h_;
    std::vector<Rgb> pixels_;
};

// The side of a tile picture, as every drawing of the art writes it.
inline constexpr int N = Canvas::cell;

}  // namespace art
