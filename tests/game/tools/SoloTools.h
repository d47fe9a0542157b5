// The real single-player level of slot 0 in draw mode, for the builder's tools: presses and
// drags on cells through the draw camera, the palette's buttons, keys, and the six layers,
// the preview and the tools' notice to look at.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/PlayerTools.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/painting/painters/TileClipboard.h"
#include "game/world/TileAssets.h"
#include "game/world/TileLayer.h"
#include "support/TestHost.h"

namespace tools_test {

using Snapshot = std::map<std::tuple<int, int, int>, const engine::TileAsset*>;

inline const game::TileAssets& tiles() { return game::tileAssets(); }

class SoloTools : public ::testing::Test {
protected:
    void SetUp() override {
        game::builderClipboard(0).clear();  // the clipboard outlives scenes: start each test afresh
        host.load(1);
        host.wait(1.5);  // the black start panel lifts and the grass is laid
        host.click("DrawModeToggle");
    }

    engine::CellLayer& layer(game::TileLayer l) {
        return *host.scene().find(game::tileLayerName(l))->getComponent<engine::CellLayer>();
    }
    const engine::TileAsset* at(game::TileLayer l, int x, int y) { return layer(l).get({x, y, 0}); }
    Snapshot snapshot() {
        Snapshot out;
        for (int i = 0; i < game::tileLayerCount; ++i)
            layer(static_cast<game::TileLayer>(i)).forEachInOrder([&](engine::CellCoord c, const engine::TileAsset* t) {
                out[{i, c.x, c.y}] = t;
            });
        return out;
    }
    game::PlayerTools& tools() { return *host.scene().findComponent<game::PlayerTools>(); }
    game::StrokeHistory& history() { return *host.scene().findComponent<game::StrokeHistory>(); }
    std::string notice() {
        engine::SceneObject* o = host.scene().find("ToolNoticeText");
        return o && o->activeInHierarchy() ? o->getComponent<engine::ui::Text>()->text : "";
    }
    bool usable(const std::string& button) {
        return host.scene().find(button)->getComponent<engine::ui::Button>()->interactable();
    }

    engine::Vec2 cell(int x, int y) { return host.cellToScreen("DrawCamera", x, y); }
    // Pressed on `from`, dragged through `via` to `to`, a frame each, let go on `to`.
    void drag(engine::CellCoord from, engine::CellCoord to, std::initializer_list<engine::CellCoord> via = {}) {
        host.mouseDown(cell(from.x, from.y));
        host.frame();
        for (const engine::CellCoord& c : via) {
            host.mouseMove(cell(c.x, c.y));
            host.frame();
        }
        host.mouseMove(cell(to.x, to.y));
        host.frame();
        host.mouseUp(cell(to.x, to.y));
        host.frame();
    }
    void tap(int x, int y) { drag({x, y, 0}, {x, y, 0}); }
    void keyDown(engine::Key k) {
        host.keyDown(k);
        host.frame();
    }
    void keyUp(engine::Key k) {
        host.keyUp(k);
        host.frame();
    }
    void ctrl(engine::Key k) {
        keyDown(engine::Key::Control);
        host.key(k);
        host.frame();
        keyUp(engine::Key::Control);
    }

    testing_support::TestHost host;
};

}  // namespace tools_test
