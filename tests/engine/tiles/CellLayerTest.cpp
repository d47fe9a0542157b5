// Tile layers: cells, bounds, the save-order walk, change counters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "support/TestHost.h"

using engine::CellCoord;
using engine::CellLayer;

namespace {

struct LayerFixture : ::testing::Test {
    testing_support::TestHost host{{.registerGame = false}};
    CellLayer* layer = nullptr;
    engine::PlainTile a, b;
    void SetUp() override {
        host.registerScene(0,
                           [this](engine::Scene& s) { layer = &s.createObject("ground").addComponent<CellLayer>(); });
        host.load(0);
    }
    std::vector<std::pair<int, int>> walk() const {
        std::vector<std::pair<int, int>> out;
        layer->forEachInOrder([&](CellCoord c, const engine::TileAsset*) { out.push_back({c.x, c.y}); });
        return out;
    }
};

TEST_F(LayerFixture, SetGetHasAndClear) {
    EXPECT_FALSE(layer->has({3, 4, 0}));
    layer->set({3, 4, 0}, &a);
    layer->set({-17, -33, 0}, &b);
    EXPECT_EQ(layer->get({3, 4, 0}), &a);
    EXPECT_EQ(layer->get({-17, -33, 0}), &b);
    EXPECT_EQ(layer->get({3, 4, 7}), &a) << "the tile plane is flat";
    layer->set({3, 4, 0}, nullptr);
    EXPECT_FALSE(layer->has({3, 4, 0}));
    EXPECT_EQ(layer->tileCount(), 1);
}

TEST_F(LayerFixture, ClearingAnEmptyCellAllocatesNothing) {
    layer->set({500, 500, 0}, nullptr);
    EXPECT_EQ(layer->chunkCount(), 0u);
    EXPECT_TRUE(layer->cellBounds().empty);
}

TEST_F(LayerFixture, WalkIsRowsFromLowestYThenColumnsFromLowestX) {
    // Cells across chunk borders, negative coordinates and far outside -100..100.
    const std::vector<std::pair<int, int>> cells = {{5, 0},   {-5, 1},       {-1, 0},       {0, -1},  {16, 0},
                                                    {-16, 0}, {1000, -1000}, {-1000, 1000}, {15, 15}, {16, 15}};
    for (auto [x, y] : cells) layer->set({x, y, 0}, &a);
    const std::vector<std::pair<int, int>> expected = {{1000, -1000}, {0, -1}, {-16, 0}, {-1, 0},  {5, 0},
                                                       {16, 0},       {-5, 1}, {15, 15}, {16, 15}, {-1000, 1000}};
    EXPECT_EQ(walk(), expected);
}

TEST_F(LayerFixture, WalkSeesChunksAddedAfterAnEarlierWalk) {
    // Either side of the edge between the world's quick-lookup area and the far cells.
    layer->set({511, -512, 0}, &a);
    EXPECT_EQ(walk(), (std::vector<std::pair<int, int>>{{511, -512}}));
    layer->set({512, -513, 0}, &b);
    layer->set({-513, 511, 0}, &b);
    EXPECT_EQ(walk(), (std::vector<std::pair<int, int>>{{512, -513}, {511, -512}, {-513, 511}}));
    EXPECT_EQ(layer->get({512, -513, 0}), &b);
    EXPECT_EQ(layer->get({-513, 511, 0}), &b);
    layer->set({511, -512, 0}, nullptr);
    EXPECT_EQ(walk(), (std::vector<std::pair<int, int>>{{512, -513}, {-513, 511}}));
    layer->clearAll();
    EXPECT_TRUE(walk().empty());
}

TEST_F(LayerFixture, BoundsHoldEveryTile) {
    layer->set({-250, 3, 0}, &a);
    layer->set({7, -101, 0}, &a);
    layer->set({120, 99, 0}, &a);
    const engine::CellBounds bounds = layer->cellBounds();
    ASSERT_FALSE(bounds.empty);
    EXPECT_EQ(bounds.min, (CellCoord{-250, -101, 0}));
    EXPECT_EQ(bounds.max, (CellCoord{120, 99, 0}));
    layer->set({-250, 3, 0}, nullptr);
    EXPECT_EQ(layer->cellBounds().min.x, 7);
}

TEST_F(LayerFixture, ChangeCountersMoveOnlyForRealChanges) {
    layer->set({1, 1, 0}, &a);
    const auto* chunk = layer->chunkAt(CellLayer::chunkOf({1, 1, 0}));
    ASSERT_NE(chunk, nullptr);
    const auto before = chunk->version();
    layer->set({1, 1, 0}, &a);  // the same tile again
    EXPECT_EQ(chunk->version(), before);
    layer->set({1, 1, 0}, &b);
    EXPECT_GT(chunk->version(), before);
    // A rule tile on the border changes how the neighbouring chunk looks, not its content;
    // a plain tile there changes neither.
    engine::RuleTile wall;
    const auto look = chunk->lookVersion(), content = chunk->version();
    layer->set({16, 1, 0}, &a);
    EXPECT_EQ(chunk->lookVersion(), look);
    layer->set({16, 1, 0}, &wall);
    EXPECT_EQ(chunk->version(), content);
    EXPECT_GT(chunk->lookVersion(), look);
    EXPECT_EQ(layer->chunkAt({1, 0})->count(), 1);
    const auto version = layer->version();
    layer->clearAll();
    EXPECT_GT(layer->version(), version) << "clearing is a change too";

    // Chunks given back go to the next layer: a wall that stood on their border before is no
    // business of the new one, whose wall there changes its neighbour's look as any other.
    CellLayer walls;
    walls.fill({{0, 0, 0}, {63, 63, 0}}, &wall);
    ASSERT_EQ(walls.tileCount(), 64 * 64);
    walls.clearAll();
    CellLayer next;
    next.set({1, 1, 0}, &a);
    const auto nextLook = next.chunkAt({0, 0})->lookVersion();
    next.fill({{16, 0, 0}, {31, 15, 0}}, &wall);  // a new chunk of walls beside it
    EXPECT_GT(next.chunkAt({0, 0})->lookVersion(), nextLook);
}

TEST(TileLayerStampsTest, AChunkHandedToTheNextLayerNeverRepeatsAVersion) {
    // Chunk memory passes from a dropped layer to the next one; pictures cached by chunk and
    // version must not be taken for the new layer's.
    engine::PlainTile a, b;
    const CellLayer::Chunk* first = nullptr;
    std::uint64_t firstVersion = 0;
    {
        CellLayer old;
        old.set({1, 1, 0}, &a);
        first = old.chunkAt({0, 0});
        firstVersion = first->version();
    }
    CellLayer next;
    next.set({2, 2, 0}, &b);
    const CellLayer::Chunk* reused = next.chunkAt({0, 0});
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->count(), 1);
    EXPECT_GT(reused->version(), firstVersion) << "stamps only grow, across layers too";
}

