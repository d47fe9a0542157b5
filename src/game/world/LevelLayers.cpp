#include "game/world/LevelLayers.h"

namespace game {

std::vector<SavedTile> getTilesFromMap(const engine::TileLayer& layer, const TileAssets& assets) {
    std::vector<SavedTile> out;
    out.reserve(static_cast<std::size_t>(layer.tileCount()));
    forEachSavedTile(layer, assets, [&](engine::CellCoord cell, const LevelTile* tile) {
        out.push_back({cell, tile});
    });
    return out;
}

void appendLiveLevelText(const Level& head, const LevelLayers& layers, std::string& out, const TileAssets& assets) {
    std::size_t tiles = 0;
    for (const engine::TileLayer* layer : layers)
        if (layer) tiles += static_cast<std::size_t>(layer->tileCount());
    out.reserve(out.size() + head.levelName.size() + head.levelDescription.size() + 64 + tiles * 12);
    appendLevelHead(head, out);
    LevelEntryWriter writer(out);
    for (const engine::TileLayer* layer : layers)
        if (layer)
            forEachSavedTile(*layer, assets, [&](engine::CellCoord cell, const LevelTile* tile) {
                writer.add(tile->Type, cell.x, cell.y);
            });
    writer.flush();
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

void TilePlacer::onEntry(std::int32_t code, std::int32_t x, std::int32_t y) { place(code, x, y); }

void TilePlacer::onEntries(const LevelEntry* entries, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) place(entries[i].code, entries[i].x, entries[i].y);
}

}  // namespace game
