/*
 * Turns the tiles around up to two cameras into the gains of five looping beds, plus occasional
 * birds. On a timer, scan() stores what each camera hears in target_; every update, applyGains()
 * pans and sums those targets and sends the gains that changed. birds() reads the grass level from
 * the same targets. The beds and quieting levels are held by the runtime's audio, so onDestroy()
 * has to reset them.
 */
#include "game/play/terrain/Soundscape.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundMixer.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileType.h"
#include "sound/GameSounds.h"

namespace game {

namespace names = sound::names;

namespace {

// The order must match part(), because one index picks the name, the Heard field and the last
// gains sent.
const std::string_view bedNames[5] = {names::ambienceGrass, names::ambienceWater, names::ambienceWaterfall,
                                      names::ambienceFire, names::ambienceLava};

float& part(Soundscape::Heard& h, int i) {
    float* parts[5] = {&h.grass, &h.water, &h.waterfall, &h.fire, &h.lava};
    return *parts[i];
}

// Loud when close, gone at `reach`, softly in between.
float nearness(float distance, float reach) {
    if (distance >= reach) return 0;
    // Squaring makes the fall-off steep near the source: at half the reach the result is 0.25, not
    // 0.5.
    const float u = 1 - distance / reach;
    return u * u;
}

// Includes FrondBush, which FootstepSounds does not treat as a grass step.
bool isGrass(int code) {
    switch (static_cast<TileType>(code)) {
        case TileType::Grass:
        case TileType::GrassFlowery:
        case TileType::GrassSparseTufts:
        case TileType::GrassSomeTufts:
        case TileType::FrondBush:
            return true;
        default:
            return false;
    }
}

bool isFire(const engine::TileAsset* t) {
    const AnimatedLevelTile* a = asExactAnimatedLevelTile(t);
    if (!a) return false;
    switch (a->Type) {
        case AniTileType::FlameNormal:
        case AniTileType::FlameBlue:
        case AniTileType::FlameRed:
        case AniTileType::FlameGreen:
        case AniTileType::FireplaceFull:
        case AniTileType::FireplaceAlmostFull:
        case AniTileType::FireplaceAlmostEmpty:
            return true;
        default:
            return false;
    }
}

}  // namespace

Soundscape::Heard Soundscape::listen(engine::Vec2 at) const {
    // Floor rather than a plain cast, which would round -0.3 to cell 0 instead of -1.
    const int cx = static_cast<int>(std::floor(at.x)), cy = static_cast<int>(std::floor(at.y));
    // Starting at the full reach means "none found", since nearness() gives 0 there. Fire also
    // starts at 10, beyond its own reach of 6.
    float water = reach, waterfall = reach, fire = reach, lava = reach;
    int grass = 0, cells = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const engine::CellCoord c{cx + dx, cy + dy, 0};
            // From the listener to the cell's centre.
            const float d = std::hypot(static_cast<float>(c.x) + 0.5f - at.x, static_cast<float>(c.y) + 0.5f - at.y);
            // Trims the square of cells to a circle, so corners neither sound nor count towards
            // the grass share.
            if (d > reach) continue;
            ++cells;
            if (liquidLayer)
                if (const engine::TileAsset* t = liquidLayer->get(c)) {
                    const AnimatedLevelTile* a = asExactAnimatedLevelTile(t);
                    float& nearest = a && a->Type == AniTileType::Lava ? lava : water;
                    nearest = std::min(nearest, d);
                    // Liquid hides the other layers in its cell. The cell is already counted, so
                    // water all around lowers the grass share.
                    continue;
                }
            if (waterfallLayer && waterfallLayer->has(c)) waterfall = std::min(waterfall, d);
            if (colliderLayer && d < fireReach && isFire(colliderLayer->get(c))) fire = std::min(fire, d);
            if (groundLayer)
                if (const LevelTile* g = asExactLevelTile(groundLayer->get(c)); g && isGrass(g->Type)) ++grass;
        }
    Heard h;
    // Grass is heard by how much of what is around is grass, never as loud as being in it.
    h.grass = cells ? 0.8f * static_cast<float>(grass) / static_cast<float>(cells) : 0;
    // Water 5 cells away gives 0.9 * 0.25, or 0.225.
    h.water = 0.9f * nearness(water, reach);
    h.waterfall = nearness(waterfall, reach);
    h.fire = 0.8f * nearness(fire, fireReach);
    h.lava = 0.9f * nearness(lava, reach);
    return h;
}

