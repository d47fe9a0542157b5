// The real single-player level scene of slot 0, played headless from the moment its black
// start panel has lifted: the avatar, the play camera and the layers to look at and change.
#pragma once

#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "support/TestHost.h"

namespace solo_test {

class SoloLevel : public ::testing::Test {
protected:
    void SetUp() override {
        host.load(1);
        host.wait(1.5);  // the black start panel lifts and the grass is laid
        avatar = host.scene().find("Avatar");
        body = avatar->getComponent<engine::Body>();
        mainCam = host.scene().find("MainCamera")->getComponent<engine::Camera>();
    }

    // The layers by their object names: "ground", "liquid", ..., "collider".
    engine::CellLayer& layer(const char* name) { return *host.scene().find(name)->getComponent<engine::CellLayer>(); }
    // Cell by cell, as painting sets them.
    void fill(const char* name, int x0, int y0, int x1, int y1, const engine::TileAsset* tile) {
        engine::CellLayer& l = layer(name);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) l.set({x, y, 0}, tile);
    }
    engine::Vec2 at() { return body->position(); }

    testing_support::TestHost host;
    engine::SceneObject* avatar = nullptr;
    engine::Body* body = nullptr;
    engine::Camera* mainCam = nullptr;
};

}  // namespace solo_test
