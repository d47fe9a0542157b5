// Where another player's avatar is drawn, smoothed out of the positions the network brings
// (about thirty a second, each stamped with the local time it arrived). The avatar is drawn a
// short, fixed time behind the newest position, between the two positions around that time, so
// it glides instead of jumping at each update. It never guesses ahead: when positions stop, it
// stands where the last one put it. A first position, or one farther from the last than any
// walk goes between two updates (the player was put somewhere else), is drawn at once.
#pragma once

#include <deque>

#include "engine/math/Vec.h"

namespace game::together {

class AvatarTrack {
public:
    // How far behind the newest position the avatar is drawn: three updates, so one late or
    // lost update still leaves two to glide between.
    static constexpr double drawDelaySeconds = 0.1;
    // The time between two updates of a player who moves.
    static constexpr double updateSeconds = 1.0 / 30;
    // A longer silence means the player stood still (positions come only while one moves)
    // or the network stalled; the next move starts from where they stood, one update before it.
    static constexpr double stallSeconds = 0.25;
    // A jump this long (world units, a cell is one) between two positions is no walk: even
    // zoomed all the way out a drag walks a few cells an update.
    static constexpr float teleportDistance = 16;

    // A position that arrived at local time `now` (seconds; they never go back).
    void arrive(double now, engine::Vec2 at);
    // Where to draw the avatar at local time `now`; also forgets what is behind it.
    engine::Vec2 drawnAt(double now);
    bool empty() const { return samples_.empty(); }

private:
    struct Sample {
        double at;
        engine::Vec2 where;
    };
    std::deque<Sample> samples_;
};

}  // namespace game::together
