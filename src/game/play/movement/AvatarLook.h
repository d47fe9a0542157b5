// How an avatar sits in its world, in pictures only: a soft shadow on the ground to its lower
// right; walking, a gentle bob; in water, only its upper half above the surface, rings on the
// water round it and a smaller shadow; on a cliff or a waterfall, a lean with the slide. It
// reads what lies under the avatar's centre from the layers and how it moves from its position
// frame to frame; it changes nothing the game keeps.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tiles/TileAsset.h"

namespace engine {
class CellLayer;
class SpriteView;
}  // namespace engine

namespace game {

class AvatarLook : public engine::Component {
public:
    engine::SpriteView* view = nullptr;    // the avatar's own picture
    engine::SpriteView* shadow = nullptr;  // on an object of its own, kept under the avatar
    engine::SpriteView* ripple = nullptr;  // likewise, shown in water only
    const engine::CellLayer* liquid = nullptr;
    const engine::CellLayer* waterfall = nullptr;
    const engine::CellLayer* cliffFace = nullptr;
    const engine::TileAsset* water = nullptr;  // the liquid tile it wades in

    enum class Pose { standing, walking, wading, sliding };
    Pose pose() const { return pose_; }

    // Faster than this (units a second) the avatar walks or slides rather than stands.
    static constexpr float movingSpeed = 0.4f;
    static constexpr float bobHeight = 0.05f;
    // Seconds without moving before it stands still.
    static constexpr float stillAfter = 0.1f;

    void update() override;

private:
    Pose pose_ = Pose::standing;
    float stride_ = 0;  // distance walked, for the bob
    engine::Vec2 last_{};
    bool placed_ = false;
    float stillFor_ = 1;
    engine::Vec2 lastMove_{};
};

}  // namespace game
