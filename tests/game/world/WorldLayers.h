// Six standalone tile layers for tests of the level text, without a scene.
#pragma once

#include <array>

#include "engine/tiles/CellLayer.h"
#include "game/world/LevelLayers.h"

struct WorldLayers {
    std::array<engine::CellLayer, game::tileLayerCount> owned;
    game::LevelLayers ptrs() {
        game::LevelLayers l{};
        for (int i = 0; i < game::tileLayerCount; ++i) l[i] = &owned[i];
        return l;
    }
    engine::CellLayer& operator[](game::TileLayer which) { return owned[static_cast<int>(which)]; }
};
