/*
 * Implements the pixel surface that the tile pictures are drawn on. Shapes work out which pixels
 * they cover and hand each one to px, which clips and blends, so they may run over the edges
 * freely. Pixels are stored row by row with plain, not premultiplied, colour, and start out
 * transparent. Speckles and grain take their randomness from a hash of seed and position, so the
 * same calls give the same picture. Finished canvases are packed into an engine image.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
int clamp255(float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f)); }
}  // namespace

// At t = 0 this is `a`, at t = 1 it is `b`, alpha included. Values of t outside that range
// extrapolate until a channel reaches 0 or 255.
Rgb mix(Rgb a, Rgb b, float t) {
    return {clamp255(a.r + (b.r - a.r) * t), clamp255(a.g + (b.g - a.g) * t), clamp255(a.b + (b.b - a.b) * t),
            clamp255(a.a + (b.a - a.a) * t)};
}

Rgb shade(Rgb c, float f) { return {clamp255(c.r * f), clamp255(c.g * f), clamp255(c.b * f), c.a}; }

std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Coordinates are made unsigned before multiplying, so negative ones and overflow wrap
// predictably. Only 24 bits of the hash are kept because a float holds those exactly; the result
// therefore cannot round up to 1.
float noise01(std::uint32_t seed, int x, int y) {
    const std::uint32_t h = hash32(seed * 0x9E3779B9U ^ hash32(static_cast<std::uint32_t>(x) * 73856093U ^
                                                               static_cast<std::uint32_t>(y) * 19349663U));
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w) * h, Rgb{0, 0, 0, 0}) {}

void Canvas::fill(Rgb c) { std::fill(pixels_.begin(), pixels_.end(), c); }

Rgb Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * w_ + x];
}

void Canvas::set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    pixels_[static_cast<std::size_t>(y) * w_ + x] = c;
}

void Canvas::px(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a <= 0) return;
    Rgb& d = pixels_[static_cast<std::size_t>(y) * w_ + x];
    // An opaque colour, or any colour on an empty pixel, is stored as it is; there is nothing to
    // blend with.
    if (c.a >= 255 || d.a == 0) {
        d = c.a >= 255 ? c : Rgb{c.r, c.g, c.b, c.a};
        return;
    }
    const float a = c.a / 255.0f;
    // Half-transparent paint over a half-transparent pixel gives 0.5 + 0.5 * 0.5 = 0.75. The
    // channels are divided by this to return to plain colour; it is above zero because c.a is.
    const float outA = a + d.a / 255.0f * (1 - a);
    auto ch = [&](int s, int t) { return clamp255((s * a + t * (d.a / 255.0f) * (1 - a)) / outA); };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), clamp255(outA * 255)};
}

void Canvas::rect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) px(i, j, c);
}

void Canvas::frame(int x, int y, int w, int h, Rgb c) {
    rect(x, y, w, 1, c);
    rect(x, y + h - 1, w, 1, c);
    rect(x, y, 1, h, c);
    rect(x + w - 1, y, 1, h, c);
}

void Canvas::disc(float cx, float cy, float r, Rgb c) { ellipse(cx, cy, r, r, c); }

void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgb c) {
    // The box is a pixel wider on each side because the casts cut off fractions. The test at the
    // pixel's centre decides what is painted.
    for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
        for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) px(x, y, c);
        }
}

// `r` is the outer radius and the thickness grows inwards, so a thickness of `r` or more fills the
// whole disc.
void Canvas::ring(float cx, float cy, float r, float t, Rgb c) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= r && d >= r - t) px(x, y, c);
        }
}

void Canvas::line(float x0, float y0, float x1, float y1, Rgb c, float t) {
    // Stamp a square brush along the line, each pixel once, so see-through colours do not
    // pile up where the stamps overlap.
    std::vector<bool> hit(pixels_.size(), false);
    const float len = std::max(1.0f, std::hypot(x1 - x0, y1 - y0));
    // About two stamps per pixel of length, so the line has no gaps. The length is at least 1, so
    // a line whose ends coincide still leaves one stamp.
    const int steps = static_cast<int>(len * 2) + 1;
    // Brush offsets: thickness 1 gives 0..0, 2 gives -1..0 and 3 gives -1..1.
    const int lo = -static_cast<int>(t / 2), hi = lo + std::max(1, static_cast<int>(t)) - 1;
    for (int i = 0; i <= steps; ++i) {
        const float s = static_cast<float>(i) / steps;
        const int cx = static_cast<int>(std::floor(x0 + (x1 - x0) * s));
        const int cy = static_cast<int>(std::floor(y0 + (y1 - y0) * s));
        for (int dy = lo; dy <= hi; ++dy)
            for (int dx = lo; dx <= hi; ++dx) {
                const int x = cx + dx, y = cy + dy;
                // This must come before the index is formed, as `hit` has entries only for pixels
                // on the canvas.
                if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                const std::size_t k = static_cast<std::size_t>(y) * w_ + x;
                if (hit[k]) continue;
                hit[k] = true;
                px(x, y, c);
            }
    }
}

void Canvas::pixelMap(int x, int y, const std::vector<std::string_view>& rows, std::string_view keys,
                      const std::vector<Rgb>& palette) {
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t i = 0; i < rows[j].size(); ++i) {
            const std::size_t k = keys.find(rows[j][i]);
            // Characters not found in `keys`, or found beyond the end of the palette, draw
            // nothing.
            if (k != std::string_view::npos && k < palette.size())
                px(x + static_cast<int>(i), y + static_cast<int>(j), palette[k]);
        }
}

void Canvas::speckle(std::uint32_t seed, float density, Rgb c, int x, int y, int w, int h) {
    // A negative size stands for the full canvas width or height; with an offset start, the part
    // past the edge is clipped by px.
    if (w < 0) w = w_;
    if (h < 0) h = h_;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (noise01(seed, i, j) < density) px(i, j, c);
}

void Canvas::grain(std::uint32_t seed, float amount) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Rgb& p = pixels_[static_cast<std::size_t>(y) * w_ + x];
            if (p.a == 0) continue;
            // An amount of 0.18 gives factors from 0.91 up to just under 1.09.
            const float f = 1 + amount * (noise01(seed, x, y) - 0.5f);
            p = shade(p, f);
        }
}

void Canvas::dropShadow(int dx, int dy, int alpha) {
    std::vector<Rgb> src = pixels_;
    std::vector<Rgb> out(pixels_.size(), Rgb{0, 0, 0, 0});
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const int sx = x - dx, sy = y - dy;
            if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
            // Pixels of alpha 128 or less cast nothing, so faint paint leaves no shadow.
            if (src[static_cast<std::size_t>(sy) * w_ + sx].a > 128)
                out[static_cast<std::size_t>(y) * w_ + x] = Rgb{10, 10, 20, alpha};
        }
    pixels_ = out;
    // The saved picture is blended back over the shadow, which thus shows only beside it or
    // through its see-through pixels.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) px(x, y, src[static_cast<std::size_t>(y) * w_ + x]);
}

void Canvas::blit(const Canvas& picture, int x, int y) {
    for (int j = 0; j < picture.height(); ++j)
        for (int i = 0; i < picture.width(); ++i) px(x + i, y + j, picture.get(i, j));
}

engine::Image Canvas::image() const {
    engine::Image img(w_, h_);
    // Copies by flat index, which relies on the image using the same row-by-row order.
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgb& p = pixels_[i];
        img.pixels[i] = engine::packRgba(p.r, p.g, p.b, p.a);
    }
    return img;
}

}  // namespace art
