// What the avatar's walk sounds like, from the terrain flags of its group (ground, water,
// cliff, waterfall) and the ground tile under it: a footstep of grass, sand, dirt or floor
// as often as its speed takes steps, a splash on entering water and a wade while in it, a
// slide on cliffs and waterfalls. A still or paused avatar is silent. One per avatar; the
// shared screen pans each player's to their side.
#pragma once

#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class Body;
class CellLayer;
}  // namespace engine

namespace game {

class FootstepSounds : public engine::Component {
public:
    engine::Body* body = nullptr;
    const engine::CellLayer* groundLayer = nullptr;
    // The group's terrain flags for this avatar (any may be missing).
    const bool* onGround = nullptr;
    const bool* inWater = nullptr;
    const bool* onCliff = nullptr;
    const bool* onWaterfall = nullptr;
    float pan = 0;

    // World units the avatar covers in a step, and the speed below which it stands.
    static constexpr float strideLength = 0.8f;
    static constexpr float standingSpeed = 0.4f, wadingSpeed = 0.12f;

    void update() override;

    // The footstep of a ground tile's code: grass, sand, dirt or floor.
    static std::string_view stepSoundOf(int groundCode);

private:
    engine::Vec2 last_{};
    bool hasLast_ = false;
    bool wasInWater_ = false;
    float speed_ = 0;      // smoothed, world units a second
    float untilNext_ = 0;  // seconds of game time to the next step, wade or slide
};

}  // namespace game