// What a renderer or physics pass sees of a layer: per chunk its cells, count and stamps.
struct LayerPicture {
    struct ChunkState {
        std::array<const engine::TileAsset*, CellLayer::chunkSize * CellLayer::chunkSize> cells;
        int count;
        std::uint64_t version, lookVersion;
    };
    std::map<std::pair<int, int>, ChunkState> chunks;
    std::uint64_t version = 0;
    explicit LayerPicture(const CellLayer& layer) : version(layer.version()) {
        layer.forEachChunk([&](const CellLayer::Chunk& ch) {
            chunks[{ch.coord.x, ch.coord.y}] = {ch.cells, ch.count(), ch.version(), ch.lookVersion()};
        });
    }
};

// Stamps come from one counter of the process, so two layers never share their values: what
// must agree is which stamps moved.
void expectSameChange(const LayerPicture& beforeA, const LayerPicture& afterA, const LayerPicture& beforeB,
                      const LayerPicture& afterB) {
    EXPECT_EQ(afterA.version != beforeA.version, afterB.version != beforeB.version) << "layer version";
    ASSERT_EQ(afterA.chunks.size(), afterB.chunks.size());
    for (const auto& [cc, a] : afterA.chunks) {
        const std::string where = "chunk " + std::to_string(cc.first) + "," + std::to_string(cc.second);
        ASSERT_TRUE(afterB.chunks.count(cc)) << where;
        const LayerPicture::ChunkState& b = afterB.chunks.at(cc);
        EXPECT_EQ(a.cells, b.cells) << where;
        EXPECT_EQ(a.count, b.count) << where;
        // A chunk made by the write itself is new to everyone, whatever its stamps.
        if (!beforeA.chunks.count(cc)) continue;
        const auto& a0 = beforeA.chunks.at(cc);
        const auto& b0 = beforeB.chunks.at(cc);
        EXPECT_EQ(a.version != a0.version, b.version != b0.version) << where << " content stamp";
        EXPECT_EQ(a.lookVersion != a0.lookVersion, b.lookVersion != b0.lookVersion) << where << " look stamp";
    }
}

