// How a ground cell's picture follows its neighbourhood: which grounds reach into it, which
// things cast their shadows onto it, which variant its position picks, and that a change to a
// cell renews the pictures of the cells it borders (on its own layer and the linked ones) and
// no others. A painter of our own stands in for the art and hands out a picture per
// neighbourhood, so a picture tells exactly what the cell saw.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "RenderFixture.h"
#include "engine/render/CellPicture.h"
#include "engine/render/ChunkBatch.h"
#include "engine/tiles/GroundLook.h"

namespace {

namespace nb = engine::neighbour;
using engine::CellCoord;
using render_test::solidSprite;

struct SpillKey {
    engine::SpriteId base;
    std::vector<std::pair<const engine::GroundLook*, int>> spills;
    std::uint8_t wiggles;
    engine::SpriteId casts[5];
    bool operator<(const SpillKey& o) const {
        return std::tie(base, spills, wiggles, casts[0], casts[1], casts[2], casts[3], casts[4]) <
               std::tie(o.base, o.spills, o.wiggles, o.casts[0], o.casts[1], o.casts[2], o.casts[3], o.casts[4]);
    }
};

// One solid picture per distinct neighbourhood.
class CountingPainter final : public engine::GroundPainter {
public:
    std::span<const engine::SpriteId> pictures(const engine::GroundCell& c) const override {
        SpillKey k{c.base.front(), {}, c.wiggles, {c.castHere, c.castWest, c.castNorth, c.castNorthWest, c.tallBelow}};
        for (int i = 0; i < c.spillCount; ++i) k.spills.push_back({c.spills[i].ground, c.spills[i].mask});
        auto it = made_.find(k);
        if (it == made_.end()) {
            const int n = static_cast<int>(made_.size());
            it = made_.emplace(k, std::vector<engine::SpriteId>{solidSprite(n % 256, n / 256, 99)}).first;
        }
        return it->second;
    }

private:
    mutable std::map<SpillKey, std::vector<engine::SpriteId>> made_;
};

struct Grounds {
    CountingPainter painter;
    engine::GroundLook low, high, water;
    engine::PlainTile lowTile, highTile, waterTile, wall, post;
    Grounds() {
        int rank = 0;
        for (engine::GroundLook* g : {&water, &low, &high}) {
            g->rank = rank++;
            g->painter = &painter;
            for (int v = 0; v < 4; ++v) g->variants.push_back({solidSprite(10 + 40 * rank, 60 + v, 10 * v)});
        }
        lowTile.ground = &low, highTile.ground = &high, waterTile.ground = &water;
        lowTile.sprite = low.variants[0][0], highTile.sprite = high.variants[0][0],
        waterTile.sprite = water.variants[0][0];
        wall.sprite = solidSprite(90, 90, 90);
        wall.castsShadow = true;
        post.sprite = solidSprite(120, 90, 60);  // stands tall, casts nothing
        post.tall = true;
    }
};

Grounds& grounds() {
    static Grounds g;
    return g;
}

class GroundNeighbourhood : public render_test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        loadScene(24, 24, 30);
        ground = &addLayer("Ground", 0);
        liquid = &addLayer("Liquid", 1);
        things = &addLayer("Collider", 5);
        engine::CellLayer* const linked[] = {ground, liquid};
        engine::linkGroundLayers(linked, things);
        ground->fill({{0, 0, 0}, {47, 47, 0}}, &grounds().lowTile);
    }
    engine::GroundCell at(int x, int y) const {
        return engine::groundCellAt(*ground->get({x, y, 0}), *ground, {x, y, 0});
    }
    const engine::ChunkBatch& batch(engine::CellLayer& l, int cx, int cy) const {
        return *renderer->chunks().batch(l, {cx, cy});
    }
    // The cells of `l` whose look differs between two snapshots of its chunks.
    using Looks = std::map<std::pair<int, int>, std::uint64_t>;
    Looks looksOf(engine::CellLayer& l) const {
        Looks out;
        for (int cy = 0; cy < 3; ++cy)
            for (int cx = 0; cx < 3; ++cx)
                if (const engine::ChunkBatch* b = renderer->chunks().batch(l, {cx, cy}))
                    for (int i = 0; i < 256; ++i) out[{cx * 16 + i % 16, cy * 16 + i / 16}] = b->looks[i];
        return out;
    }
    static std::set<std::pair<int, int>> changed(const Looks& before, const Looks& after) {
        std::set<std::pair<int, int>> out;
        // A chunk not built yet holds nothing: every look 0.
        for (const auto& [cell, look] : after)
            if ((before.count(cell) ? before.at(cell) : 0) != look) out.insert(cell);
        return out;
    }
    static std::set<std::pair<int, int>> block(int x0, int y0, int x1, int y1) {
        std::set<std::pair<int, int>> out;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) out.insert({x, y});
        return out;
    }
    const engine::TileChunkCache::Stats& stats() const { return renderer->stats().tiles; }

    engine::CellLayer *ground = nullptr, *liquid = nullptr, *things = nullptr;
};

