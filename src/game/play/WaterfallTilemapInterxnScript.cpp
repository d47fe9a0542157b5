/*
 * Passes the avatar's contacts with a waterfall to the shared slope rules, and on leaving reads
 * the cliff and ground flags of the neighbouring components.
 */
#include "game/play/WaterfallTilemapInterxnScript.h"

#include "game/play/BaseTilesInterxnScript.h"
#include "game/play/CliffTilemapInterxnScript.h"
#include "game/play/TerrainContact.h"

namespace game {

void WaterfallTilemapInterxnScript::onTriggerStart(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    TerrainContact::enterSlope(*body, isOnWatTilemap, TerrainContact::slopeGravityScale);
}

void WaterfallTilemapInterxnScript::onTriggerStop(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    // A component left unset counts as not touched, so without a cliff script leaving the
    // waterfall ends the pull at once.
    TerrainContact::leaveSlope(*body, isOnWatTilemap, cliffTilemapScript && cliffTilemapScript->isOnCliffTilemap,
                               baseTilemapScript && baseTilemapScript->isOnBaseTilemap);
}

}  // namespace game
