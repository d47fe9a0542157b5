// The game's icon for desktops and launchers: a corner of a garden drawn from the game's own
// tile pictures (flowery grass, a pond, a round tree, a ripe pumpkin) with the avatar in the
// middle, on a rounded square. The picture is drawn at appIconBaseSize pixels; larger sizes
// are whole multiples of it where they can be, so the pixel art stays sharp, and smaller or
// in-between sizes are averaged from the nearest larger multiple.
#pragma once

#include <string>

#include "engine/render/SpriteAtlas.h"

namespace art {

constexpr int appIconBaseSize = 64;

// The icon `size` pixels square (at least 1).
engine::Image appIcon(int size);
// The icon as scalable vector art (SVG): one rectangle per run of equal pixels of the base
// picture, so it scales to any size as crisply as the pixel art allows.
std::string appIconSvg();

}  // namespace art
