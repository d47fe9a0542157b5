// Two fingers played with a mouse: a drag started with Ctrl held puts one finger under the
// mouse and a second mirrored about the window's centre, so pinches can be tried on a
// desktop. Kept apart from SDL so it can be tested on its own.
#pragma once

#include <vector>

#include "engine/input/Input.h"

namespace engine {

class MouseFingers {
public:
    static constexpr int mouseFinger = 1000;
    static constexpr int mirrorFinger = 1001;

    // The left button went down at `p` (screen pixels, bottom-left origin) on a screen of
    // `size`. With Ctrl the two fingers go down and are returned; otherwise nothing.
    std::vector<RawEvent> press(Vec2 p, Vec2 size, bool ctrl);
    std::vector<RawEvent> move(Vec2 p, Vec2 size);
    std::vector<RawEvent> release(Vec2 p, Vec2 size);
    bool active() const { return active_; }

    static Vec2 mirror(Vec2 p, Vec2 size) { return {size.x - p.x, size.y - p.y}; }

private:
    std::vector<RawEvent> both(RawEvent::Kind kind, Vec2 p, Vec2 size) const;
    bool active_ = false;
};

}  // namespace engine
