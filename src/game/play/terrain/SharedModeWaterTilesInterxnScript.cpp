/*
 * Routes water contacts to the touching player's body and flag. Entering sets the drag, and
 * leaving clears it, stops the body and marks that player's boundary as crossed when a pan
 * component is wired.
 */
#include "game/play/terrain/SharedModeWaterTilesInterxnScript.h"

#include "game/play/movement/SharedModeJustPan.h"
#include "game/play/terrain/TerrainContact.h"

namespace game {

void SharedModeWaterTilesInterxnScript::onTriggerStart(const engine::Collider& other) {
    const TerrainContact::SharedAvatar a = TerrainContact::sharedAvatar(other, playerRigidBody, player2RigidBody);
    if (!a.body) return;
    TerrainContact::enterWater(*a.body, a.player == SharedPlayer::one ? p1IsOnWaterTilemap : p2IsOnWaterTilemap,
                               waterDragAmt);
}

void SharedModeWaterTilesInterxnScript::onTriggerStop(const engine::Collider& other) {
    const TerrainContact::SharedAvatar a = TerrainContact::sharedAvatar(other, playerRigidBody, player2RigidBody);
    if (!a.body) return;
    // Only this pointer is filled in, since leaveWater does not use the ground flag.
    TerrainContact::DragFlags drag;
    if (justPanScript) drag.hasCrossedBoundary = justPanScript->terrainFlags(a.player).hasCrossedBoundary;
    TerrainContact::leaveWater(*a.body, a.player == SharedPlayer::one ? p1IsOnWaterTilemap : p2IsOnWaterTilemap, drag);
}

}  // namespace game
