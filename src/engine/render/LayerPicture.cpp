#include "engine/render/LayerPicture.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/CellPicture.h"
#include "engine/tiles/CellLayer.h"

namespace engine {

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba unpack(std::uint32_t p) {
    return {static_cast<float>(p & 255), static_cast<float>((p >> 8) & 255), static_cast<float>((p >> 16) & 255),
            static_cast<float>(p >> 24) / 255.0f};
}

std::uint32_t pack(Rgba c) {
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return packRgba(ch(c.r), ch(c.g), ch(c.b), ch(c.a * 255.0f));
}

Rgba tinted(Rgba c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// `top` over `below`, straight alpha.
Rgba over(Rgba top, Rgba below) {
    const float a = top.a + below.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mixed = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mixed(top.r, below.r), mixed(top.g, below.g), mixed(top.b, below.b), a};
}

// The colour of a picture's covered pixels, fully opaque; transparent when nothing is covered.
Rgba averageOf(const Image& img) {
    double r = 0, g = 0, b = 0, a = 0;
    for (std::uint32_t p : img.pixels) {
        const Rgba c = unpack(p);
        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
    }
    if (a <= 0) return {0, 0, 0, 0};
    return {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a), 1};
}

}  // namespace

Image drawLayerPicture(std::span<const CellLayer* const> bottomToTop, const LayerPictureRequest& q) {
    const long long cellsX = static_cast<long long>(q.max.x) - q.min.x + 1;
    const long long cellsY = static_cast<long long>(q.max.y) - q.min.y + 1;
    if (cellsX <= 0 || cellsY <= 0 || q.cellPixels < 1) return {};
    if (cellsX * q.cellPixels > maxPictureSide || cellsY * q.cellPixels > maxPictureSide) return {};
    const int cp = q.cellPixels;
    Image out(static_cast<int>(cellsX) * cp, static_cast<int>(cellsY) * cp, q.background);
    SpriteAtlas& atlas = SpriteAtlas::shared();
    const bool detailed = cp >= detailPixels;

    // Per sprite: its average colour for small pictures, or its copy smoothed to about the
    // size of a cell for detailed ones.
    std::unordered_map<SpriteId, Rgba> averages;
    std::unordered_map<SpriteId, SpriteId> scaled;

    for (int y = q.min.y; y <= q.max.y; ++y) {
        const int row = (q.max.y - y) * cp;
        for (int x = q.min.x; x <= q.max.x; ++x) {
            const int column = (x - q.min.x) * cp;
            const CellCoord cell{x, y, 0};
            if (!detailed) {
                // The topmost tile with anything to show wins the cell.
                for (auto it = bottomToTop.rbegin(); it != bottomToTop.rend(); ++it) {
                    const CellLayer* layer = *it;
                    const TileAsset* t = layer ? layer->get(cell) : nullptr;
                    if (!t) continue;
                    const SpriteId s = cellPicture(*t, *layer, cell);
                    if (!atlas.valid(s)) continue;
                    auto found = averages.find(s);
                    if (found == averages.end()) found = averages.emplace(s, averageOf(atlas.image(s))).first;
                    Rgba c = found->second;
                    if (c.a <= 0) continue;
                    c = tinted(tinted(c, t->tint), layer->tint);
                    c = over(c, unpack(q.background));
                    const std::uint32_t p = pack(c);
                    for (int dy = 0; dy < cp; ++dy) std::fill_n(&out.at(column, row + dy), cp, p);
                    break;
                }
                continue;
            }
            for (const CellLayer* layer : bottomToTop) {
                const TileAsset* t = layer ? layer->get(cell) : nullptr;
                if (!t) continue;
                const SpriteId s = cellPicture(*t, *layer, cell);
                if (!atlas.valid(s)) continue;
                auto found = scaled.find(s);
                if (found == scaled.end()) found = scaled.emplace(s, atlas.reduced(s, cp)).first;
                const Image& img = atlas.image(found->second);
                if (img.width <= 0 || img.height <= 0) continue;
                for (int dy = 0; dy < cp; ++dy) {
                    const int sy = dy * img.height / cp;
                    for (int dx = 0; dx < cp; ++dx) {
                        const Rgba src = tinted(tinted(unpack(img.at(dx * img.width / cp, sy)), t->tint), layer->tint);
                        if (src.a <= 0) continue;
                        std::uint32_t& dst = out.at(column + dx, row + dy);
                        dst = pack(over(src, unpack(dst)));
                    }
                }
            }
        }
    }
    return out;
}

}  // namespace engine