TEST_F(GroundNeighbourhood, HigherGroundsAroundReachInByTheirSidesAndLoneCorners) {
    Grounds& g = grounds();
    struct Case {
        const char* what;
        std::vector<CellCoord> high;  // cells around (10, 10) given the higher ground
        std::uint8_t mask;            // the spill (10, 10) sees; 0: none
    } cases[] = {
        {"alone", {}, 0},
        {"a side", {{10, 11, 0}}, nb::N},
        {"a lone corner", {{11, 11, 0}}, nb::NE},
        {"a corner beside a side counts as the side", {{11, 11, 0}, {11, 10, 0}}, nb::E},
        {"an inner corner", {{10, 11, 0}, {11, 11, 0}, {11, 10, 0}}, nb::N | nb::E},
        {"all round",
         {{9, 9, 0}, {10, 9, 0}, {11, 9, 0}, {9, 10, 0}, {11, 10, 0}, {9, 11, 0}, {10, 11, 0}, {11, 11, 0}},
         nb::N | nb::E | nb::S | nb::W},
    };
    for (const Case& c : cases) {
        ground->fill({{5, 5, 0}, {15, 15, 0}}, &g.lowTile);
        for (CellCoord h : c.high) ground->set(h, &g.highTile);
        const engine::GroundCell cell = at(10, 10);
        if (c.mask == 0) {
            EXPECT_EQ(cell.spillCount, 0) << c.what;
            continue;
        }
        ASSERT_EQ(cell.spillCount, 1) << c.what;
        EXPECT_EQ(cell.spills[0].ground, &g.high) << c.what;
        EXPECT_EQ(cell.spills[0].mask, c.mask) << c.what;
    }
    // The higher ground's own cell sees nothing of the lower one round it.
    ground->fill({{5, 5, 0}, {15, 15, 0}}, &g.lowTile);
    ground->set({10, 10, 0}, &g.highTile);
    EXPECT_EQ(at(10, 10).spillCount, 0);
}

TEST_F(GroundNeighbourhood, LinkedLayersCountAndGroundsComeInRankOrder) {
    Grounds& g = grounds();
    // Water on the liquid layer is lower than both grounds: the ground beside it reaches into
    // the water's cell, across the two layers.
    liquid->set({10, 10, 0}, &g.waterTile);
    ground->set({10, 10, 0}, nullptr);
    ground->set({9, 10, 0}, &g.highTile);
    const engine::GroundCell wet = engine::groundCellAt(g.waterTile, *liquid, {10, 10, 0});
    ASSERT_EQ(wet.spillCount, 2);
    EXPECT_EQ(wet.spills[0].ground, &g.low) << "lowest rank first";
    EXPECT_EQ(wet.spills[1].ground, &g.high);
    EXPECT_EQ(wet.spills[1].mask, nb::W);
    // A layer linked to nothing sees only its own cells.
    engine::CellLayer& alone = addLayer("Alone", 2);
    alone.set({10, 10, 0}, &g.waterTile);
    EXPECT_EQ(engine::groundCellAt(g.waterTile, alone, {10, 10, 0}).spillCount, 0);
}

