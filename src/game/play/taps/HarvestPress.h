// A press on the map that is on its way to a harvest: held still on a ripe crop. Where the
// finger is, in screen pixels, and how much of the hold has passed (0 at the press, 1 at the
// harvest). The tap components answer it; HarvestRing shows it.
#pragma once

#include "engine/math/Vec.h"

namespace game {

struct HarvestPress {
    engine::Vec2 screenPoint;
    float share = 0;
};

}  // namespace game
