// Water under either avatar of the shared-screen level, for each player apart (see
// WaterTilesInterxnScripts and TerrainContact): one linear drag for both players' wading.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace game {

class SharedModeBaseTilesInterxnScript;
class SharedModeJustPan;

class SharedModeWaterTilesInterxnScript : public engine::Component {
public:
    engine::Body* playerRigidBody = nullptr;
    engine::Body* player2RigidBody = nullptr;
    int waterDragAmt = 0;
    bool p1IsOnWaterTilemap = false;
    bool p2IsOnWaterTilemap = false;
    SharedModeBaseTilesInterxnScript* baseTilesBool = nullptr;
    SharedModeJustPan* justPanScript = nullptr;

    void onTriggerStart(const engine::Collider& other) override;
    void onTriggerStop(const engine::Collider& other) override;
};

}  // namespace game
