// The six live tile layers of a level and the two walks between them and the level text:
// layers to saved tiles (for a save) and loaded entries to layers (for a load).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/tiles/CellLayer.h"
#include "game/world/Level.h"
#include "game/world/LevelTextReader.h"
#include "game/world/TileAssets.h"

namespace game {

// Indexed by game::TileLayer; a null layer is skipped by saves and loses its entries on loads.
using LevelLayers = std::array<engine::CellLayer*, tileLayerCount>;

// Visits one layer's saved cells, rows from the lowest y, within a row from the lowest x, as
// visit(cell, carrier) where carrier is the LevelTile whose Type is the code to write. Cells
// whose tile has no save code are left out.
template <class F>
void forEachSavedTile(const engine::CellLayer& layer, const TileAssets& assets, F&& visit) {
    // A layer holds few distinct assets, mostly in runs: remember recent answers in a small
    // table keyed by the asset's address.
    constexpr std::size_t cacheSize = 16;
    const engine::TileAsset* seen[cacheSize] = {};
    const LevelTile* carrier[cacheSize] = {};
    layer.forEachInOrder([&](engine::CellCoord cell, const engine::TileAsset* tile) {
        const std::size_t slot = (reinterpret_cast<std::uintptr_t>(tile) >> 4) % cacheSize;
        if (seen[slot] != tile) {
            seen[slot] = tile;
            carrier[slot] = assets.saveCarrier(tile);
        }
        if (carrier[slot]) visit(cell, carrier[slot]);
    });
}

// Links the layers so a ground's picture sees the grounds beside it on the ground and liquid
// layers and the shadows of the collider layer's things (engine::linkGroundLayers). Every set
// of a level's layers that is drawn is linked so.
void linkLevelLooks(const LevelLayers& layers);

std::vector<SavedTile> getTilesFromMap(const engine::CellLayer& layer, const TileAssets& assets = tileAssets());

// The level text of `head` (name, description, spawn, camera size) with the entries of the
// live layers, appended to `out`. The same text as collecting the layers into the record and
// serialising it, without holding every entry twice.
void appendLiveLevelText(const Level& head, const LevelLayers& layers, std::string& out,
                         const TileAssets& assets = tileAssets());

// The same text handed to `target` a buffer at a time, never held whole.
void writeLiveLevelText(const Level& head, const LevelLayers& layers, LevelEntryWriter::Target& target,
                        const TileAssets& assets = tileAssets());

// Fills the record's six lists from the layers.
void collectLayers(Level& level, const LevelLayers& layers, const TileAssets& assets = tileAssets());

// Places loaded entries on the layers by the catalogue; codes without a load entry are
// counted and skipped. A later entry for a cell replaces an earlier one.
class TilePlacer : public LevelTextSink {
public:
    explicit TilePlacer(const LevelLayers& layers, const TileAssets& assets = tileAssets())
        : layers_(layers), assets_(assets) {}
    void onEntry(std::int32_t code, std::int32_t x, std::int32_t y) override;
    void onEntries(const LevelEntry* entries, std::size_t count) override;

    // Entries placed on each layer (every entry, also one that replaced an earlier one).
    std::array<int, tileLayerCount> placed{};
    int skipped = 0;

private:
    void place(std::int32_t code, std::int32_t x, std::int32_t y) {
        const LoadEntry* entry = assets_.loadEntry(code);
        if (!entry) {
            ++skipped;
            return;
        }
        const int layer = static_cast<int>(entry->layer);
        ++placed[layer];
        if (layers_[layer]) layers_[layer]->set({x, y, 0}, entry->tile);
    }
    LevelLayers layers_;
    const TileAssets& assets_;
};

}  // namespace game
