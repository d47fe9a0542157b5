// B1: a twenty-point stamp of grey walls through the painter's collider rule (routing, bounds
// tests, placeholder to rule tile, and the chunk change stamps and neighbour marks the layer
// sets for the renderer and physics), against the same 21 writes made straight on the layer.
// Both alternate between grey and red walls, so every write is a real change, and both stamp
// across a chunk corner, where a rule tile also marks the neighbouring chunks.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "RatioReport.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/Grid.h"
#include "engine/tiles/TileLayer.h"
#include "game/painting/BrushOffsets.h"
#include "game/painting/CreateTilesScript.h"
#include "game/world/TileAssets.h"
#include "game/world/TileInfoAsset.h"

namespace {

struct PaintBench {
    engine::Runtime runtime{std::filesystem::temp_directory_path().string()};
    engine::Scene scene{runtime, 0, "PaintBench"};
    engine::TileLayer* layers[6] = {};
    game::CreateTilesScript* painter = nullptr;
    const game::TileAssets& tiles = game::tileAssets();
    static constexpr engine::CellCoord centre{16, 16, 0};  // a chunk corner

    PaintBench() {
        for (auto*& l : layers) l = &scene.createObject("layer").addComponent<engine::TileLayer>();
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
    engine::TileLayer& layer = *writes.layers[5];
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

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    return bench::runAndReport(argc, argv, {{"B1 stamp/writes", "StampAgainstWrites", 5}});
}
