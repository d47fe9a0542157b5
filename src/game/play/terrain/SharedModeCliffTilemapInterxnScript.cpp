/*
 * Maps a trigger event to one player, counts it, and applies the slope's effect to that player's
 * body and flag. The last release also looks at the same player's waterfall and ground flags.
 */
#include "game/play/terrain/SharedModeCliffTilemapInterxnScript.h"

#include "game/play/terrain/SharedModeBaseTilesInterxnScript.h"
#include "game/play/terrain/SharedModeWaterfallTilemapInterxnScript.h"
#include "game/play/terrain/TerrainContact.h"

namespace game {

void SharedModeCliffTilemapInterxnScript::onTriggerStart(const engine::Collider& other) {
    const TerrainContact::SharedAvatar a = TerrainContact::sharedAvatar(other, playerRigidBody, player2RigidBody);
    // One counter serves both players because it is keyed by the touching body. The avatar test
    // comes first, so other bodies are never counted.
    if (!a.body || !touches_.start(other.body)) return;
    TerrainContact::enterSlope(*a.body, a.player == SharedPlayer::one ? p1IsOnCliffTilemap : p2IsOnCliffTilemap,
                               TerrainContact::sharedSlopeGravityScale);
}

void SharedModeCliffTilemapInterxnScript::onTriggerStop(const engine::Collider& other) {
    const TerrainContact::SharedAvatar a = TerrainContact::sharedAvatar(other, playerRigidBody, player2RigidBody);
    if (!a.body || !touches_.stop(other.body)) return;
    const bool one = a.player == SharedPlayer::one;
    // If player 1 leaves the cliff with p1IsOnWatTilemap set, gravity stays on, and the
    // waterfall's own stop turns it off later.
    const bool onWaterfall =
        watTilemapScript && (one ? watTilemapScript->p1IsOnWatTilemap : watTilemapScript->p2IsOnWatTilemap);
    const bool onGround =
        baseTilemapScript && (one ? baseTilemapScript->p1IsOnBaseTilemap : baseTilemapScript->p2IsOnBaseTilemap);
    TerrainContact::leaveSlope(*a.body, one ? p1IsOnCliffTilemap : p2IsOnCliffTilemap, onWaterfall, onGround);
}

}  // namespace game
