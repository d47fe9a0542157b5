// Whether a body's shape reaches into tiles of a layer: what a body remembers of a layer
// between steps must never change the answer. Bodies walk over patterned layers (rows that
// alternate, a checkerboard, the edge of a pond, lone cells) while tiles are painted and
// erased under them; at every step the answer with the kept memo must be the answer of a
// first look and of a plain test of every filled cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/TriggerTest.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/TileAsset.h"

namespace {

constexpr float tolerance = 1e-4f;

struct Shape {
    const char* name;
    bool circle;
    float radius;
    engine::Vec2 size;
};

// Every filled cell tested on its own, the slow way.
bool reachesAnyCell(const engine::CellLayer& layer, const Shape& s, engine::Vec2 c) {
    const float ex = (s.circle ? s.radius : s.size.x / 2) - tolerance;
    const float ey = (s.circle ? s.radius : s.size.y / 2) - tolerance;
    for (int y = int(std::floor(c.y - ey)) - 1; y <= int(std::floor(c.y + ey)) + 1; ++y)
        for (int x = int(std::floor(c.x - ex)) - 1; x <= int(std::floor(c.x + ex)) + 1; ++x) {
            if (!layer.get({x, y, 0})) continue;
            if (s.circle) {
                const float dx = c.x - std::clamp(c.x, float(x), float(x + 1));
                const float dy = c.y - std::clamp(c.y, float(y), float(y + 1));
                if (dx * dx + dy * dy < ex * ex) return true;
            } else if (c.x + ex > x && c.x - ex < x + 1 && c.y + ey > y && c.y - ey < y + 1) {
                return true;
            }
        }
    return false;
}

TEST(TouchMemo, KeptAnswersAreFreshAnswersAlongWalksWithEdits) {
    engine::PlainTile tile;
    struct Pattern {
        const char* name;
        std::function<bool(int, int)> filled;
    };
    const Pattern patterns[] = {
        {"odd rows", [](int, int y) { return y % 2 != 0; }},
        {"odd columns", [](int x, int) { return x % 2 != 0; }},
        {"checkerboard", [](int x, int y) { return (x + y) % 2 == 0; }},
        {"pond edge", [](int x, int y) { return x * x + y * y < 40; }},
        {"lone cells", [](int x, int y) { return x % 5 == 0 && y % 3 == 0; }},
        // Only the far rows of a big body's cells are filled.
        {"upper field", [](int, int y) { return y >= 2; }},
    };
    const Shape shapes[] = {
        {"avatar circle", true, 0.4f, {}},
        {"wide circle", true, 1.3f, {}},
        {"small box", false, 0, {0.8f, 0.8f}},
        {"long box", false, 0, {3.f, 1.f}},
        // Twelve cells across: more cells than a memo keeps a pattern of.
        {"huge circle", true, 5.7f, {}},
    };
    for (const Pattern& p : patterns)
        for (const Shape& s : shapes) {
            engine::CellLayer layer;
            for (int y = -12; y <= 12; ++y)
                for (int x = -12; x <= 12; ++x)
                    if (p.filled(x, y)) layer.set({x, y, 0}, &tile);
            engine::TouchMemo kept;
            int touching = 0, steps = 0;
            // A slanted walk that crosses cell edges in both directions, now and then
            // painting or erasing the cell under the body.
            for (int i = 0; i < 300; ++i, ++steps) {
                const engine::Vec2 c{-8.013f + 0.057f * i, -3.31f + 0.023f * i};
                if (i % 37 == 11) {
                    const engine::CellCoord under{int(std::floor(c.x)), int(std::floor(c.y)), 0};
                    layer.set(under, layer.get(under) ? nullptr : &tile);
                }
                const engine::Reach reach = engine::reachOf(s.circle, c, s.radius, s.size, tolerance);
                engine::TouchMemo fresh;
                const bool withMemo = engine::touchesTiles(layer, reach, kept);
                const bool firstLook = engine::touchesTiles(layer, reach, fresh);
                const std::string where = std::string(p.name) + ", " + s.name + ", step " + std::to_string(i) + " at " +
                                          std::to_string(c.x) + ", " + std::to_string(c.y);
                ASSERT_EQ(withMemo, firstLook) << where;
                ASSERT_EQ(firstLook, reachesAnyCell(layer, s, c)) << where;
                touching += withMemo;
            }
            // A walk is worth something only if it touches, and a small body's also misses
            // (on a checkerboard it hardly can).
            EXPECT_GT(touching, 0) << p.name << ", " << s.name;
            const bool small = s.circle ? s.radius < 0.5f : s.size.x < 1;
            if (small && std::string(p.name) != "checkerboard") {
                EXPECT_LT(touching, steps) << p.name << ", " << s.name;
            }
        }
}

}  // namespace
