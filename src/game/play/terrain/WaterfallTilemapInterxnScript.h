// Waterfalls under the avatar: like cliffs, gravity pulls it down the screen until it has
// left both the waterfall and any cliff.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace game {

class BaseTilesInterxnScript;
class CliffTilemapInterxnScript;

class WaterfallTilemapInterxnScript : public engine::Component {
public:
    engine::Body* playerRigidBody = nullptr;
    bool isOnWatTilemap = false;
    CliffTilemapInterxnScript* cliffTilemapScript = nullptr;
    BaseTilesInterxnScript* baseTilemapScript = nullptr;

    void onTriggerStart(const engine::Collider& other) override;
    void onTriggerStop(const engine::Collider& other) override;
};

}  // namespace game
