// Cliffs under either avatar of the shared-screen level, for each player apart (see
// CliffTilemapInterxnScript and TerrainContact), with the shared screen's gentler pull.
#pragma once

#include "engine/scene/Component.h"
#include "game/play/terrain/LayerTouches.h"

namespace engine {
class Body;
}

namespace game {

class SharedModeBaseTilesInterxnScript;
class SharedModeWaterfallTilemapInterxnScript;

class SharedModeCliffTilemapInterxnScript : public engine::Component {
public:
    engine::Body* playerRigidBody = nullptr;
    engine::Body* player2RigidBody = nullptr;
    bool p1IsOnCliffTilemap = false;
    bool p2IsOnCliffTilemap = false;
    SharedModeWaterfallTilemapInterxnScript* watTilemapScript = nullptr;
    SharedModeBaseTilesInterxnScript* baseTilemapScript = nullptr;

    void onTriggerStart(const engine::Collider& other) override;
    void onTriggerStop(const engine::Collider& other) override;

private:
    LayerTouches touches_;
};

}  // namespace game
