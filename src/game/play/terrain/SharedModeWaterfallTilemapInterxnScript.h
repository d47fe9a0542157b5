// Waterfalls under either avatar of the shared-screen level, for each player apart (see
// WaterfallTilemapInterxnScript and TerrainContact), with the shared screen's gentler pull.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace game {

class SharedModeBaseTilesInterxnScript;
class SharedModeCliffTilemapInterxnScript;

class SharedModeWaterfallTilemapInterxnScript : public engine::Component {
public:
    engine::Body* playerRigidBody = nullptr;
    engine::Body* player2RigidBody = nullptr;
    bool p1IsOnWatTilemap = false;
    bool p2IsOnWatTilemap = false;
    SharedModeCliffTilemapInterxnScript* cliffTilemapScript = nullptr;
    SharedModeBaseTilesInterxnScript* baseTilemapScript = nullptr;

    void onTriggerStart(const engine::Collider& other) override;
    void onTriggerStop(const engine::Collider& other) override;
};

}  // namespace game
