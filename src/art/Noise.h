// Smooth noise that repeats every tile (32 pixels) in both directions, so a picture made from
// it joins its neighbours without a seam whatever variant they show; and the vein network of
// grounds whose veins run on across cells (lava, cliff rock).
#pragma once

#include <cstdint>
#include <vector>

#include "art/Canvas.h"

namespace art {

// Value noise in [0, 1) with `period` lattice cells across a tile (a divisor of 32), smoothly
// interpolated; the same at x and x + 32, y and y + 32.
float tileNoise(std::uint32_t seed, float x, float y, int period);

// Noise of one variant that fades to nothing at the tile's sides (in [-0.5, 0.5] times the
// fade): added to tileNoise it makes variants differ inside while all share their edges.
float variantNoise(std::uint32_t seed, float x, float y, int period);

// Distance in pixels from every pixel of a tile to the nearest vein: a curve from the middle of
// each side that carries one (bits 1 N, 2 E, 4 S, 8 W; each side's vein leaves it at a fixed
// place and square to it, so it goes on in the cell beside) to a meeting point that `seed`
// moves about; a cell whose sides carry none gets a short crack of its own. 32 x 32 values,
// row by row.
std::vector<float> veinDistances(int sides, std::uint32_t seed);

}  // namespace art
