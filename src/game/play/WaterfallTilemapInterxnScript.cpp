#include "game/play/WaterfallTilemapInterxnScript.h"

#include "engine/physics/Body.h"
#include "game/play/BaseTilesInterxnScript.h"
#include "game/play/CliffTilemapInterxnScript.h"
#include "game/play/TerrainContact.h"

namespace game {

void WaterfallTilemapInterxnScript::onTriggerStart(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    isOnWatTilemap = true;
    body->setGravityScale(TerrainContact::slopeGravityScale);
}

void WaterfallTilemapInterxnScript::onTriggerStop(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    isOnWatTilemap = false;
    if (cliffTilemapScript && cliffTilemapScript->isOnCliffTilemap) return;
    body->setGravityScale(0);
    if (baseTilemapScript && baseTilemapScript->isOnBaseTilemap) body->setVelocity({0, 0});
}

}  // namespace game
