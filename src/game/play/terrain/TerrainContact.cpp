/*
 * Holds the state changes behind every terrain component. Callers first resolve a collider to an
 * avatar's body, then pass that body with a reference to their own flag, which is written here.
 * Nothing is stored in between, so the other terrains' state has to be passed in.
 */
#include "game/play/terrain/TerrainContact.h"

#include <string_view>

#include "engine/physics/Body.h"

namespace game {

engine::Body* TerrainContact::taggedBody(const engine::Collider& other, const char* tag, engine::Body* wired) {
    // Compares the text of the tags, not their addresses, and needs an exact match, so "Player2"
    // is not taken for "Player".
    if (!other.body || std::string_view(other.tag()) != tag) return nullptr;
    return wired ? wired : other.body;
}

TerrainContact::SharedAvatar TerrainContact::sharedAvatar(const engine::Collider& other, engine::Body* player1Wired,
                                                          engine::Body* player2Wired) {
    if (engine::Body* b = taggedBody(other, playerTag, player1Wired)) return {b, SharedPlayer::one};
    if (engine::Body* b = taggedBody(other, player2Tag, player2Wired)) return {b, SharedPlayer::two};
    return {};
}

void TerrainContact::enterGround(engine::Body& body, bool& onGround, DragFlags drag, bool inWater) {
    onGround = true;
    if (drag.isOnBaseTiles) *drag.isOnBaseTiles = true;
    // Wading out of water keeps the drag going until the water is left behind.
    if (!inWater && drag.hasCrossedBoundary) *drag.hasCrossedBoundary = true;
    // Also done when coming from water, where the drag itself goes on.
    body.setVelocity({0, 0});
}

void TerrainContact::leaveGround(bool& onGround, DragFlags drag) {
    onGround = false;
    if (drag.isOnBaseTiles) *drag.isOnBaseTiles = false;
}

void TerrainContact::enterSlope(engine::Body& body, bool& onSlope, float gravityScale) {
    onSlope = true;
    body.setGravityScale(gravityScale);
}

void TerrainContact::leaveSlope(engine::Body& body, bool& onSlope, bool onOtherSlope, bool onGround) {
    onSlope = false;
    // The flag is cleared before this return, so the other slope's later stop sees it false and
    // turns gravity off.
    if (onOtherSlope) return;
    body.setGravityScale(0);
    // Off the ground the body keeps the velocity it gained on the slope.
    if (onGround) body.setVelocity({0, 0});
}

void TerrainContact::enterWater(engine::Body& body, bool& inWater, int linearDrag) {
    inWater = true;
    body.setLinearDrag(static_cast<float>(linearDrag));
}

void TerrainContact::leaveWater(engine::Body& body, bool& inWater, DragFlags drag) {
    inWater = false;
    body.setLinearDrag(0);
    // Removing the drag alone would let the body coast on with the speed it had in the water.
    body.setVelocity({0, 0});
    if (drag.hasCrossedBoundary) *drag.hasCrossedBoundary = true;
}

}  // namespace game
