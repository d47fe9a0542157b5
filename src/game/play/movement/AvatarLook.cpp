#include "game/play/movement/AvatarLook.h"

#include <cmath>

#include "art/TileArt.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tiles/CellLayer.h"

namespace game {

namespace {
constexpr float pi = 3.14159265f;
}

void AvatarLook::update() {
    if (!view) return;
    const engine::Vec3 p = object().position();
    const engine::CellCoord cell{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), 0};
    // On ground the drag moves the avatar by position, not by speed: how far it went since the
    // last frame tells how it moves everywhere alike.
    const float dt = time().delta();
    if (dt <= 0) return;  // paused: it keeps its looks
    engine::Vec2 v = {(p.x - last_.x) / dt, (p.y - last_.y) / dt};
    if (!placed_) v = {0, 0};
    last_ = {p.x, p.y};
    placed_ = true;
    const float speed = std::hypot(v.x, v.y);
    // Physics moves it in fixed steps, which some frames have none of: it counts as still only
    // after a moment without moving.
    if (speed > movingSpeed) {
        stillFor_ = 0;
        lastMove_ = v;
    } else {
        stillFor_ += dt;
    }
    const bool moving = stillFor_ < stillAfter;
    const bool inWater = liquid && water && liquid->get(cell) == water;
    const bool onSlope = (waterfall && waterfall->has(cell)) || (cliffFace && cliffFace->has(cell));

    if (inWater)
        pose_ = Pose::wading;
    else if (onSlope && moving)
        pose_ = Pose::sliding;
    else if (moving)
        pose_ = Pose::walking;
    else
        pose_ = Pose::standing;
    v = lastMove_;

    view->offset = {0, 0};
    switch (pose_) {
        case Pose::wading:
            view->sprite = art::avatarWadingSprite();
            break;
        case Pose::sliding: {
            // Leaning the way it slides across the slope; straight down, leaning back.
            const int side = std::abs(v.x) > std::abs(v.y) * 0.5f ? (v.x > 0 ? 1 : -1) : 0;
            view->sprite = art::avatarLeaningSprite(side);
            break;
        }
        case Pose::walking:
            // A step every half unit: up and down once a step.
            stride_ = std::fmod(stride_ + speed * dt, 1.0f);
            view->sprite = art::avatarSprite();
            view->offset = {0, bobHeight * std::abs(std::sin(stride_ * 2 * pi))};
            break;
        case Pose::standing:
            view->sprite = art::avatarSprite();
            break;
    }

    if (shadow) {
        // Lower right of the avatar, on the ground; in water only a small blur round it.
        shadow->object().setPosition({p.x, p.y, p.z});
        const float scale = inWater ? 0.55f : 1.0f;
        shadow->size = {view->size.x * 0.9f * scale, view->size.y * 0.5f * scale};
        shadow->offset = inWater ? engine::Vec2{0.04f, -0.12f} : engine::Vec2{0.12f, -0.36f};
        shadow->color.a = inWater ? 0.5f : 1.0f;
    }
    if (ripple) {
        ripple->object().setActive(inWater);
        if (inWater) {
            ripple->object().setPosition({p.x, p.y, p.z});
            ripple->size = view->size;
            const std::vector<engine::SpriteId> frames = art::rippleFrames();
            const auto k = static_cast<std::size_t>(time().time() * 4) % frames.size();
            ripple->sprite = frames[k];
        }
    }
}

}  // namespace game
