// A PNG encoder for large pictures (a whole level drawn at 32 pixels a cell is 41 million
// pixels): 8-bit RGBA, every row filtered by its left neighbour (tile art repeats along rows),
// deflated quickly, and in strips of rows on several threads at once. The strips are deflated
// on their own and joined into one zlib stream, which any PNG reader takes as usual.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The PNG bytes of `width` x `height` pixels, each R, G, B, A bytes in memory, rows from the
// top; `threads` 0 takes as many as the machine has (at most eight).
std::string encodeRgbaPng(const std::uint32_t* pixels, int width, int height, int threads = 0);

}  // namespace engine
