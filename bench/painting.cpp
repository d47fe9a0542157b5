// F1: a fill of the whole world (40,401 cells) as one undo step (the region found, the
// background rule at each cell, every change recorded and the step kept), against the same
// rule written at each of those cells one by one with no history. Both alternate between
// sand and grass over a world of one look, so every cell changes every time.
//
// B1: a twenty-point stamp of grey walls through the painter's collider rule (routing, bounds
// tests, placeholder to rule tile, and the chunk change stamps and neighbour marks the layer
// sets for the renderer and physics), against the same 21 writes made straight on the layer.
// Both alternate between grey and red walls, so every write is a real change, and both stamp
// across a chunk corner, where a rule tile also marks the neighbouring chunks.
//
// U1: the memory the undo history holds after 200 whole-world fills that each change every
// cell of two layers (water over grass: ground cleared and water laid, then grass over the
// water), as the allocator counts it, with all 200 steps still there to undo.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>

#include "RatioReport.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/world/TileAssets.h"
#include "game/world/TileInfoAsset.h"

namespace {

struct PaintBench {
    engine::Runtime runtime{std::filesystem::temp_directory_path().string()};
    engine::Scene scene{runtime, 0, "PaintBench"};
    engine::CellLayer* layers[6] = {};
    game::CreateTilesScript* painter = nullptr;
    const game::TileAssets& tiles = game::tileAssets();
    static constexpr engine::CellCoord centre{16, 16, 0};  // a chunk corner

