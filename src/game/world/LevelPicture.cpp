/*
 * Draws a level from above as an image of the square from worldMin to worldMax. drawLevelText
 * loads its text through TilePlacer into layers that live only for the call, then passes them to
 * drawLevelLayers, so text and live layers share one drawing path.
 */
#include "game/world/LevelPicture.h"

#include <array>

#include "engine/render/LayerPicture.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/WorldBounds.h"

namespace game {

engine::Image drawLevelLayers(const LevelLayers& layers, int cellPixels, std::uint32_t background) {
    engine::LayerPictureRequest request;
    request.min = {worldMin, worldMin, 0};
    request.max = {worldMax, worldMax, 0};
    request.cellPixels = cellPixels;
    request.background = background;
    std::array<const engine::CellLayer*, tileLayerCount> bottomToTop{};
    for (int i = 0; i < tileLayerCount; ++i) bottomToTop[i] = layers[i];
    return engine::drawLayerPicture(bottomToTop, request);
}

LevelPicture drawLevelText(std::string_view text, int cellPixels, std::uint32_t background) {
    std::array<engine::CellLayer, tileLayerCount> scratch;
    LevelLayers layers{};
    for (int i = 0; i < tileLayerCount; ++i) layers[i] = &scratch[i];
    linkLevelLooks(layers);
    TilePlacer placer(layers);
    LevelPicture picture;
    picture.report = readLevelText(text, placer);
    // Counted from the filled layers, not from placer.placed, so a cell set twice on one layer
    // counts once and cells outside the world add 0.
    for (const engine::CellLayer& layer : scratch)
        layer.forEachInOrder([&](engine::CellCoord c, const engine::TileAsset*) { picture.tiles += insideWorld(c); });
    picture.image = drawLevelLayers(layers, cellPixels, background);
    return picture;
}

}  // namespace game
