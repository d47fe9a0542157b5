/*
 * Slows the avatar with linear drag while it is in water and restores free movement on leaving.
 * Its water flag lets ground contact pass without stopping the finger's drag; the stop comes here
 * instead, once the water is left.
 */
#include "game/play/WaterTilesInterxnScripts.h"

#include "engine/physics/Body.h"
#include "game/play/JustPan.h"
#include "game/play/TerrainContact.h"

namespace game {

void WaterTilesInterxnScripts::onTriggerStart(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    isOnWaterTilemap = true;
    body->setLinearDrag(static_cast<float>(waterDragAmt));
}

void WaterTilesInterxnScripts::onTriggerStop(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    isOnWaterTilemap = false;
    body->setLinearDrag(0);
    body->setVelocity({0, 0});
    if (justPanScript) justPanScript->hasCrossedBoundary = true;
}

}  // namespace game