TEST_F(GroundNeighbourhood, ThingsCastOntoTheGroundToTheirLowerRightAndTallOnesReachUp) {
    Grounds& g = grounds();
    things->set({10, 10, 0}, &g.wall);
    things->set({12, 12, 0}, &g.post);
    const engine::SpriteId wall = g.wall.sprite, post = g.post.sprite;
    struct Case {
        int x, y;
        engine::SpriteId here, west, north, northWest, tallBelow;
    } cases[] = {
        {10, 10, wall, -1, -1, -1, -1}, {11, 10, -1, wall, -1, -1, -1}, {10, 9, -1, -1, wall, -1, -1},
        {11, 9, -1, -1, -1, wall, -1},  {9, 10, -1, -1, -1, -1, -1},    {10, 11, -1, -1, -1, -1, -1},
        {13, 12, -1, -1, -1, -1, -1},    // beside a thing that casts nothing
        {12, 13, -1, -1, -1, -1, post},  // above a tall thing: its top reaches in
        {12, 11, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const engine::GroundCell cell = at(c.x, c.y);
        EXPECT_EQ(cell.castHere, c.here) << c.x << ", " << c.y;
        EXPECT_EQ(cell.castWest, c.west) << c.x << ", " << c.y;
        EXPECT_EQ(cell.castNorth, c.north) << c.x << ", " << c.y;
        EXPECT_EQ(cell.castNorthWest, c.northWest) << c.x << ", " << c.y;
        EXPECT_EQ(cell.tallBelow, c.tallBelow) << c.x << ", " << c.y;
    }
}

TEST_F(GroundNeighbourhood, VariantsDependOnThePositionAlone) {
    Grounds& g = grounds();
    // The same cells written in another order, on another layer, pick the same pictures; over
    // a field every variant shows.
    engine::CellLayer& other = addLayer("Other", 3);
    for (int y = 47; y >= 0; --y)
        for (int x = 47; x >= 0; --x) other.set({x, y, 0}, &g.lowTile);
    std::set<engine::SpriteId> seen;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const engine::SpriteId a = engine::cellPicture(g.lowTile, *ground, {x, y, 0});
            EXPECT_EQ(a, engine::cellPicture(g.lowTile, other, {x, y, 0})) << x << ", " << y;
            seen.insert(a);
        }
    EXPECT_EQ(seen.size(), 4u);
    // Painting a cell and taking it back leaves the picture it had.
    const engine::SpriteId before = engine::cellPicture(g.lowTile, *ground, {20, 20, 0});
    ground->set({21, 20, 0}, &g.highTile);
    EXPECT_NE(engine::cellPicture(g.lowTile, *ground, {20, 20, 0}), before);
    ground->set({21, 20, 0}, &g.lowTile);
    EXPECT_EQ(engine::cellPicture(g.lowTile, *ground, {20, 20, 0}), before);
}

TEST_F(GroundNeighbourhood, AChangeRenewsThePicturesOfTheCellsItBordersAndNoOthers) {
    Grounds& g = grounds();
    draw();
    // A higher ground on the corner cell of four chunks: it and its eight neighbours change,
    // in those four chunks only.
    Looks before = looksOf(*ground);
    ground->set({16, 16, 0}, &g.highTile);
    draw();
    EXPECT_EQ(changed(before, looksOf(*ground)), block(15, 15, 17, 17));
    EXPECT_EQ(stats().batchesBuilt, 4);

    // In the middle of a chunk: one chunk is built again.
    before = looksOf(*ground);
    ground->set({24, 24, 0}, &g.highTile);
    draw();
    EXPECT_EQ(changed(before, looksOf(*ground)), block(23, 23, 25, 25));
    EXPECT_EQ(stats().batchesBuilt, 1);

    // Water dug into the liquid layer at a chunk's edge: the ground round it reaches into the
    // water's cell, and loses nothing itself, the water being lower.
    before = looksOf(*liquid);
    Looks groundBefore = looksOf(*ground);
    liquid->set({31, 8, 0}, &g.waterTile);
    ground->set({31, 8, 0}, nullptr);
    draw();
    EXPECT_EQ(changed(before, looksOf(*liquid)), block(31, 8, 31, 8));
    EXPECT_EQ(changed(groundBefore, looksOf(*ground)), block(31, 8, 31, 8))
        << "only the emptied cell: lower water takes nothing from the ground round it";

    // A wall put down: the ground under it and to its east, south and south-east takes its
    // shadow; the wall's own layer holds nothing else that could change.
    groundBefore = looksOf(*ground);
    things->set({40, 40, 0}, &g.wall);
    draw();
    EXPECT_EQ(changed(groundBefore, looksOf(*ground)), block(40, 39, 41, 40));
    // Taken away again, the same cells go back to the pictures they had.
    things->set({40, 40, 0}, nullptr);
    draw();
    EXPECT_EQ(looksOf(*ground), groundBefore);
    EXPECT_EQ(stats().batchesBuilt, 1) << "the shadow's cells lie in one chunk";
}

}  // namespace
