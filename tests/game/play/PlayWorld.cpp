/*
 * Builds the small level as a scene function registered under number 1 and then loads it, which
 * fills the pointers in `w` that tests use to reach layers, body, camera and components. Objects
 * come first and their links last, because the terrain components point at one another. The scene
 * owns what is created here; `w` only borrows it, so its pointers are good only while that scene
 * is loaded. The small query methods read the live camera and body, so their answers change as
 * frames run.
 */
#include "PlayWorld.h"

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "game/play/movement/CameraFollowScript.h"
#include "game/play/movement/JustPan.h"
#include "game/play/movement/JustZoom.h"
#include "game/play/taps/InteractWithTilemapScript.h"
#include "game/play/taps/TapTiles.h"
#include "game/play/terrain/BaseTilesInterxnScript.h"
#include "game/play/terrain/CliffTilemapInterxnScript.h"
#include "game/play/terrain/WaterTilesInterxnScripts.h"
#include "game/play/terrain/WaterfallTilemapInterxnScript.h"

namespace play_test {

namespace {

// A layer is either a trigger area that reports overlap or a solid one that blocks, never both.
// Only "collider" is made solid below; the five others let the avatar pass over them.
engine::CellLayer* layer(engine::Scene& s, const char* name, int order, bool trigger) {
    engine::CellLayer& l = s.createObject(name).addComponent<engine::CellLayer>();
    l.sortOrder = order;
    l.triggerArea = trigger;
    l.solid = !trigger;
    return &l;
}

}  // namespace

// Both corners are included: (0, 0) to (2, 1) sets six cells. A box with its corners swapped sets
// none.
void fill(engine::CellLayer& l, int x0, int y0, int x1, int y1, const engine::TileAsset* tile) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) l.set({x, y, 0}, tile);
}

PlayHost::PlayHost(PlayWorldOptions o)
    : host(testing_support::HostOptions{.frameTime = o.frameTime, .registerGame = false}) {
    // The lambda keeps `this`, so a PlayHost must stay where it was built. The options are copied
    // in because the constructor's parameter may be gone if the function runs again. `w` is
    // declared after `host`, but both are ready by the time this body fills it.
    host.registerScene(1, [this, o](engine::Scene& s) {
        s.service<engine::PhysicsWorld>().setGravity(o.gravity);
        engine::Grid& grid = s.createObject("Grid").addComponent<engine::Grid>();
        w.ground = layer(s, "ground", 0, true);
        w.liquid = layer(s, "liquid", 1, true);
        w.waterfall = layer(s, "waterfall", 2, true);
        w.cliffFace = layer(s, "cliffFace", 3, true);
        w.cliffEdge = layer(s, "cliffEdge", 4, true);
        w.collider = layer(s, "collider", 5, false);

        w.avatar = &s.createObject("Avatar");
        w.avatar->setTag("Player");
        w.avatar->setPosition({o.avatarAt.x, o.avatarAt.y, -10});
        w.body = &w.avatar->addComponent<engine::Body>();
        w.body->setCircle(0.4f);
        w.body->setMass(o.avatarMass);
        // The world's gravity must not drag the avatar down the screen, since y is a walking
        // direction here.
        w.body->setGravityScale(0);

        w.cameraObject = &s.createObject("MainCamera");
        // Starts on the avatar, so the view is centred on its follow target from the outset.
        w.cameraObject->setPosition({o.avatarAt.x, o.avatarAt.y, -10});
        w.camera = &w.cameraObject->addComponent<engine::Camera>();
        w.camera->orthographicSize = o.cameraSize;
        w.cameraObject->addComponent<game::CameraFollowScript>().target = w.avatar;
        w.pan = &w.cameraObject->addComponent<game::JustPan>();
        w.pan->baseCamera = w.camera;
        w.pan->playerRigidBody = w.body;
        w.pan->panSpeedUp = o.panSpeedUp;
        w.zoom = &w.cameraObject->addComponent<game::JustZoom>();
        w.zoom->baseCamera = w.camera;
        w.interact = &w.cameraObject->addComponent<game::InteractWithTilemapScript>();
        w.interact->m_camera = w.camera;
        w.interact->grid = &grid;
        w.interact->colliderTilemap = w.collider;
        game::useCatalogueTapTiles(*w.interact);

        w.groundScript = &w.ground->object().addComponent<game::BaseTilesInterxnScript>();
        w.waterScript = &w.liquid->object().addComponent<game::WaterTilesInterxnScripts>();
        w.waterfallScript = &w.waterfall->object().addComponent<game::WaterfallTilemapInterxnScript>();
        w.cliffScript = &w.cliffFace->object().addComponent<game::CliffTilemapInterxnScript>();
        // The cliff has two layers but one component: the relay on the edge layer points to the
        // script on the face layer.
        w.cliffEdge->object().addComponent<game::CliffLayerRelay>().cliff = w.cliffScript;
        // The list holds the addresses of the four pointer fields, so the assignment sets each
        // script's own field to the one shared body.
        for (auto* c : {&w.groundScript->playerRigidBody, &w.waterScript->playerRigidBody,
                        &w.waterfallScript->playerRigidBody, &w.cliffScript->playerRigidBody})
            *c = w.body;
        // Ground and water point at each other, as do waterfall and cliff, so these links can be
        // made only after all four components exist.
        w.groundScript->waterTilemapScript = w.waterScript;
        w.groundScript->justPanScript = w.pan;
        w.waterScript->waterDragAmt = o.waterDragAmt;
        w.waterScript->baseTilesBool = w.groundScript;
        w.waterScript->justPanScript = w.pan;
        w.cliffScript->watTilemapScript = w.waterfallScript;
        w.cliffScript->baseTilemapScript = w.groundScript;
        w.waterfallScript->cliffTilemapScript = w.cliffScript;
        w.waterfallScript->baseTilemapScript = w.groundScript;
    });
    host.load(1);
}

// The point is taken on the z = 0 plane. Ask again after the camera has moved or zoomed, as an
// earlier result no longer fits.
engine::Vec2 PlayHost::screenOf(engine::Vec2 world) { return w.camera->worldToScreen({world.x, world.y, 0}); }

float PlayHost::ppu() { return w.camera->pixelsPerUnit(); }

// Read from the physics body, not from the scene object's own position.
engine::Vec2 PlayHost::avatarAt() { return w.body->position(); }

}  // namespace play_test
