// What the terrain components share: only the avatar (tag "Player") feels terrain, and the
// pull of cliffs and waterfalls.
#pragma once

#include <string_view>

#include "engine/scene/Collider.h"

namespace engine {
class Body;
}

namespace game {

class TerrainContact {
public:
    static constexpr float slopeGravityScale = 5.0f;

    // The body the terrain acts on when `other` is the avatar: the wired body, or the touching
    // body when the scene wired none. Null for anything that is not the avatar.
    static engine::Body* avatarBody(const engine::Collider& other, engine::Body* wired) {
        if (!other.body || std::string_view(other.tag()) != "Player") return nullptr;
        return wired ? wired : other.body;
    }
};

}  // namespace game