TEST(TileLayerFillTest, FillingARectangleGivesTheLayerThatCellByCellWritesGive) {
    engine::PlainTile grass, sand;
    engine::RuleTile wall;
    // What lies on the layer before: a few plain and rule tiles in and around the rectangles.
    auto prepare = [&](CellLayer& l) {
        for (int x = -20; x <= 40; x += 3) l.set({x, 15, 0}, &sand);
        for (int y = -3; y <= 33; ++y) l.set({16, y, 0}, &wall);
        l.set({-1, -1, 0}, &wall);
        l.set({131, 64, 0}, &wall);
        for (int x = 0; x < 16; ++x)
            for (int y = 32; y < 48; ++y) l.set({x, y, 0}, &grass);  // one chunk already all grass
    };
    struct Case {
        const char* what;
        engine::CellRect rect;
        const engine::TileAsset* tile;
    };
    const Case cases[] = {
        {"the world with grass", {{-100, -100, 0}, {100, 100, 0}}, &grass},
        {"a chunk already grass and its neighbours", {{0, 32, 0}, {15, 63, 0}}, &grass},
        {"walls across chunk borders", {{-3, -2, 0}, {17, 16, 0}}, &wall},
        {"clearing over walls and empty chunks", {{10, -40, 0}, {70, 20, 0}}, nullptr},
        {"beyond the quick-lookup area", {{120, 60, 0}, {140, 70, 0}}, &wall},
        {"one cell", {{16, 0, 0}, {16, 0, 0}}, &sand},
        {"no cell", {{5, 5, 0}, {4, 9, 0}}, &grass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellLayer cellByCell, filled;
        prepare(cellByCell);
        prepare(filled);
        const LayerPicture beforeA(cellByCell), beforeB(filled);
        for (int x = c.rect.min.x; x <= c.rect.max.x; ++x)
            for (int y = c.rect.min.y; y <= c.rect.max.y; ++y) cellByCell.set({x, y, 0}, c.tile);
        filled.fill(c.rect, c.tile);
        expectSameChange(beforeA, LayerPicture(cellByCell), beforeB, LayerPicture(filled));
        EXPECT_EQ(cellByCell.tileCount(), filled.tileCount());
        const engine::CellBounds a = cellByCell.cellBounds(), b = filled.cellBounds();
        EXPECT_EQ(a.min, b.min);
        EXPECT_EQ(a.max, b.max);
    }
}

TEST(GridTest, WorldPointsFloorToCellsOnTheFlatPlane) {
    EXPECT_EQ(engine::Grid::worldToCell({2.99f, -0.01f, 10}), (CellCoord{2, -1, 0}));
    EXPECT_EQ(engine::Grid::worldToCell({-100.5f, 100.0f, -3}), (CellCoord{-101, 100, 0}));
}

TEST(GridTest, EveryPointerPositionHasACellWithinTheIntRange) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, std::int32_t> cases[] = {
        {std::nanf(""), lowest},  {inf, highest},           {-inf, lowest},
        {1e30f, highest},         {-1e30f, lowest},         {2147483520.0f, 2147483520},
        {2147483648.0f, highest}, {-2147483648.0f, lowest}, {-2147483904.0f, lowest},
    };
    for (auto [v, cell] : cases) {
        EXPECT_EQ(engine::Grid::worldToCell({v, 0, 0}).x, cell) << v;
        EXPECT_EQ(engine::Grid::worldToCell({0, v, 0}).y, cell) << v;
    }
}

}  // namespace

namespace {

// What an undo history needs of a layer: every real change of a cell, whichever way it came.
struct Watcher : CellLayer::ChangeWatcher {
    std::vector<std::tuple<int, int, const engine::TileAsset*, const engine::TileAsset*>> seen;
    void cellChanged(CellLayer&, CellCoord c, const engine::TileAsset* before,
                     const engine::TileAsset* after) override {
        seen.push_back({c.x, c.y, before, after});
    }
};

TEST_F(LayerFixture, AWatcherHearsOfEveryChangeAndNothingElse) {
    Watcher w;
    layer->set({1, 1, 0}, &a);  // before watching
    layer->setWatcher(&w);
    layer->set({1, 1, 0}, &a);  // no change
    layer->set({1, 1, 7}, &b);  // any depth is the same cell
    layer->set({2, 1, 0}, nullptr);
    layer->fill({{0, 0, 0}, {1, 1, 0}}, &b);
    using S = decltype(w.seen);
    EXPECT_EQ(w.seen, (S{{1, 1, &a, &b}, {0, 0, nullptr, &b}, {1, 0, nullptr, &b}, {0, 1, nullptr, &b}}));
    w.seen.clear();
    layer->clearAll();
    EXPECT_EQ(w.seen, (S{{0, 0, &b, nullptr}, {1, 0, &b, nullptr}, {0, 1, &b, nullptr}, {1, 1, &b, nullptr}}));
    EXPECT_EQ(layer->tileCount(), 0);
    layer->setWatcher(nullptr);
    layer->set({5, 5, 0}, &a);
    EXPECT_EQ(w.seen.size(), 4u) << "no longer watched";
}

}  // namespace
