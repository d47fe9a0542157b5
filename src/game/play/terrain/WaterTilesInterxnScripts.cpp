/*
 * Applies water's drag to the avatar on entering and undoes it on leaving, when the pan
 * component's boundary flag is also set if one is wired.
 */
#include "game/play/terrain/WaterTilesInterxnScripts.h"

#include "game/play/movement/JustPan.h"
#include "game/play/terrain/TerrainContact.h"

namespace game {

void WaterTilesInterxnScripts::onTriggerStart(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    TerrainContact::enterWater(*body, isOnWaterTilemap, waterDragAmt);
}

void WaterTilesInterxnScripts::onTriggerStop(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    // The ground flag is passed as null because leaving water does not change it.
    TerrainContact::leaveWater(*body, isOnWaterTilemap,
                               {nullptr, justPanScript ? &justPanScript->hasCrossedBoundary : nullptr});
}

}  // namespace game
