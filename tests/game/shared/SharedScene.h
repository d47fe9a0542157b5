// The real shared-screen level scene of a slot, played headless: touches by finger in either
// half, clicks on the players' buttons, and the layers, avatars and components to look at.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "support/TestHost.h"

namespace shared_test {

using K = engine::RawEvent::Kind;

struct SharedScene {
    explicit SharedScene(int slot = 0, testing_support::HostOptions options = {}) : host(options) {
        host.load(2 * slot + 2);
        host.wait(1.5);  // the black start panel lifts and the new level's grass is laid
    }

    engine::Scene& scene() { return host.scene(); }
    template <class T>
    T& component() {
        T* c = scene().findComponent<T>();
        if (!c) throw std::runtime_error("no such component in the shared scene");
        return *c;
    }
    // The layers by their object names: "ground", "liquid", ..., "collider".
    engine::CellLayer& layer(const char* name) {
        engine::SceneObject* o = scene().find(name);
        if (!o) throw std::runtime_error(std::string("no layer ") + name);
        return *o->getComponent<engine::CellLayer>();
    }
    const engine::TileAsset* at(const char* layerName, int x, int y) { return layer(layerName).get({x, y, 0}); }
    bool shown(const std::string& name) {
        engine::SceneObject* o = scene().find(name);
        return o && o->activeInHierarchy();
    }
    // Screen pixels at the centre of cell (x, y) in player 1's (1) or player 2's (2) view.
    engine::Vec2 cell(int player, int x, int y) {
        return host.cellToScreen(player == 1 ? "P1Camera" : "P2Camera", x, y);
    }
    // The cell player 1's (1) or player 2's (2) camera shows at screen point `p`.
    engine::CellCoord cellAt(int player, engine::Vec2 p) {
        auto* camera = scene().find(player == 1 ? "P1Camera" : "P2Camera")->getComponent<engine::Camera>();
        return engine::Grid::worldToCell(camera->screenToWorld({p.x, p.y, 0}));
    }
    // A finger lands at `p` and lifts in the next frame.
    void tap(int finger, engine::Vec2 p) {
        host.touch(finger, K::TouchDown, p);
        host.frame();
        host.touch(finger, K::TouchUp, p);
        host.frame();
    }
    void touch(int finger, K kind, engine::Vec2 p) { host.touch(finger, kind, p); }

    testing_support::TestHost host;
};

}  // namespace shared_test
