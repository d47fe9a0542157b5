// A small play world for the play tests: the six layers, the avatar's real body, the play
// camera following it, the drag, the zoom, the taps and the four terrain components, wired as
// the level scene wires them. Tests paint the few cells they need.
#pragma once

#include <memory>

#include "engine/math/Vec.h"
#include "engine/tiles/CellCoord.h"
#include "support/TestHost.h"

namespace engine {
class Body;
class Camera;
class Grid;
class Scene;
class SceneObject;
class TileAsset;
class CellLayer;
}  // namespace engine

namespace game {
class BaseTilesInterxnScript;
class CliffTilemapInterxnScript;
class InteractWithTilemapScript;
class JustPan;
class JustZoom;
class WaterTilesInterxnScripts;
class WaterfallTilemapInterxnScript;
}  // namespace game

namespace play_test {

struct PlayWorld {
    engine::CellLayer* ground = nullptr;
    engine::CellLayer* liquid = nullptr;
    engine::CellLayer* waterfall = nullptr;
    engine::CellLayer* cliffFace = nullptr;
    engine::CellLayer* cliffEdge = nullptr;
    engine::CellLayer* collider = nullptr;
    engine::SceneObject* avatar = nullptr;
    engine::Body* body = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    game::JustPan* pan = nullptr;
    game::JustZoom* zoom = nullptr;
    game::InteractWithTilemapScript* interact = nullptr;
    game::BaseTilesInterxnScript* groundScript = nullptr;
    game::WaterTilesInterxnScripts* waterScript = nullptr;
    game::WaterfallTilemapInterxnScript* waterfallScript = nullptr;
    game::CliffTilemapInterxnScript* cliffScript = nullptr;
};

struct PlayWorldOptions {
    engine::Vec2 avatarAt{0.5f, 0.5f};
    float gravity = 2.0f;
    float avatarMass = 0.02f;
    int waterDragAmt = 3;
    int panSpeedUp = 1;
    float cameraSize = 5.0f;
    double frameTime = 1.0 / 60.0;
};

// A host with the play world loaded as its scene (no frame has run yet).
struct PlayHost {
    explicit PlayHost(PlayWorldOptions options = {});
    testing_support::TestHost host;
    PlayWorld w;

    // Screen pixels of a world point as the play camera shows it now.
    engine::Vec2 screenOf(engine::Vec2 world);
    // Pixels per world unit of the play camera.
    float ppu();
    engine::Vec2 avatarAt();
};

// Fills a box of cells (inclusive) of a layer with one tile.
void fill(engine::CellLayer& layer, int x0, int y0, int x1, int y1, const engine::TileAsset* tile);

}  // namespace play_test
