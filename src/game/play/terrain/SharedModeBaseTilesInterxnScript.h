// Ground under either avatar of the shared-screen level, for each player apart (see
// BaseTilesInterxnScript and TerrainContact): stepping onto ground from anywhere but water
// ends that player's current drag and stops their avatar.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace game {

class SharedModeJustPan;
class SharedModeWaterTilesInterxnScript;

class SharedModeBaseTilesInterxnScript : public engine::Component {
public:
    engine::Body* playerRigidBody = nullptr;
    engine::Body* player2RigidBody = nullptr;
    bool p1IsOnBaseTilemap = false;
    bool p2IsOnBaseTilemap = false;
    SharedModeWaterTilesInterxnScript* waterTilemapScript = nullptr;
    SharedModeJustPan* justPanScript = nullptr;

    void onTriggerStart(const engine::Collider& other) override;
    void onTriggerStop(const engine::Collider& other) override;
};

}  // namespace game
