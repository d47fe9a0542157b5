#include "game/world/LevelLayers.h"

namespace game {

std::vector<SavedTile> getTilesFromMap(const engine::TileLayer& layer, const TileAssets& assets) {
    std::vector<SavedTile> out;
    out.reserve(static_cast<std::size_t>(layer.tileCount()));
    // Neighbouring cells mostly hold the same asset; remember the last answer.
    const engine::TileAsset* lastTile = nullptr;
    const LevelTile* lastCarrier = nullptr;
    layer.forEachInOrder([&](engine::CellCoord cell, const engine::TileAsset* tile) {
        if (tile != lastTile) {
            lastTile = tile;
            lastCarrier = nullptr;
            if (const LevelTile* plain = asExactLevelTile(tile)) {
                lastCarrier = plain;
            } else if (std::optional<std::int32_t> code = assets.saveCode(tile)) {
                // A rule or animated tile is written under its placeholder's code; the shared
                // placeholder asset carries exactly that code.
                lastCarrier = assets.levelTile(*code);
            }
        }
        if (lastCarrier) out.push_back({cell, lastCarrier});
    });
    return out;
}

void collectLayers(Level& level, const LevelLayers& layers, const TileAssets& assets) {
    std::vector<SavedTile>* lists[tileLayerCount] = {&level.baseTiles,      &level.liquidTiles,
                                                     &level.waterfallTiles, &level.cliffFaceTiles,
                                                     &level.cliffEdgeTiles, &level.colliderTiles};
    for (int i = 0; i < tileLayerCount; ++i) {
        if (layers[i])
            *lists[i] = getTilesFromMap(*layers[i], assets);
        else
            lists[i]->clear();
    }
}

void TilePlacer::onEntry(std::int32_t code, std::int32_t x, std::int32_t y) {
    const LoadEntry* entry = assets_.loadEntry(code);
    if (!entry) {
        ++skipped;
        return;
    }
    const int layer = static_cast<int>(entry->layer);
    ++placed[layer];
    if (layers_[layer]) layers_[layer]->set({x, y, 0}, entry->tile);
}

}  // namespace game
