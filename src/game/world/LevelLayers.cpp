/*
 * Carries tiles between live layers, the tile lists of a Level and level text. Saving walks the
 * non-null layers with forEachSavedTile, either into those lists or, after the head, straight into
 * a LevelEntryWriter. Loading runs the other way: TilePlacer looks up each entry's code for its
 * layer and tile, sets the cell and counts what it placed or skipped.
 */
#include "game/world/LevelLayers.h"

namespace game {

void linkLevelLooks(const LevelLayers& layers) {
    engine::CellLayer* ground = layers[static_cast<int>(TileLayer::ground)];
    engine::CellLayer* liquid = layers[static_cast<int>(TileLayer::liquid)];
    // A null collider layer is still passed on; only ground and liquid are required.
    if (!ground || !liquid) return;
    engine::CellLayer* const grounds[] = {ground, liquid};
    engine::linkGroundLayers(grounds, layers[static_cast<int>(TileLayer::collider)]);
}

std::vector<SavedTile> getTilesFromMap(const engine::CellLayer& layer, const TileAssets& assets) {
    std::vector<SavedTile> out;
    out.reserve(static_cast<std::size_t>(layer.tileCount()));
    forEachSavedTile(layer, assets, [&](engine::CellCoord cell, const LevelTile* tile) {
        out.push_back({cell, tile});
    });
    return out;
}

namespace {

void writeEntries(LevelEntryWriter& writer, const LevelLayers& layers, const TileAssets& assets) {
    for (const engine::CellLayer* layer : layers)
        if (layer)
            forEachSavedTile(*layer, assets, [&](engine::CellCoord cell, const LevelTile* tile) {
                writer.add(tile->Type, cell.x, cell.y);
            });
    // Hands on whatever the writer still buffers, so the text is complete on return.
    writer.flush();
}

}  // namespace

void appendLiveLevelText(const Level& head, const LevelLayers& layers, std::string& out, const TileAssets& assets) {
    std::size_t tiles = 0;
    for (const engine::CellLayer* layer : layers)
        if (layer) tiles += static_cast<std::size_t>(layer->tileCount());
    // An estimate, not a limit: 1000 tiles under a 5-byte name and a 20-byte description ask for 5
    // + 20 + 64 + 12000 = 12089 bytes beyond what `out` holds.
    out.reserve(out.size() + head.levelName.size() + head.levelDescription.size() + 64 + tiles * 12);
    appendLevelHead(head, out);
    LevelEntryWriter writer(out);
    writeEntries(writer, layers, assets);
}

void writeLiveLevelText(const Level& head, const LevelLayers& layers, LevelEntryWriter::Target& target,
                        const TileAssets& assets) {
    std::string headText;
    appendLevelHead(head, headText);
    target.take(headText);
    LevelEntryWriter writer(target);
    writeEntries(writer, layers, assets);
}

void collectLayers(Level& level, const LevelLayers& layers, const TileAssets& assets) {
    // Indexed by the same number as the layers, so this order must match TileLayer.
    std::vector<SavedTile>* lists[tileLayerCount] = {&level.baseTiles,      &level.liquidTiles,
                                                     &level.waterfallTiles, &level.cliffFaceTiles,
                                                     &level.cliffEdgeTiles, &level.colliderTiles};
    // A null layer empties its list, so no tiles of an earlier collect remain.
    for (int i = 0; i < tileLayerCount; ++i) {
        if (layers[i])
            *lists[i] = getTilesFromMap(*layers[i], assets);
        else
            lists[i]->clear();
    }
}

void TilePlacer::onEntry(std::int32_t code, std::int32_t x, std::int32_t y) { place(code, x, y); }

void TilePlacer::onEntries(const LevelEntry* entries, std::size_t count) {
    // Entries come in long runs on one layer. The counts are kept in locals and handed over
    // at the end of each run: a count kept in memory would make every entry wait for the
    // one before it.
    int runLayer = -1, run = 0, skippedHere = 0;
    engine::CellLayer* target = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const LevelEntry& e = entries[i];
        const LoadEntry* entry = assets_.loadEntry(e.code);
        if (!entry) {
            ++skippedHere;
            continue;
        }
        const int layer = static_cast<int>(entry->layer);
        if (layer != runLayer) {
            // For entries on layers 0, 0, 2 the third adds 2 to placed[0] and starts a new run.
            if (runLayer >= 0) placed[runLayer] += run;
            runLayer = layer;
            run = 0;
            target = layers_[layer];
        }
        // Counted even when the layer is null, as place does.
        ++run;
        if (target) target->set({e.x, e.y, 0}, entry->tile);
    }
    // No later entry hands over the last run; runLayer is still -1 if no code was known.
    if (runLayer >= 0) placed[runLayer] += run;
    skipped += skippedHere;
}

}  // namespace game
