// Tile layers: cells, bounds, the save-order walk, change counters.
#include <gtest/gtest.h>

#include "engine/tiles/Grid.h"
#include "engine/tiles/TileLayer.h"
#include "support/TestHost.h"

using engine::CellCoord;
using engine::TileLayer;

namespace {

// SetUp registers a scene whose builder stores the address of its one TileLayer, and loading that
// scene fills the pointer before a test body runs. The scene owns the layer. Tiles are told apart
// by address, so two plain tiles are enough.
struct LayerFixture : ::testing::Test {
    testing_support::TestHost host{{.registerGame = false}};
    TileLayer* layer = nullptr;
    engine::PlainTile a, b;
    void SetUp() override {
        host.registerScene(0, [this](engine::Scene& s) { layer = &s.createObject("ground").addComponent<TileLayer>(); });
        host.load(0);
    }
    // Keeps the cells in the order they are visited and drops the tile, so comparing the result
    // with a list checks both which cells are set and their order.
    std::vector<std::pair<int, int>> walk() const {
        std::vector<std::pair<int, int>> out;
        layer->forEachInOrder([&](CellCoord c, const engine::TileAsset*) { out.push_back({c.x, c.y}); });
        return out;
    }
};

TEST_F(LayerFixture, SetGetHasAndClear) {
    EXPECT_FALSE(layer->has({3, 4, 0}));
    layer->set({3, 4, 0}, &a);
    // Chunks are 16 cells wide, so x = -17 belongs to chunk -2. A division that rounds towards
    // zero would give -1, the chunk of cells -16 to -1.
    layer->set({-17, -33, 0}, &b);
    EXPECT_EQ(layer->get({3, 4, 0}), &a);
    EXPECT_EQ(layer->get({-17, -33, 0}), &b);
    EXPECT_EQ(layer->get({3, 4, 7}), &a) << "the tile plane is flat";
    layer->set({3, 4, 0}, nullptr);
    EXPECT_FALSE(layer->has({3, 4, 0}));
    EXPECT_EQ(layer->tileCount(), 1);
}

TEST_F(LayerFixture, ClearingAnEmptyCellAllocatesNothing) {
    // Setting null where no chunk exists must return before making one, or erasing over empty
    // ground would leave empty chunks behind.
    layer->set({500, 500, 0}, nullptr);
    EXPECT_EQ(layer->chunkCount(), 0u);
    EXPECT_TRUE(layer->cellBounds().empty);
}

TEST_F(LayerFixture, WalkIsRowsFromLowestYThenColumnsFromLowestX) {
    // Cells across chunk borders, negative coordinates and far outside -100..100.
    const std::vector<std::pair<int, int>> cells = {{5, 0}, {-5, 1}, {-1, 0}, {0, -1}, {16, 0}, {-16, 0},
                                                    {1000, -1000}, {-1000, 1000}, {15, 15}, {16, 15}};
    for (auto [x, y] : cells) layer->set({x, y, 0}, &a);
    // Row y = 0 holds -16 and -1 in chunk -1, 5 in chunk 0 and 16 in chunk 1. The walk must cross
    // all three chunks before it goes on to y = 1; finishing one chunk at a time would put (-5, 1)
    // ahead of (5, 0).
    const std::vector<std::pair<int, int>> expected = {{1000, -1000}, {0, -1},  {-16, 0}, {-1, 0}, {5, 0},
                                                       {16, 0},       {-5, 1},  {15, 15}, {16, 15}, {-1000, 1000}};
    EXPECT_EQ(walk(), expected);
}

TEST_F(LayerFixture, WalkSeesChunksAddedAfterAnEarlierWalk) {
    // Either side of the edge between the world's quick-lookup area and the far cells.
    layer->set({127, -128, 0}, &a);
    // This walk has to come before the next two sets: any chunk order remembered here must be
    // renewed when they add chunks.
    EXPECT_EQ(walk(), (std::vector<std::pair<int, int>>{{127, -128}}));
    layer->set({128, -129, 0}, &b);
    layer->set({-129, 127, 0}, &b);
    EXPECT_EQ(walk(), (std::vector<std::pair<int, int>>{{128, -129}, {127, -128}, {-129, 127}}));
    EXPECT_EQ(layer->get({128, -129, 0}), &b);
    EXPECT_EQ(layer->get({-129, 127, 0}), &b);
    layer->set({127, -128, 0}, nullptr);
    EXPECT_EQ(walk(), (std::vector<std::pair<int, int>>{{128, -129}, {-129, 127}}));
    layer->clearAll();
    EXPECT_TRUE(walk().empty());
}

TEST_F(LayerFixture, BoundsHoldEveryTile) {
    layer->set({-250, 3, 0}, &a);
    layer->set({7, -101, 0}, &a);
    layer->set({120, 99, 0}, &a);
    const engine::CellBounds bounds = layer->cellBounds();
    ASSERT_FALSE(bounds.empty);
    // The corner is put together per axis, x from the first tile and y from the second, so no tile
    // need stand on it. Both corners are inclusive: max is the cell of the third tile itself.
    EXPECT_EQ(bounds.min, (CellCoord{-250, -101, 0}));
    EXPECT_EQ(bounds.max, (CellCoord{120, 99, 0}));
    layer->set({-250, 3, 0}, nullptr);
    // Bounds shrink when an outermost tile goes: without the one at -250, the lowest x left is 7.
    EXPECT_EQ(layer->cellBounds().min.x, 7);
}

TEST_F(LayerFixture, ChangeCountersMoveOnlyForRealChanges) {
    layer->set({1, 1, 0}, &a);
    // The pointer is read again after each later set, also after one that adds the chunk next
    // door, so a chunk must stay at its address while the layer grows.
    const auto* chunk = layer->chunkAt(TileLayer::chunkOf({1, 1, 0}));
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
    // The plain tile goes in first so that the neighbouring chunk already exists. What moves the
    // look counter afterwards is then the wall, not the new chunk.
    layer->set({16, 1, 0}, &a);
    EXPECT_EQ(chunk->lookVersion(), look);
    layer->set({16, 1, 0}, &wall);
    EXPECT_EQ(chunk->version(), content);
    EXPECT_GT(chunk->lookVersion(), look);
    // The wall replaced the plain tile in the same cell, so the count stays at 1.
    EXPECT_EQ(layer->chunkAt({1, 0})->count(), 1);
    const auto version = layer->version();
    layer->clearAll();
    EXPECT_GT(layer->version(), version) << "clearing is a change too";
}

TEST(TileLayerStampsTest, AChunkHandedToTheNextLayerNeverRepeatsAVersion) {
    // Chunk memory passes from a dropped layer to the next one; pictures cached by chunk and
    // version must not be taken for the new layer's.
    engine::PlainTile a, b;
    const TileLayer::Chunk* first = nullptr;
    std::uint64_t firstVersion = 0;
    {
        // The inner block ends this layer's life before the next one is made; only then can its
        // chunk memory be handed on.
        TileLayer old;
        old.set({1, 1, 0}, &a);
        first = old.chunkAt({0, 0});
        firstVersion = first->version();
    }
    TileLayer next;
    next.set({2, 2, 0}, &b);
    const TileLayer::Chunk* reused = next.chunkAt({0, 0});
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->count(), 1);
    // Each layer made exactly one change, so a counter starting afresh in each layer would give
    // equal numbers here. Strictly greater needs one that all layers share.
    EXPECT_GT(reused->version(), firstVersion) << "stamps only grow, across layers too";
}

TEST(GridTest, WorldPointsFloorToCellsOnTheFlatPlane) {
    // Flooring takes -0.01 to -1, where a plain cast to int would give 0. The z of the point is
    // dropped.
    EXPECT_EQ(engine::Grid::worldToCell({2.99f, -0.01f, 10}), (CellCoord{2, -1, 0}));
    EXPECT_EQ(engine::Grid::worldToCell({-100.5f, 100.0f, -3}), (CellCoord{-101, 100, 0}));
}

}  // namespace
