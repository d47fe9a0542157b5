/*
 * Sets and clears each player's waterfall flag and gravity. It mirrors the cliff component, and
 * each reads the other's flag on leaving, so whichever slope is left last turns gravity off.
 */
#include "game/play/terrain/SharedModeWaterfallTilemapInterxnScript.h"

#include "game/play/terrain/SharedModeBaseTilesInterxnScript.h"
#include "game/play/terrain/SharedModeCliffTilemapInterxnScript.h"
#include "game/play/terrain/TerrainContact.h"

namespace game {

// Touches are not counted here as they are for cliffs: every start sets the flag and every stop
// clears it.
void SharedModeWaterfallTilemapInterxnScript::onTriggerStart(const engine::Collider& other) {
    const TerrainContact::SharedAvatar a = TerrainContact::sharedAvatar(other, playerRigidBody, player2RigidBody);
    if (!a.body) return;
    TerrainContact::enterSlope(*a.body, a.player == SharedPlayer::one ? p1IsOnWatTilemap : p2IsOnWatTilemap,
                               TerrainContact::sharedSlopeGravityScale);
}

void SharedModeWaterfallTilemapInterxnScript::onTriggerStop(const engine::Collider& other) {
    const TerrainContact::SharedAvatar a = TerrainContact::sharedAvatar(other, playerRigidBody, player2RigidBody);
    if (!a.body) return;
    const bool one = a.player == SharedPlayer::one;
    // Only the same player's flags matter; the other player standing on a cliff must not keep this
    // one's gravity on.
    const bool onCliff =
        cliffTilemapScript && (one ? cliffTilemapScript->p1IsOnCliffTilemap : cliffTilemapScript->p2IsOnCliffTilemap);
    const bool onGround =
        baseTilemapScript && (one ? baseTilemapScript->p1IsOnBaseTilemap : baseTilemapScript->p2IsOnBaseTilemap);
    TerrainContact::leaveSlope(*a.body, one ? p1IsOnWatTilemap : p2IsOnWatTilemap, onCliff, onGround);
}

}  // namespace game
