/*
 * Plays a Ctrl drag as two touches: a press with Ctrl sets active_, and from then until the
 * release each call yields a pair of events, whatever Ctrl does meanwhile.
 */
#include "engine/backend/sdl/MouseFingers.h"

namespace engine {

std::vector<RawEvent> MouseFingers::both(RawEvent::Kind kind, Vec2 p, Vec2 size) const {
    RawEvent a{kind}, b{kind};
    a.id = mouseFinger;
    a.position = p;
    b.id = mirrorFinger;
    // On a 540 by 960 screen, (100, 200) is mirrored to (440, 760).
    b.position = mirror(p, size);
    return {a, b};
}

std::vector<RawEvent> MouseFingers::press(Vec2 p, Vec2 size, bool ctrl) {
    if (!ctrl || active_) return {};
    active_ = true;
    return both(RawEvent::Kind::TouchDown, p, size);
}

std::vector<RawEvent> MouseFingers::move(Vec2 p, Vec2 size) {
    if (!active_) return {};
    return both(RawEvent::Kind::TouchMove, p, size);
}

std::vector<RawEvent> MouseFingers::release(Vec2 p, Vec2 size) {
    if (!active_) return {};
    active_ = false;
    return both(RawEvent::Kind::TouchUp, p, size);
}

}  // namespace engine
