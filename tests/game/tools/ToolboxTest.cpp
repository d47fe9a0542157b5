// A player's toolbox on a small world of its own, where a paste can leave an avatar no free
// cell: the paste is refused, says why, and writes nothing.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/PlayerTools.h"
#include "game/painting/painters/TileClipboard.h"
#include "game/painting/painters/ToolNotice.h"
#include "game/world/TileAssets.h"
#include "support/TestHost.h"

namespace {

using game::TileLayer;

// Reaches a 3 x 3 square round (0, 0) and paints nothing itself.
struct SmallPainter : game::ToolPainter {
    int brush() const override { return game::brush::oneCell; }
    bool drawing() const override { return true; }
    engine::CellRect reach() const override { return {{-1, -1, 0}, {1, 1, 0}}; }
    void place(engine::CellCoord) override {}
    game::ToolPreview::Look look() const override { return {}; }
};

TEST(Toolbox, APasteThatWouldLeaveTheAvatarNoFreeCellIsRefusedAndSaysWhy) {
    testing_support::TestHost host{{.registerGame = false}};
    SmallPainter painter;
    game::PlayerTools* tools = nullptr;
    engine::Body* avatar = nullptr;
    game::LevelLayers layers{};
    host.registerScene(1, [&](engine::Scene& s) {
        for (int i = 0; i < game::tileLayerCount; ++i)
            layers[i] = &s.createObject("layer").addComponent<engine::CellLayer>();
        engine::SceneObject& a = s.createObject("Avatar");
        a.setPosition({0.5f, 0.5f, -10});
        avatar = &a.addComponent<engine::Body>();
        avatar->setGravityScale(0);
        engine::SceneObject& t = s.createObject("Tools");
        tools = &t.addComponent<game::PlayerTools>();
        tools->painter = &painter;
        tools->layers = layers;
        tools->avatars = {avatar};
        tools->notice = &t.addComponent<game::ToolNotice>();
    });
    host.load(1);
    host.frame();
    // A copied 3 x 3 block of wall, put down over the whole reach.
    game::LevelLayers source{};
    engine::CellLayer walls;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) walls.set({x, y, 0}, &game::tileAssets().GreyWallRuleTile);
    source[static_cast<int>(TileLayer::collider)] = &walls;
    game::TileClipboard clip;
    clip.copyFrom(source, {{0, 0, 0}, {2, 2, 0}});
    tools->clipboardOfSeat = &clip;
    tools->placeArea({-1, -1, 0});
    EXPECT_EQ(tools->notice->shown(),
              "Cannot place here: the avatar would be shut inside a wall with no free cell left");
    EXPECT_EQ(layers[static_cast<int>(TileLayer::collider)]->tileCount(), 0) << "nothing written";
    EXPECT_EQ(avatar->position(), (engine::Vec2{0.5f, 0.5f}));
    // One cell of the block left out, and the avatar steps onto it.
    walls.set({2, 0, 0}, nullptr);
    clip.copyFrom(source, {{0, 0, 0}, {2, 2, 0}});
    tools->placeArea({-1, -1, 0});
    host.frame(2);
    EXPECT_EQ(layers[static_cast<int>(TileLayer::collider)]->tileCount(), 8);
    EXPECT_EQ(engine::Grid::worldToCell({avatar->position().x, avatar->position().y, 0}),
              (engine::CellCoord{1, -1, 0}));
}

}  // namespace
