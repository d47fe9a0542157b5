/*
 * Filters trigger events down to the avatar's, then lets LayerTouches decide which ones count. The
 * first touch sets the flag and turns gravity on, and the last release hands the neighbouring
 * terrains' flags to leaveSlope.
 */
#include "game/play/terrain/CliffTilemapInterxnScript.h"

#include "game/play/terrain/BaseTilesInterxnScript.h"
#include "game/play/terrain/TerrainContact.h"
#include "game/play/terrain/WaterfallTilemapInterxnScript.h"

namespace game {

void CliffTilemapInterxnScript::onTriggerStart(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    // Touches are counted under the touching body, even when another body is wired to receive the
    // effect.
    if (!body || !touches_.start(other.body)) return;
    TerrainContact::enterSlope(*body, isOnCliffTilemap, TerrainContact::slopeGravityScale);
}

void CliffTilemapInterxnScript::onTriggerStop(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body || !touches_.stop(other.body)) return;
    TerrainContact::leaveSlope(*body, isOnCliffTilemap, watTilemapScript && watTilemapScript->isOnWatTilemap,
                               baseTilemapScript && baseTilemapScript->isOnBaseTilemap);
}

}  // namespace game
