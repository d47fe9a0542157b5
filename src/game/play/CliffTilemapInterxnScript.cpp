/*
 * Switches the avatar's gravity on at the first cliff contact and off after the last, using a
 * contact count per touching body. The waterfall and ground flags decide what the last exit may
 * reset.
 */
#include "game/play/CliffTilemapInterxnScript.h"

#include "engine/physics/Body.h"
#include "game/play/BaseTilesInterxnScript.h"
#include "game/play/TerrainContact.h"
#include "game/play/WaterfallTilemapInterxnScript.h"

namespace game {

void CliffTilemapInterxnScript::onTriggerStart(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    // Touching both layers counts 1, 2, and leaving them 1, 0, so only the outer two events change
    // anything.
    if (++touches_[other.body] > 1) return;
    isOnCliffTilemap = true;
    body->setGravityScale(TerrainContact::slopeGravityScale);
}

void CliffTilemapInterxnScript::onTriggerStop(const engine::Collider& other) {
    engine::Body* body = TerrainContact::avatarBody(other, playerRigidBody);
    if (!body) return;
    auto it = touches_.find(other.body);
    // A stop without a start (the component came late to a touch) still means "off the cliff".
    if (it != touches_.end()) {
        if (--it->second > 0) return;
        touches_.erase(it);
    }
    isOnCliffTilemap = false;
    // The waterfall still needs the pull, so gravity stays on.
    if (watTilemapScript && watTilemapScript->isOnWatTilemap) return;
    body->setGravityScale(0);
    if (baseTilemapScript && baseTilemapScript->isOnBaseTilemap) body->setVelocity({0, 0});
}

}  // namespace game
