// The paint world with the draw-mode painter and an undo history beside it, as the level scene
// puts them on the draw camera.
#pragma once

#include "PaintWorld.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/PainterTiles.h"
#include "game/painting/painters/StrokeHistory.h"

namespace painting_test {

struct UndoPaintWorld : PaintWorld {
    game::CreateTilesScript* painter = nullptr;
    game::StrokeHistory* history = nullptr;

    void buildWithHistory() {
        build([this](engine::SceneObject& cam) {
            painter = &cam.addComponent<game::CreateTilesScript>();
            game::connectToLevel(*painter, camera, grid, layers());
            game::useCatalogueTiles(*painter);
            history = &cam.addComponent<game::StrokeHistory>();
            const game::LevelLayers l = layers();
            history->layers.assign(l.begin(), l.end());
            painter->strokeHistory = history;
        });
    }
};

}  // namespace painting_test
