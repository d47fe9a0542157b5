// The six live tile layers of a level and the two walks between them and the level text:
// layers to saved tiles (for a save) and loaded entries to layers (for a load).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/tiles/TileLayer.h"
#include "game/world/Level.h"
#include "game/world/LevelTextReader.h"
#include "game/world/TileAssets.h"

namespace game {

// Indexed by game::TileLayer; a null layer is skipped by saves and loses its entries on loads.
using LevelLayers = std::array<engine::TileLayer*, tileLayerCount>;

// One layer's saved cells, rows from the lowest y, within a row from the lowest x. Cells whose
// tile has no save code are left out.
std::vector<SavedTile> getTilesFromMap(const engine::TileLayer& layer, const TileAssets& assets = tileAssets());

// Fills the record's six lists from the layers.
void collectLayers(Level& level, const LevelLayers& layers, const TileAssets& assets = tileAssets());

// Places loaded entries on the layers by the catalogue; codes without a load entry are
// counted and skipped. A later entry for a cell replaces an earlier one.
class TilePlacer : public LevelTextSink {
public:
    explicit TilePlacer(const LevelLayers& layers, const TileAssets& assets = tileAssets())
        : layers_(layers), assets_(assets) {}
    void onEntry(std::int32_t code, std::int32_t x, std::int32_t y) override;

    // Entries placed on each layer (every entry, also one that replaced an earlier one).
    std::array<int, tileLayerCount> placed{};
    int skipped = 0;

private:
    LevelLayers layers_;
    const TileAssets& assets_;
};

}  // namespace game