    PaintBench() {
        for (auto*& l : layers) l = &scene.createObject("layer").addComponent<engine::CellLayer>();
        painter = &scene.createObject("DrawCamera").addComponent<game::CreateTilesScript>();
        painter->groundTilemap = layers[0];
        painter->liquidTilemap = layers[1];
        painter->waterfallTilemap = layers[2];
        painter->cliffFaceTilemap = layers[3];
        painter->cliffEdgeTilemap = layers[4];
        painter->colliderTilemap = layers[5];
        painter->greyWallRuleTile = &tiles.GreyWallRuleTile;
        painter->redWallRuleTile = &tiles.RedWallRuleTile;
        painter->fencepostsRuleTile = &tiles.FencepostsRuleTile;
        painter->tilesLayer = game::colliderGroup;
        painter->brushSize = game::brush::twentyPoint;
        painter->latestCoordinate = centre;
    }
};

// Both alternate between grey and red walls, each on its own layers.
void StampAgainstWrites(benchmark::State& state) {
    PaintBench stamp, writes;
    const game::LevelTile* placeholders[2] = {&stamp.tiles.GreyWallPlaceholderTile,
                                              &stamp.tiles.RedWallPlaceholderTile};
    const engine::TileAsset* walls[2] = {&writes.tiles.GreyWallRuleTile, &writes.tiles.RedWallRuleTile};
    engine::CellLayer& layer = *writes.layers[5];
    int i = 0, j = 0;
    bench::alternate(state, {[&] {
                         stamp.painter->chosenTile = placeholders[i++ & 1];
                         stamp.painter->InputColliderTiles();
                         benchmark::ClobberMemory();
                     }},
                     {[&] {
                         const engine::TileAsset* wall = walls[j++ & 1];
                         for (const engine::CellCoord& offset : game::twentyPointBrush)
                             layer.set(PaintBench::centre + offset, wall);
                         benchmark::ClobberMemory();
                     }},
                     {.batch = 256});
    if (stamp.layers[5]->tileCount() != 20) state.SkipWithError("the stamp did not cover 20 cells");
    if (layer.tileCount() != 20) state.SkipWithError("the writes did not cover 20 cells");
}
BENCHMARK(StampAgainstWrites);

void FillAgainstOneCellWrites(benchmark::State& state) {
    PaintBench fill, writes;
    auto& history = fill.scene.createObject("History").addComponent<game::StrokeHistory>();
    history.layers.assign(std::begin(fill.layers), std::end(fill.layers));
    fill.painter->strokeHistory = &history;
    const engine::CellRect world{{game::worldMin, game::worldMin, 0}, {game::worldMax, game::worldMax, 0}};
    for (PaintBench* b : {&fill, &writes}) {
        b->layers[0]->fill(world, &b->tiles.Grass);
        b->painter->tilesLayer = game::backgroundGroup;
        b->painter->latestCoordinate = {0, 0, 0};
    }
    const game::LevelTile* looks[2] = {&fill.tiles.Sand, &fill.tiles.Grass};
    int i = 0, j = 0;
    bench::alternate(state,
                     {[&] {
                          fill.painter->chosenTile = looks[i++ & 1];
                          {
                              const game::StrokeHistory::Recording recording(&history);
                              fill.painter->FillTilesAtInputPoint(game::backgroundGroup);
                          }
                          history.endStroke();
                          benchmark::ClobberMemory();
                      },
                      [&] { history.forget(); }},
                     {[&] {
                         writes.painter->chosenTile = looks[j++ & 1];
                         for (int y = game::worldMin; y <= game::worldMax; ++y)
                             for (int x = game::worldMin; x <= game::worldMax; ++x)
                                 writes.painter->SetWhicheverBackgroundTile({x, y, 0});
                         benchmark::ClobberMemory();
                     }});
    if (history.undoSteps() != 1 || history.changesKept() != 201u * 201u)
        state.SkipWithError("the fill was not one step of every cell");
    if (writes.layers[0]->tileCount() != 201 * 201) state.SkipWithError("the writes did not cover the world");
}
BENCHMARK(FillAgainstOneCellWrites);

// Megabytes the history holds after the fills (the allocator's bytes in use, before and
// after), or a negative value when the steps were not all kept.
double historyAfterFills(int fills) {
    PaintBench b;
    const engine::CellRect world{{game::worldMin, game::worldMin, 0}, {game::worldMax, game::worldMax, 0}};
    b.layers[0]->fill(world, &b.tiles.Grass);
    b.painter->tilesLayer = game::backgroundGroup;
    b.painter->latestCoordinate = {0, 0, 0};
    b.painter->waterBaseLevelTile = &b.tiles.WaterBase;
    const std::size_t before = mallinfo2().uordblks;
    auto* history = &b.scene.createObject("History").addComponent<game::StrokeHistory>();
    history->layers.assign(std::begin(b.layers), std::end(b.layers));
    b.painter->strokeHistory = history;
    const game::LevelTile* looks[2] = {&b.tiles.WaterBase, &b.tiles.Grass};
    for (int i = 0; i < fills; ++i) {
        b.painter->chosenTile = looks[i & 1];
        {
            const game::StrokeHistory::Recording recording(history);
            b.painter->FillTilesAtInputPoint(game::backgroundGroup);
        }
        history->endStroke();
    }
    const std::size_t after = mallinfo2().uordblks;
    const bool whole = history->undoSteps() == fills && history->changesKept() == std::size_t(fills) * 2 * 201 * 201;
    std::printf("   (%d steps, %zu cell changes, %.2f MB by the history's own count)\n", history->undoSteps(),
                history->changesKept(), double(history->bytesKept()) / (1 << 20));
    return whole ? double(after - before) / (1 << 20) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    const int status = bench::runAndReport(
        argc, argv,
        {{"B1 stamp/writes", "StampAgainstWrites", 5}, {"F1 fill/one-cell writes", "FillAgainstOneCellWrites", 5}});
    const double held = historyAfterFills(200);
    if (held < 0) {
        std::printf("U1 history MB after 200 two-layer fills: not measured (steps were lost)\n");
        return 1;
    }
    std::printf("U1 history MB after 200 two-layer fills: %.2f (target <= 32)\n", held);
    return status;
}
