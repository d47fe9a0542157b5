/*
 * Passes the avatar's contact with the ground on to TerrainContact, along with this component's
 * own flag and the pan's drag flags; contacts for which avatarBody finds no body are ignored.
 */
#include "game/play/terrain/BaseTilesInterxnScript.h"

#include "game/play/movement/JustPan.h"
#include "game/play/terrain/TerrainContact.h"
#include "game/play/terrain/WaterTilesInterxnScripts.h"

namespace game {

namespace {
// Gives out pointers into the pan itself, so changes made through them reach it.
TerrainContact::DragFlags flagsOf(JustPan* pan) {
    if (!pan) return {};
    return {&pan->isItOnBaseTilesMap, &pan->hasCrossedBoundary};
}
}  // namespace

void BaseTilesInterxnScript::onTriggerStart(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    // Without a water script the avatar counts as not in water.
    const bool inWater = waterTilemapScript && waterTilemapScript->isOnWaterTilemap;
    TerrainContact::enterGround(*body, isOnBaseTilemap, flagsOf(justPanScript), inWater);
}

void BaseTilesInterxnScript::onTriggerStop(const engine::Collider& other) {
    if (!TerrainContact::avatarBody(other, playerRigidBody)) return;
    TerrainContact::leaveGround(isOnBaseTilemap, flagsOf(justPanScript));
}

}  // namespace game
