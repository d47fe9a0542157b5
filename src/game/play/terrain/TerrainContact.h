// What the terrain components share, single player and shared screen alike: which bodies feel
// terrain (the avatars, by tag), and what entering and leaving each terrain does to an avatar's
// body, to the terrain's flag for that avatar and to that avatar's drag.
#pragma once

#include "engine/scene/Collider.h"
#include "game/play/movement/DragFlags.h"
#include "game/ui_input/SharedScreenInput.h"

namespace engine {
class Body;
}

namespace game {

class TerrainContact {
public:
    static constexpr const char* playerTag = "Player";
    static constexpr const char* player2Tag = "Player2";
    // How hard cliffs and waterfalls pull: the single player slides fast, the shared screen's
    // smaller views want a gentler slide.
    static constexpr float slopeGravityScale = 5.0f;
    static constexpr float sharedSlopeGravityScale = 2.0f;

    // The body the terrain acts on when `other` carries `tag`: the wired body, or the touching
    // body when the scene wired none. Null for anything else.
    static engine::Body* taggedBody(const engine::Collider& other, const char* tag, engine::Body* wired);
    static engine::Body* avatarBody(const engine::Collider& other, engine::Body* wired) {
        return taggedBody(other, playerTag, wired);
    }

    // In the shared-screen level: the avatar `other` is, player 1's (tag "Player") or player
    // 2's (tag "Player2"), with the body the terrain acts on; no body for anything else.
    struct SharedAvatar {
        engine::Body* body = nullptr;
        SharedPlayer player = SharedPlayer::one;
    };
    static SharedAvatar sharedAvatar(const engine::Collider& other, engine::Body* player1Wired,
                                     engine::Body* player2Wired);

    using DragFlags = game::DragFlags;

    // Onto ground: the drag moves the avatar by position from now on; coming from anywhere but
    // water it ends the current drag, and the avatar stops.
    static void enterGround(engine::Body& body, bool& onGround, DragFlags drag, bool inWater);
    static void leaveGround(bool& onGround, DragFlags drag);
    // Onto a cliff or a waterfall: gravity pulls. It lets go only once the avatar has left both,
    // and stops the avatar if it is on ground then.
    static void enterSlope(engine::Body& body, bool& onSlope, float gravityScale);
    static void leaveSlope(engine::Body& body, bool& onSlope, bool onOtherSlope, bool onGround);
    // Into water: the avatar wades. Climbing out ends the current drag and stops it on the bank.
    static void enterWater(engine::Body& body, bool& inWater, int linearDrag);
    static void leaveWater(engine::Body& body, bool& inWater, DragFlags drag);
};

}  // namespace game
