/*
 * Resolves which player touched the ground and passes that player's flag and drag pointers to
 * TerrainContact. The two players share nothing but the wired components.
 */
#include "game/play/terrain/SharedModeBaseTilesInterxnScript.h"

#include "game/play/movement/SharedModeJustPan.h"
#include "game/play/terrain/SharedModeWaterTilesInterxnScript.h"
#include "game/play/terrain/TerrainContact.h"

namespace game {

namespace {
// Without a pan component the flags are empty; enterGround and leaveGround test each pointer
// before writing through it.
TerrainContact::DragFlags flagsOf(SharedModeJustPan* pan, SharedPlayer which) {
    return pan ? pan->terrainFlags(which) : TerrainContact::DragFlags{};
}
}  // namespace

void SharedModeBaseTilesInterxnScript::onTriggerStart(const engine::Collider& other) {
    const TerrainContact::SharedAvatar a = TerrainContact::sharedAvatar(other, playerRigidBody, player2RigidBody);
    if (!a.body) return;
    const bool one = a.player == SharedPlayer::one;
    // Read at the moment of contact: if this player's water flag is still set, the ground contact
    // does not mark the boundary as crossed.
    const bool inWater =
        waterTilemapScript && (one ? waterTilemapScript->p1IsOnWaterTilemap : waterTilemapScript->p2IsOnWaterTilemap);
    TerrainContact::enterGround(*a.body, one ? p1IsOnBaseTilemap : p2IsOnBaseTilemap, flagsOf(justPanScript, a.player),
                                inWater);
}

void SharedModeBaseTilesInterxnScript::onTriggerStop(const engine::Collider& other) {
    const TerrainContact::SharedAvatar a = TerrainContact::sharedAvatar(other, playerRigidBody, player2RigidBody);
    if (!a.body) return;
    // Leaving ground changes flags only, so the body's velocity, drag and gravity are not touched.
    TerrainContact::leaveGround(a.player == SharedPlayer::one ? p1IsOnBaseTilemap : p2IsOnBaseTilemap,
                                flagsOf(justPanScript, a.player));
}

}  // namespace game
