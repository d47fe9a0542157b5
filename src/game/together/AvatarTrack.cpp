#include "game/together/AvatarTrack.h"

#include <cmath>

namespace game::together {

namespace {
// A burst after a stall or a flood cannot grow the track: a second of updates is plenty.
constexpr std::size_t maxSamples = 32;

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void AvatarTrack::arrive(double now, engine::Vec2 at) {
    if (samples_.empty() || distance(samples_.back().where, at) > teleportDistance) {
        // Drawn where it is at once: the time behind starts over from here.
        samples_.assign(1, {now - drawDelaySeconds, at});
        return;
    }
    Sample& last = samples_.back();
    if (now <= last.at) {
        // Two in one frame: the newer says where the player is by then.
        last.where = at;
        return;
    }
    if (now - last.at > stallSeconds) samples_.push_back({now - updateSeconds, last.where});
    samples_.push_back({now, at});
    while (samples_.size() > maxSamples) samples_.pop_front();
}

engine::Vec2 AvatarTrack::drawnAt(double now) {
    if (samples_.empty()) return {};
    const double t = now - drawDelaySeconds;
    // Keep the last sample at or before t: the glide goes on from it.
    while (samples_.size() > 1 && samples_[1].at <= t) samples_.pop_front();
    const Sample& a = samples_.front();
    if (t <= a.at || samples_.size() == 1) return a.where;
    const Sample& b = samples_[1];
    const float f = static_cast<float>((t - a.at) / (b.at - a.at));
    return {a.where.x + (b.where.x - a.where.x) * f, a.where.y + (b.where.y - a.where.y) * f};
}

}  // namespace game::together
