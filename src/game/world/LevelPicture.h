// How a level looks from above: the whole playable square drawn from the live layers or from
// a slot text, with the game's own tile pictures (see engine/render/LayerPicture.h for how a
// cell is coloured at each size). The slot menu shows these small, `--render-level` large.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/SpriteAtlas.h"
#include "game/world/LevelLayers.h"
#include "game/world/LevelTextReader.h"

namespace game {

struct LevelPicture {
    engine::Image image;
    // What the reader met: a damaged text is drawn as far as it loads.
    LevelTextReport report;
    int tiles = 0;  // tiles of the level inside the playable square
};

engine::Image drawLevelLayers(const LevelLayers& layers, int cellPixels, std::uint32_t background);
// Reads the text the way a level scene loads it, into layers of its own.
LevelPicture drawLevelText(std::string_view text, int cellPixels, std::uint32_t background);

}  // namespace game
