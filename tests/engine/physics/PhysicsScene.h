// A small world for the physics tests: a ground layer, a water layer and a wall layer on one
// grid, an avatar body tagged "Player", and recorders on the layers and on the avatar that
// write every trigger event into one shared list, in the order they arrive.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/TileAsset.h"
#include "support/TestHost.h"

namespace physics_test {

struct Tiles {
    engine::PlainTile grass, water, wall, closedDoor, openDoor;
    Tiles() {
        grass.name = "grass";
        water.name = "water";
        wall.name = "wall";
        wall.blocks = true;
        closedDoor.name = "closedDoor";
        closedDoor.blocks = true;
        openDoor.name = "openDoor";
    }
};

// Lines such as "Water: start Avatar at 0.42" (the layer side) and "Avatar: start Water".
struct Recorder : engine::Component {
    std::vector<std::string>* events = nullptr;
    engine::Body* watch = nullptr;  // whose x is written with layer-side events

    void onTriggerStart(const engine::Collider& other) override { note("start", other); }
    void onTriggerStop(const engine::Collider& other) override { note("stop", other); }

    std::vector<float> xs;  // the watched body's x at each layer-side event

private:
    void note(const char* what, const engine::Collider& other) {
        events->push_back(object().name() + ": " + what + " " + other.object->name());
        if (other.body) xs.push_back(other.body->position().x);
    }
};

struct PhysicsScene : ::testing::Test {
    static constexpr int sceneIndex = 1;
    testing_support::TestHost host{{.registerGame = false}};
    Tiles tiles;
    std::vector<std::string> events;

    engine::CellLayer* ground = nullptr;
    engine::CellLayer* water = nullptr;
    engine::CellLayer* walls = nullptr;
    engine::Body* avatar = nullptr;
    Recorder* groundRec = nullptr;
    Recorder* waterRec = nullptr;
    Recorder* avatarRec = nullptr;

    // Called inside the scene builder after the standard objects exist.
    virtual void fill(engine::Scene&) {}

    void SetUp() override {
        host.registerScene(sceneIndex, [this](engine::Scene& s) {
            engine::SceneObject& g = s.createObject("Ground");
            ground = &g.addComponent<engine::CellLayer>();
            ground->sortOrder = 0;
            ground->triggerArea = true;
            groundRec = &g.addComponent<Recorder>();
            engine::SceneObject& w = s.createObject("Water");
            water = &w.addComponent<engine::CellLayer>();
            water->sortOrder = 1;
            water->triggerArea = true;
            waterRec = &w.addComponent<Recorder>();
            engine::SceneObject& c = s.createObject("Collider");
            walls = &c.addComponent<engine::CellLayer>();
            walls->sortOrder = 5;
            walls->solid = true;
            engine::SceneObject& a = s.createObject("Avatar");
            a.setTag("Player");
            avatar = &a.addComponent<engine::Body>();
            avatar->setCircle(0.4f);
            avatar->setGravityScale(0);
            avatarRec = &a.addComponent<Recorder>();
            for (Recorder* r : {groundRec, waterRec, avatarRec}) {
                r->events = &events;
                r->watch = avatar;
            }
            fill(s);
        });
        host.load(sceneIndex);
        host.log().clear();
    }

    engine::PhysicsWorld& world() { return host.scene().service<engine::PhysicsWorld>(); }

    static void fillRect(engine::CellLayer& layer, int x0, int y0, int x1, int y1, const engine::TileAsset* t) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) layer.set({x, y, 0}, t);
    }

    void place(engine::Vec2 p) { avatar->object().setPosition({p.x, p.y, -10}); }
    // Runs frames until the avatar's x passes `x` in its direction of travel, at most `limit` s.
    void walkUntilX(float x, double limit = 20) {
        const float start = avatar->position().x;
        const double end = host.rt().time.realtime() + limit;
        while (host.rt().time.realtime() < end) {
            const float now = avatar->position().x;
            if ((x > start && now >= x) || (x < start && now <= x)) return;
            host.frame();
        }
        ADD_FAILURE() << "the avatar never reached x = " << x << ", it is at " << avatar->position().x;
    }
};

}  // namespace physics_test