void Soundscape::scan() {
    for (int p = 0; p < 2; ++p) {
        const engine::SceneObject* l = listeners[p];
        // A missing or inactive camera hears silence, so its old targets do not linger.
        target_[p] = l && l->activeInHierarchy() ? listen({l->position().x, l->position().y}) : Heard{};
    }
}

void Soundscape::applyGains() {
    float pan[2] = {0, 0};
    // Checked every update, so turning the screen moves the sound without waiting for a scan.
    const bool split = listeners[1] && runtime().input.screenWidth() > runtime().input.screenHeight();
    if (split) {
        pan[0] = -0.7f;
        pan[1] = 0.7f;
    }
    engine::Audio& audio = runtime().audio;
    for (int i = 0; i < 5; ++i) {
        float left = 0, right = 0;
        for (int p = 0; p < 2; ++p) {
            // The engine glides the bed from these, scan to scan.
            const float g = part(target_[p], i);
            float l, r;
            engine::panGains(pan[p], l, r);
            left += g * l;
            right += g * r;
        }
        // Two cameras near the same source add up, so the sum is capped at full gain.
        left = std::min(left, 1.0f);
        right = std::min(right, 1.0f);
        // Compares with the last gains sent, not the last frame's, so a slow drift still gets
        // through once it adds up to 0.002.
        if (std::fabs(left - sentLeft_[i]) < 0.002f && std::fabs(right - sentRight_[i]) < 0.002f) continue;
        sentLeft_[i] = left;
        sentRight_[i] = right;
        audio.setAmbience(bedNames[i], left, right);
    }
}

// Now and then a bird, where there is grass to hear them over.
void Soundscape::birds(float dt) {
    const float grass = std::max(target_[0].grass, target_[1].grass);
    untilBird_ -= dt;
    if (untilBird_ > 0) return;
    // A xorshift step: a nonzero seed never becomes zero, so the sequence does not get stuck.
    birdSeed_ ^= birdSeed_ << 13;
    birdSeed_ ^= birdSeed_ >> 17;
    birdSeed_ ^= birdSeed_ << 5;
    const float r = static_cast<float>(birdSeed_ % 1000) / 1000.0f;
    // One random number sets the wait, the call and its side: r = 0.5 gives 5.5 s, a chirp and the
    // centre; r = 0.9 gives 7.9 s, a trill and 0.48 to the right.
    untilBird_ = 2.5f + 6.0f * r;
    // Tested after the timer is reset, so a turn without enough grass is skipped rather than saved
    // up for the next meadow.
    if (grass < 0.2f) return;
    runtime().audio.play(r < 0.6f ? names::birdChirp : names::birdTrill, 0.8f * grass, r * 1.2f - 0.6f);
}

void Soundscape::update() {
    engine::Audio& audio = runtime().audio;
    // An unset callback counts as not paused, and full level is sent again once the menu closes.
    audio.setAmbienceQuieting(paused && paused() ? pausedAmbience : 1.0f);
    audio.setEffectsQuieting(covered && covered() ? coveredEffects : 1.0f);
    const double now = time().realtime();
    if (now >= nextScan_) {
        // Counted from now rather than from the missed due time, so a long frame leads to one scan
        // and not a burst.
        nextScan_ = now + scanSeconds;
        scan();
    }
    applyGains();
    // Birds keep to game time: a paused game has none.
    birds(time().delta());
}

void Soundscape::onDestroy() {
    engine::Audio& audio = runtime().audio;
    for (std::string_view name : bedNames) audio.setAmbience(name, 0, 0);
    audio.setAmbienceQuieting(1);
    audio.setEffectsQuieting(1);
}

}  // namespace game
