/*
 * Turns gravity on for the avatar at a waterfall and hands the cliff and ground flags to
 * leaveSlope when it leaves, without counting touches.
 */
#include "game/play/terrain/WaterfallTilemapInterxnScript.h"

#include "game/play/terrain/BaseTilesInterxnScript.h"
#include "game/play/terrain/CliffTilemapInterxnScript.h"
#include "game/play/terrain/TerrainContact.h"

namespace game {

void WaterfallTilemapInterxnScript::onTriggerStart(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    TerrainContact::enterSlope(*body, isOnWatTilemap, TerrainContact::slopeGravityScale);
}

void WaterfallTilemapInterxnScript::onTriggerStop(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    // With the cliff flag still set, only the waterfall flag changes, and the cliff's last release
    // ends the pull.
    TerrainContact::leaveSlope(*body, isOnWatTilemap, cliffTilemapScript && cliffTilemapScript->isOnCliffTilemap,
                               baseTilemapScript && baseTilemapScript->isOnBaseTilemap);
}

}  // namespace game
