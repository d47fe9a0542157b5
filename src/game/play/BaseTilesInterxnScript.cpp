/*
 * Tracks whether the avatar touches the ground and switches the drag between moving by position
 * and pushing by force. Entering ground from anywhere but water also stops the current drag, which
 * then needs a new press or a release.
 */
#include "game/play/BaseTilesInterxnScript.h"

#include "engine/physics/Body.h"
#include "game/play/JustPan.h"
#include "game/play/TerrainContact.h"
#include "game/play/WaterTilesInterxnScripts.h"

namespace game {

void BaseTilesInterxnScript::onTriggerStart(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    isOnBaseTilemap = true;
    if (justPanScript) justPanScript->isItOnBaseTilesMap = true;
    // Wading out of water keeps the drag going until the water is left behind.
    const bool inWater = waterTilemapScript && waterTilemapScript->isOnWaterTilemap;
    if (!inWater && justPanScript) justPanScript->hasCrossedBoundary = true;
    // Speed built up by pushes off ground would otherwise keep the body sliding here.
    body->setVelocity({0, 0});
}

void BaseTilesInterxnScript::onTriggerStop(const engine::Collider& other) {
    if (!TerrainContact::avatarBody(other, playerRigidBody)) return;
    isOnBaseTilemap = false;
    if (justPanScript) justPanScript->isItOnBaseTilesMap = false;
}

}  // namespace game
