// Grounds as the game draws them: where two grounds meet the higher one reaches into the
// lower one's cell at their shared edge and nowhere else, water gets a shore line, veins run
// on from cell to cell, a level draws the same picture every time, and a lava or cliff level
// seen small still shows its texture.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "art/Noise.h"
#include "art/TileArt.h"
#include "engine/render/CellPicture.h"
#include "engine/render/SpriteAtlas.h"
#include "game/world/LevelLayers.h"
#include "game/world/LevelPicture.h"
#include "game/world/TileAssets.h"

namespace {

using engine::CellCoord;
using engine::SpriteAtlas;

struct Layers {
    std::array<engine::CellLayer, game::tileLayerCount> cells;
    game::LevelLayers layers{};
    Layers() {
        for (int i = 0; i < game::tileLayerCount; ++i) layers[i] = &cells[i];
        game::linkLevelLooks(layers);
    }
    engine::CellLayer& ground() { return cells[static_cast<int>(game::TileLayer::ground)]; }
    engine::CellLayer& liquid() { return cells[static_cast<int>(game::TileLayer::liquid)]; }
};

int brightness(std::uint32_t p) { return static_cast<int>((p & 255) + ((p >> 8) & 255) + ((p >> 16) & 255)); }

// Pixels of two pictures of a cell that differ by more than a trace, in a box of it.
int differing(engine::SpriteId a, engine::SpriteId b, int x0, int y0, int x1, int y1) {
    const engine::Image& p = SpriteAtlas::shared().image(a);
    const engine::Image& q = SpriteAtlas::shared().image(b);
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += std::abs(brightness(p.at(x, y)) - brightness(q.at(x, y))) > 12;
    return n;
}

std::string fixture(const char* name) {
    std::ifstream in(std::string(TG_FIXTURES) + "/levels/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GroundBlend, WhereGroundsMeetOnlyTheSharedEdgeChanges) {
    const game::TileAssets& t = game::tileAssets();
    // Sand lies above grass in the overlap order, so it reaches into the grass cell; the
    // same grass cell with grass all round is the picture to compare with.
    struct Case {
        const char* what;
        CellCoord neighbour;
        int ex0, ey0, ex1, ey1;  // the shared edge's band in the grass cell's picture
    } cases[] = {
        {"sand to the east", {1, 0, 0}, 28, 0, 31, 31},
        {"sand to the north", {0, 1, 0}, 0, 0, 31, 3},
        {"sand to the south-west only", {-1, -1, 0}, 0, 28, 3, 31},
    };
    for (const Case& c : cases) {
        Layers all;
        all.ground().fill({{-3, -3, 0}, {3, 3, 0}}, &t.Grass);
        const engine::SpriteId alone = engine::cellPicture(t.Grass, all.ground(), {0, 0, 0});
        all.ground().set(c.neighbour, &t.Sand);
        const engine::SpriteId beside = engine::cellPicture(t.Grass, all.ground(), {0, 0, 0});
        const int band = (c.ex1 - c.ex0 + 1) * (c.ey1 - c.ey0 + 1);
        EXPECT_GT(differing(alone, beside, c.ex0, c.ey0, c.ex1, c.ey1), band / 2) << c.what;
        EXPECT_EQ(differing(alone, beside, 12, 12, 19, 19), 0) << c.what << ": the middle stays grass";
    }
    // Grass beside sand does not reach into the sand's cell.
    Layers pair;
    pair.ground().set({0, 0, 0}, &t.Sand);
    const engine::SpriteId lone = engine::cellPicture(t.Sand, pair.ground(), {0, 0, 0});
    pair.ground().set({1, 0, 0}, &t.Grass);
    EXPECT_EQ(engine::cellPicture(t.Sand, pair.ground(), {0, 0, 0}), lone);
}

TEST(GroundBlend, GroundMeetsWaterInAShoreLine) {
    const game::TileAssets& t = game::tileAssets();
    Layers all;
    all.liquid().fill({{-3, -3, 0}, {3, 3, 0}}, &t.WaterBase);
    const engine::SpriteId open = engine::cellPicture(t.WaterBase, all.liquid(), {0, 0, 0});
    all.liquid().set({0, 1, 0}, nullptr);
    all.ground().set({0, 1, 0}, &t.Grass);
    const engine::SpriteId shore = engine::cellPicture(t.WaterBase, all.liquid(), {0, 0, 0});
    // Somewhere below the grass's border, along the whole width, the water turns to foam:
    // lighter than the open water there.
    const engine::Image& a = SpriteAtlas::shared().image(open);
    const engine::Image& b = SpriteAtlas::shared().image(shore);
    int foamColumns = 0;
    for (int x = 4; x < 28; ++x) {
        bool foam = false;
        for (int y = 3; y < 16; ++y) foam |= brightness(b.at(x, y)) > brightness(a.at(x, y)) + 120;
        foamColumns += foam;
    }
    EXPECT_EQ(foamColumns, 24);
    EXPECT_EQ(differing(open, shore, 4, 18, 27, 31), 0) << "the far part of the cell is open water";
}

TEST(GroundBlend, VeinsRunOnFromCellToCell) {
    // Each side's vein leaves it at its fixed place, so any two variants that agree on the
    // side between them join there.
    const int port[4][2] = {{12, 0}, {31, 19}, {12, 31}, {0, 19}};
    for (int sides = 0; sides < 16; ++sides) {
        const std::vector<float> d = art::veinDistances(sides, 99);
        for (int k = 0; k < 4; ++k) {
            const float at = d[static_cast<std::size_t>(port[k][1] * 32 + port[k][0])];
            if (sides & (1 << k))
                EXPECT_LT(at, 1.0f) << "sides " << sides << ", side " << k;
            else
                EXPECT_GT(at, 2.5f) << "sides " << sides << ", side " << k;
        }
    }
    // Lava variants that carry a vein across their shared side glow alike on both sides of it.
    const std::vector<engine::SpriteId> east = art::lavaVariantFrames(2), west = art::lavaVariantFrames(8);
    const engine::Image& a = SpriteAtlas::shared().image(east.front());
    const engine::Image& b = SpriteAtlas::shared().image(west.front());
    EXPECT_GT(brightness(a.at(31, 19)), 300);
    EXPECT_LT(std::abs(brightness(a.at(31, 19)) - brightness(b.at(0, 19))), 90);
}

TEST(GroundBlend, ALevelDrawsTheSamePictureEveryTime) {
    const std::string garden = fixture("showcase_garden.txt");
    ASSERT_FALSE(garden.empty());
    const game::LevelPicture first = game::drawLevelText(garden, 8, 0);
    const game::LevelPicture second = game::drawLevelText(garden, 8, 0);
    ASSERT_GT(first.image.width, 0);
    EXPECT_EQ(first.image.pixels, second.image.pixels);
}

TEST(GroundBlend, LavaAndCliffLevelsSeenSmallKeepTheirTexture) {
    // The slot pictures draw a cell a pixel: a field of one ground shows its variants, not one
    // flat colour.
    struct Field {
        const char* level;
        int y0, y1;  // world rows of nothing but lava, or cliff face, from x = -20 to 0
    } fields[] = {{"showcase_lava.txt", 26, 30}, {"showcase_cliffs.txt", 1, 6}};
    for (const Field& f : fields) {
        const game::LevelPicture small = game::drawLevelText(fixture(f.level), 1, 0);
        ASSERT_EQ(small.image.width, 201) << f.level;
        std::set<std::uint32_t> colours;
        for (int y = f.y0; y <= f.y1; ++y)
            for (int x = -20; x <= 0; ++x) colours.insert(small.image.at(x + 100, 100 - y));
        EXPECT_GE(colours.size(), 4u) << f.level;
    }
}

}  // namespace
