// What every drag that walks an avatar does the same way: the map follows the finger. On
// ground the avatar is moved by position towards the point where the touch began (the camera
// follows the avatar, so the distance shrinks as it goes); off ground the drag only pushes
// the body and the terrain decides how it moves. The single player's drags (PointerDrag) and
// the shared screen's (SharedModeJustPan) bring where the finger and the avatar come from.
#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace game {

class AvatarDrag : public engine::Component {
public:
    int panSpeedUp = 1;

    // The force per world unit of finger offset off ground.
    static constexpr float forcePerUnit = 0.01f;

protected:
    AvatarDrag() = default;

    // A move waits for the next physics step, and frames come faster than steps: a frame
    // without a step adds its move to the waiting one instead of replacing it, so the avatar
    // closes the distance at the full rate whatever the frame rate. One per avatar.
    struct QueuedMove {
        bool pending = false;
        std::uint64_t atStep = 0;
        engine::Vec2 target{};
    };

    // One frame of walking `body` as a finger held `offset` world units from where its touch
    // began: on ground the avatar closes the offset at panSpeedUp per second, elsewhere it is
    // pushed with forcePerUnit per unit. Keys and pads walk through this too, so every terrain
    // treats them as it treats a finger.
    void walkAvatar(engine::Body& body, engine::Vec2 offset, bool onBaseTiles, QueuedMove& queued);
    // The offset of a drag: from the world point under the finger now back to where it began.
    static engine::Vec2 dragOffset(engine::Vec3 start, engine::Vec3 now) { return {start.x - now.x, start.y - now.y}; }
};

}  // namespace game
