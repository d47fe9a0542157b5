// Cliffs under the avatar: gravity pulls it down the screen while it touches a cliff, and
// lets go only once it has left both the cliffs and any waterfall.
//
// The cliff is drawn on two layers (faces and edges), so touches are counted per body
// (LayerTouches). CliffLayerRelay forwards the second layer's events to the cliff component.
#pragma once

#include "engine/scene/Component.h"
#include "game/play/terrain/LayerTouches.h"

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
    LayerTouches touches_;
};

// Sits on the second cliff layer and hands its touches to the scene's cliff component (the
// single player's or the shared screen's).
class CliffLayerRelay : public engine::Component {
public:
    engine::Component* cliff = nullptr;

    void onTriggerStart(const engine::Collider& other) override {
        if (cliff) cliff->onTriggerStart(other);
    }
    void onTriggerStop(const engine::Collider& other) override {
        if (cliff) cliff->onTriggerStop(other);
    }
};

}  // namespace game
