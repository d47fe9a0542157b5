/*
 * Measures the distance the body covers in each update, smooths it into a speed and counts down to
 * the next sound. The terrain flags are read through pointers at that moment and pick the sound,
 * its volume and the wait that follows. Water is tested first, then slopes, then ground, so a
 * slide wins where cliff and ground overlap.
 */
#include "game/play/terrain/FootstepSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/physics/Body.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileType.h"
#include "sound/GameSounds.h"

namespace game {

namespace names = sound::names;

std::string_view FootstepSounds::stepSoundOf(int code) {
    switch (static_cast<TileType>(code)) {
        case TileType::Grass:
        case TileType::GrassFlowery:
        case TileType::GrassSparseTufts:
        case TileType::GrassSomeTufts:
            return names::stepGrass;
        case TileType::Sand:
            return names::stepSand;
        case TileType::DiagonalWoodFloor:
        case TileType::VerticalWoodFloor:
        case TileType::MoldyStoneFloor:
        case TileType::SlateFloor:
            return names::stepFloor;
        default:
            return names::stepDirt;
    }
}

namespace {
bool flag(const bool* f) { return f && *f; }
}  // namespace

void FootstepSounds::update() {
    if (!body) return;
    const float dt = time().delta();
    const engine::Vec2 p = body->position();
    // The first update only takes a baseline, so an avatar that starts in water makes no splash.
    if (!hasLast_) {
        last_ = p;
        hasLast_ = true;
        wasInWater_ = flag(inWater);
        return;
    }
    // Paused (time scale 0): nothing moves, nothing sounds.
    if (dt <= 0) return;
    const float moved = std::hypot(p.x - last_.x, p.y - last_.y);
    // Stored even when the move is then discarded as a teleport, so the next frame measures from
    // the new place.
    last_ = p;
    // A teleport (a level loading, a start beside the last place) is no walk.
    const float now = moved / dt > 60 ? 0 : moved / dt;
    // At dt 0.02 a fifth of the gap is closed; the cap of 1 keeps frames longer than 0.1 s from
    // overshooting.
    speed_ += (now - speed_) * std::min(1.0f, dt * 10);

    const bool water = flag(inWater);
    const bool entered = water && !wasInWater_;
    wasInWater_ = water;
    engine::Audio& audio = runtime().audio;
    if (entered) {
        audio.play(names::splash, 1, pan);
        // Holds back the first wade until the splash has had its time.
        untilNext_ = 0.45f;
        return;
    }
    // Runs on while standing and may go far below zero, in which case the first frame that is fast
    // enough sounds at once.
    untilNext_ -= dt;
    // Water holds the avatar back: a wade is slower than a walk and still a wade.
    if (speed_ < (water ? wadingSpeed : standingSpeed)) {
        // The first step after standing comes soon, not a whole stride later.
        untilNext_ = std::min(untilNext_, 0.08f);
        return;
    }
    if (untilNext_ > 0) return;
    // The speed test above keeps the divisor above zero. At speed 2 a stride takes 0.4 s on
    // ground, and a wade 0.64 s.
    const float stride = strideLength / speed_;
    if (water) {
        audio.play(names::wade, 0.8f, pan);
        untilNext_ = std::clamp(stride * 1.6f, 0.45f, 0.9f);
    } else if (flag(onCliff) || flag(onWaterfall)) {
        audio.play(names::slide, 0.8f, pan);
        untilNext_ = 0.42f;
    } else if (flag(onGround) && groundLayer) {
        const engine::CellCoord cell = engine::Grid::worldToCell({p.x, p.y, 0});
        const LevelTile* tile = asExactLevelTile(groundLayer->get(cell));
        audio.play(tile ? stepSoundOf(tile->Type) : names::stepDirt, 1, pan);
        untilNext_ = std::clamp(stride, 0.22f, 0.6f);
    }
}

}  // namespace game
