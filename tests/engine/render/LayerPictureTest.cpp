// The picture of tile layers from above is each layer's cell pictures laid over what lies
// below, pixel by pixel, whatever shortcuts draw it: the same pixels as that plain definition
// at every size, with tints, see-through and fully covering pictures, many rows drawn at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/render/LayerPicture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/TileAsset.h"

namespace {

// The test has one stack of layers drawn twice, by drawLayerPicture and by plainPicture, and
// accepts only equal sizes and equal pixels. plainPicture takes each picture pixel through unpack,
// tinted (first the tile's tint, then the layer's), over and pack. Colours run from 0 to 255 in
// Rgba but alpha from 0 to 1, so a tint multiplies both alike. The sprites must be in the shared
// atlas before plainPicture looks them up there.
struct Rgba {
    float r, g, b, a;
};
Rgba unpack(std::uint32_t p) {
    return {float(p & 255), float((p >> 8) & 255), float((p >> 16) & 255), float(p >> 24) / 255.0f};
}
std::uint32_t pack(Rgba c) {
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return engine::packRgba(ch(c.r), ch(c.g), ch(c.b), ch(c.a * 255.0f));
}
Rgba tinted(Rgba c, engine::Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }
// Colours are stored unmultiplied by alpha, hence the division by the joint alpha: red 200 at
// alpha 0.5 over an opaque 100 gives 150. Where both are clear that alpha is 0, and the early
// return avoids dividing by it.
Rgba over(Rgba top, Rgba below) {
    const float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mixed = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mixed(top.r, below.r), mixed(top.g, below.g), mixed(top.b, below.b), a};
}

// Every layer from the bottom, every cell, every pixel of its picture over what is there.
engine::Image plainPicture(std::span<const engine::CellLayer* const> layers, const engine::LayerPictureRequest& q) {
    // Both corners belong to the picture, hence the + 1: x from -5 to 5 is 11 cells, 44 pixels at
    // 4 per cell.
    const int cp = q.cellPixels, w = q.max.x - q.min.x + 1, h = q.max.y - q.min.y + 1;
    engine::Image out(w * cp, h * cp, q.background);
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::shared();
    for (const engine::CellLayer* layer : layers)
        for (int y = q.min.y; y <= q.max.y; ++y)
            for (int x = q.min.x; x <= q.max.x; ++x) {
                const engine::TileAsset* t = layer->get({x, y, 0});
                if (!t) continue;
                const engine::Image& img = atlas.image(atlas.reduced(t->sprite, cp));
                for (int dy = 0; dy < cp; ++dy)
                    for (int dx = 0; dx < cp; ++dx) {
                        // The nearest pixel is picked by whole-number division; dx stays below cp,
                        // so the index stays below the picture's width.
                        const Rgba src = tinted(
                            tinted(unpack(img.at(dx * img.width / cp, dy * img.height / cp)), t->tint), layer->tint);
                        if (src.a <= 0) continue;
                        // Cells count upwards but image rows count downwards, so the cells at
                        // q.max.y fill the first cp rows.
                        std::uint32_t& dst = out.at((x - q.min.x) * cp + dx, (q.max.y - y) * cp + dy);
                        // The result is rounded to 8 bits here, and the next layer blends over
                        // that rounded value, so the rounding of each layer is part of what must
                        // match.
                        dst = pack(over(src, unpack(dst)));
                    }
            }
    return out;
}

TEST(LayerPicture, EachLayerLiesOverWhatIsBelowAtEverySize) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::shared();
    engine::Image stones(32, 32), glass(32, 32), dots(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            stones.at(x, y) = engine::packRgba(x * 8, y * 8, (x ^ y) * 8, 255);
            glass.at(x, y) = engine::packRgba(200, 220 - y, 250, (x * 37 + y * 11) % 256);
            if ((x + y) % 7 == 0) dots.at(x, y) = engine::packRgba(30, 20, 10, 255);
        }
    engine::PlainTile ground, window, pebbles, dimmed;
    ground.sprite = atlas.add(stones, "test stones");
    window.sprite = atlas.add(glass, "test glass");
    pebbles.sprite = atlas.add(dots, "test dots");
    dimmed.sprite = ground.sprite;
    dimmed.tint = {0.5f, 0.8f, 1, 0.7f};
    // The dimmed tile is left out on purpose: it shares the ground's sprite but keeps its own
    // tint, so one picture appears both covering and see-through.
    for (engine::PlainTile* t : {&ground, &window, &pebbles}) t->tint = {1, 1, 1, 1};

    std::array<engine::CellLayer, 4> layers;
    for (engine::CellLayer& l : layers) l.tint = {1, 1, 1, 1};
    layers[2].tint = {1, 0.9f, 0.6f, 0.6f};  // a see-through layer over covering ground
    // The cells stop one short of the requested area on each side, which leaves a rim of bare
    // background. The remainders below are only tested for zero or not, so negative coordinates do
    // no harm.
    for (int y = -20; y < 20; ++y)
        for (int x = -4; x < 5; ++x) {
            if ((x + y) % 5 != 0) layers[0].set({x, y, 0}, (x * y) % 3 ? &ground : &dimmed);
            if ((x * 3 + y) % 4 == 0) layers[1].set({x, y, 0}, &window);
            if ((x - y) % 3 == 0) layers[2].set({x, y, 0}, (x + y) % 2 ? &ground : &pebbles);
            if (y % 6 == 0) layers[3].set({x, y, 0}, &pebbles);
        }
    const std::array<const engine::CellLayer*, 4> bottomToTop = {&layers[0], &layers[1], &layers[2], &layers[3]};
    // The second background is clear, so window pixels over a hole keep a partial alpha. The cell
    // sizes lie below, at and above the 32 pixels of the sprites, and 5 and 13 do not divide them
    // evenly.
    for (std::uint32_t background : {engine::packRgba(0, 0, 0), engine::packRgba(0, 0, 0, 0)})
        for (int cp : {4, 5, 8, 13, 32, 40}) {
            SCOPED_TRACE(cp);
            engine::LayerPictureRequest q;
            q.min = {-5, -21, 0}, q.max = {5, 20, 0};
            q.cellPixels = cp;
            q.background = background;
            const engine::Image drawn = engine::drawLayerPicture(bottomToTop, q), plain = plainPicture(bottomToTop, q);
            ASSERT_EQ(drawn.width, plain.width);
            ASSERT_EQ(drawn.height, plain.height);
            EXPECT_TRUE(drawn.pixels == plain.pixels);
        }
}

}  // namespace
