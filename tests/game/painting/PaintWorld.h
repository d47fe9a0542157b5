// A small world to paint in: the grid, the six layers and a draw camera at (0, 0, -10) with
// the game's shared tile assets, plus the strokes a player makes with the mouse.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "game/world/LevelLayers.h"
#include "game/world/TileAssets.h"
#include "support/TestHost.h"

namespace painting_test {

using Cell = std::pair<int, int>;
using CellSet = std::set<Cell>;

inline CellSet cellsOf(const engine::CellLayer& layer) {
    CellSet out;
    layer.forEachInOrder([&](engine::CellCoord c, const engine::TileAsset*) { out.insert({c.x, c.y}); });
    return out;
}

// Every tile of the six layers, cell by cell: (layer index, x, y) to the asset there.
using LayersSnapshot = std::map<std::tuple<int, int, int>, const engine::TileAsset*>;

struct PaintWorld {
    static constexpr int sceneIndex = 90;

    testing_support::TestHost host;
    const game::TileAssets& tiles = game::tileAssets();
    engine::Grid* grid = nullptr;
    engine::CellLayer* ground = nullptr;
    engine::CellLayer* liquid = nullptr;
    engine::CellLayer* waterfall = nullptr;
    engine::CellLayer* cliffFace = nullptr;
    engine::CellLayer* cliffEdge = nullptr;
    engine::CellLayer* collider = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;

    game::LevelLayers layers() const { return {ground, liquid, waterfall, cliffFace, cliffEdge, collider}; }

    LayersSnapshot snapshot() const {
        LayersSnapshot out;
        const game::LevelLayers all = layers();
        for (int i = 0; i < game::tileLayerCount; ++i)
            all[i]->forEachInOrder([&](engine::CellCoord c, const engine::TileAsset* t) { out[{i, c.x, c.y}] = t; });
        return out;
    }

    // Grows with every change of any of the six layers.
    std::uint64_t allVersions() const {
        return ground->version() + liquid->version() + waterfall->version() + cliffFace->version() +
               cliffEdge->version() + collider->version();
    }

    // Builds the world; `addPainters` puts the painter under test on the camera object.
    template <class AddPainters>
    void build(AddPainters addPainters) {
        host.registerScene(sceneIndex, [this, addPainters](engine::Scene& s) {
            grid = &s.createObject("Grid").addComponent<engine::Grid>();
            auto layer = [&](const char* name) { return &s.createObject(name).addComponent<engine::CellLayer>(); };
            ground = layer("ground");
            liquid = layer("liquid");
            waterfall = layer("waterfall");
            cliffFace = layer("cliffFace");
            cliffEdge = layer("cliffEdge");
            collider = layer("collider");
            cameraObject = &s.createObject("DrawCamera");
            cameraObject->setPosition({0, 0, -10});
            camera = &cameraObject->addComponent<engine::Camera>();
            camera->orthographicSize = 15;
            addPainters(*cameraObject);
        });
        host.load(sceneIndex);
    }

    // Centres the camera on a cell, so strokes can reach the edges of the world.
    void lookAt(int x, int y) { cameraObject->setPosition({x + 0.5f, y + 0.5f, -10}); }
    engine::Vec2 screenOf(int x, int y) { return host.cellToScreen("DrawCamera", x, y); }

    void press(int x, int y) {
        host.mouseDown(screenOf(x, y));
        host.frame();
    }
    void dragTo(int x, int y) {
        host.mouseMove(screenOf(x, y));
        host.frame();
    }
    void release() {
        host.mouseUp(host.rt().input.pointerPosition());
        host.frame();
    }
    void tap(int x, int y) {
        press(x, y);
        release();
    }
    int logCount(const std::string& line) { return host.log().count(line); }
};

}  // namespace painting_test
