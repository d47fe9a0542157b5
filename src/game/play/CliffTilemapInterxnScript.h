// Cliffs under the avatar: gravity pulls it down the screen while it touches a cliff, and
// lets go only once it has left both the cliffs and any waterfall.
//
// The cliff is drawn on two layers (faces and edges) and a body often touches both at once,
// so touches are counted per body: the cliff starts with the first layer touched and stops
// with the last one left. CliffLayerRelay forwards the second layer's events here.
#pragma once

#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace game {

class BaseTilesInterxnScript;
class WaterfallTilemapInterxnScript;

class CliffTilemapInterxnScript : public engine::Component {
public:
    engine::Body* playerRigidBody = nullptr;
    bool isOnCliffTilemap = false;
    WaterfallTilemapInterxnScript* watTilemapScript = nullptr;
    BaseTilesInterxnScript* baseTilemapScript = nullptr;

    void onTriggerStart(const engine::Collider& other) override;
    void onTriggerStop(const engine::Collider& other) override;

private:
    std::unordered_map<const engine::Body*, int> touches_;
};

// Sits on the second cliff layer and hands its touches to the scene's cliff component.
class CliffLayerRelay : public engine::Component {
public:
    CliffTilemapInterxnScript* cliff = nullptr;

    void onTriggerStart(const engine::Collider& other) override {
        if (cliff) cliff->onTriggerStart(other);
    }
    void onTriggerStop(const engine::Collider& other) override {
        if (cliff) cliff->onTriggerStop(other);
    }
};

}  // namespace game
