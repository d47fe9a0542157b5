#include "engine/render/LayerPicture.h"

#include <algorithm>
#include <map>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/CellPicture.h"
#include "engine/tiles/CellLayer.h"

namespace engine {

namespace {

// Colour channels run from 0 to 255 but alpha from 0 to 1, so pack scales only alpha by 255.
struct Rgba {
    float r, g, b, a;
};

Rgba unpack(std::uint32_t p) {
    return {static_cast<float>(p & 255), static_cast<float>((p >> 8) & 255), static_cast<float>((p >> 16) & 255),
            static_cast<float>(p >> 24) / 255.0f};
}

std::uint32_t pack(Rgba c) {
    // Adding 0.5 before the cast rounds to nearest: 127.5 becomes 128. Clamping first keeps a
    // bright tint from spilling out of its byte, so 300 becomes 255.
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return packRgba(ch(c.r), ch(c.g), ch(c.b), ch(c.a * 255.0f));
}

Rgba tinted(Rgba c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// `top` over `below`, straight alpha.
Rgba over(Rgba top, Rgba below) {
    // Half-transparent white over opaque black gives a = 0.5 + 1 * 0.5 = 1, and each channel (255
    // * 0.5 + 0) / 1 = 127.5.
    const float a = top.a + below.a * (1 - top.a);
    // Two fully transparent colours would otherwise divide by zero in mixed.
    if (a <= 0) return {0, 0, 0, 0};
    auto mixed = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mixed(top.r, below.r), mixed(top.g, below.g), mixed(top.b, below.b), a};
}

// The colour a picture is seen as from afar, fully opaque (transparent when nothing is
// covered): the average of its covered pixels, moved halfway towards the average of its
// brightest tenth, as an eye picks out the glints. So lava's glowing veins, flowers and foam
// still tell one cell from another when a cell is a pixel, instead of greying into one flat
// colour.
Rgba averageOf(const Image& img) {
    double r = 0, g = 0, b = 0, a = 0;
    std::vector<std::pair<float, Rgba>> lit;
    lit.reserve(img.pixels.size());
    for (std::uint32_t p : img.pixels) {
        const Rgba c = unpack(p);
        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        if (c.a > 0.5f) lit.push_back({c.r * 0.3f + c.g * 0.59f + c.b * 0.11f, c});
    }
    if (a <= 0) return {0, 0, 0, 0};
    Rgba mean{static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a), 1};
    const std::size_t top = lit.size() / 10;
    if (top == 0) return mean;
    std::nth_element(lit.begin(), lit.begin() + static_cast<std::ptrdiff_t>(top), lit.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    Rgba bright{0, 0, 0, 1};
    for (std::size_t i = 0; i < top; ++i)
        bright.r += lit[i].second.r, bright.g += lit[i].second.g, bright.b += lit[i].second.b;
    const float n = static_cast<float>(top);
    return {(mean.r + bright.r / n) / 2, (mean.g + bright.g / n) / 2, (mean.b + bright.b / n) / 2, 1};
}

}  // namespace

namespace {

// A cell picture made ready for one size, tile and layer: its pixels sampled to the cell's
// size, each one to be skipped (nothing shows), copied (fully covering, its tinted value
// ready) or blended with what lies below it.
struct Prepared {
    enum : std::uint8_t { skip, copy, blend };
    std::vector<std::uint32_t> raw, ready;
    std::vector<std::uint8_t> kind;
    Color tileTint, layerTint;
    bool covers = true;  // every pixel is copied: nothing beneath the cell shows
    bool shows = false;  // some pixel is not skipped
};

Prepared prepare(const Image& img, int cp, Color tileTint, Color layerTint) {
    Prepared p;
    p.tileTint = tileTint, p.layerTint = layerTint;
    const std::size_t n = static_cast<std::size_t>(cp) * cp;
    p.raw.resize(n), p.ready.resize(n), p.kind.resize(n);
    for (int dy = 0; dy < cp; ++dy) {
        const int sy = dy * img.height / cp;
        for (int dx = 0; dx < cp; ++dx) {
            const std::size_t i = static_cast<std::size_t>(dy) * cp + dx;
            p.raw[i] = img.at(dx * img.width / cp, sy);
            const Rgba src = tinted(tinted(unpack(p.raw[i]), tileTint), layerTint);
            // A pixel that covers all leaves what `over` gives it whatever lies below.
            p.kind[i] = src.a <= 0 ? Prepared::skip : src.a >= 1 ? Prepared::copy : Prepared::blend;
            if (p.kind[i] == Prepared::copy) p.ready[i] = pack(over(src, {0, 0, 0, 0}));
            p.covers = p.covers && p.kind[i] == Prepared::copy;
            p.shows = p.shows || p.kind[i] != Prepared::skip;
        }
    }
    return p;
}

// Lays a prepared picture over the cell whose top-left pixel is `at` in rows `stride` apart.
void layOver(const Prepared& p, int cp, std::uint32_t* at, int stride) {
    for (int dy = 0; dy < cp; ++dy) {
        std::uint32_t* row = at + static_cast<std::ptrdiff_t>(dy) * stride;
        const std::size_t first = static_cast<std::size_t>(dy) * cp;
        if (p.covers) {
            std::copy_n(&p.ready[first], cp, row);
            continue;
        }
        for (int dx = 0; dx < cp; ++dx) {
            const std::size_t i = first + dx;
            if (p.kind[i] == Prepared::copy)
                row[dx] = p.ready[i];
            else if (p.kind[i] == Prepared::blend)
                row[dx] = pack(over(tinted(tinted(unpack(p.raw[i]), p.tileTint), p.layerTint), unpack(row[dx])));
        }
    }
}

// Small pictures: each cell in the average colour of its topmost tile with anything to show.
void drawAverages(std::span<const CellLayer* const> bottomToTop, const LayerPictureRequest& q, Image& out) {
    const int cp = q.cellPixels;
    SpriteAtlas& atlas = SpriteAtlas::shared();
    std::unordered_map<SpriteId, Rgba> averages;
    for (int y = q.min.y; y <= q.max.y; ++y) {
        const int row = (q.max.y - y) * cp;
        for (int x = q.min.x; x <= q.max.x; ++x) {
            const int column = (x - q.min.x) * cp;
            const CellCoord cell{x, y, 0};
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
        }
    }
}

// Runs `rows(first, last)` over rows 0..count-1 in bands, on as many threads as help.
template <class Rows>
void inBands(int count, Rows rows) {
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const int bands = std::clamp(count / 8, 1, threads);
    std::vector<std::thread> workers;
    for (int b = 1; b < bands; ++b) workers.emplace_back([&, b] { rows(count * b / bands, count * (b + 1) / bands); });
    rows(0, count / bands);
    for (std::thread& t : workers) t.join();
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
    if (cp < detailPixels) {
        drawAverages(bottomToTop, q, out);
        return out;
    }

    // Each cell's picture on each layer is chosen first, on this thread; then the rows of
    // cells are laid on several, each cell from its topmost covering picture up (what lies
    // under that never shows).
    const int w = static_cast<int>(cellsX), h = static_cast<int>(cellsY), layers = static_cast<int>(bottomToTop.size());
    std::vector<int> picture(static_cast<std::size_t>(w) * h * layers, -1);  // index into prepared
    std::vector<Prepared> prepared;
    std::map<std::tuple<SpriteId, const TileAsset*, int>, int> known;
    for (int l = 0; l < layers; ++l) {
        const CellLayer* layer = bottomToTop[l];
        if (!layer) continue;
        for (int y = q.min.y; y <= q.max.y; ++y)
            for (int x = q.min.x; x <= q.max.x; ++x) {
                const CellCoord cell{x, y, 0};
                const TileAsset* t = layer->get(cell);
                if (!t) continue;
                const SpriteId s = cellPicture(*t, *layer, cell);
                if (!atlas.valid(s)) continue;
                auto [it, added] = known.emplace(std::make_tuple(s, t, l), static_cast<int>(prepared.size()));
                if (added) {
                    const Image& img = atlas.image(atlas.reduced(s, cp));
                    if (img.width <= 0 || img.height <= 0) {
                        it->second = -1;
                    } else {
                        prepared.push_back(prepare(img, cp, t->tint, layer->tint));
                        if (!prepared.back().shows) it->second = -1;
                    }
                }
                const std::size_t cellIndex = static_cast<std::size_t>(q.max.y - y) * w + (x - q.min.x);
                picture[cellIndex * layers + l] = it->second;
            }
    }
    inBands(h, [&](int firstRow, int lastRow) {
        for (int row = firstRow; row < lastRow; ++row)
            for (int column = 0; column < w; ++column) {
                const int* here = &picture[(static_cast<std::size_t>(row) * w + column) * layers];
                int from = 0;
                for (int l = layers; l-- > 0;)
                    if (here[l] >= 0 && prepared[here[l]].covers) {
                        from = l;
                        break;
                    }
                std::uint32_t* at = &out.at(column * cp, row * cp);
                for (int l = from; l < layers; ++l)
                    if (here[l] >= 0) layOver(prepared[here[l]], cp, at, out.width);
            }
    });
    return out;
}

}  // namespace engine
