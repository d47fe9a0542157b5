// Drawing a chunk's cells into one of its pictures: all of them for a new picture, or only the
// cells that changed since it was drawn, so a stroke that changes a few cells of a chunk costs
// those cells rather than the whole picture.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/render/ChunkBatch.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class ChunkPictureDraw {
public:
    explicit ChunkPictureDraw(RenderDevice& device) : device_(device) {}

    // Draws `cells` of `batch` into `picture` (a texture of picture.side pixels a side), with
    // the animated cells at the frames the picture stands for. What was in those cells goes;
    // the other cells are left as they are.
    void draw(const ChunkBatch& batch, const ChunkBatch::Picture& picture, const ChunkBatch::Cells& cells);

    // The pixel edge of cell edge `i` (0..16) in a picture `side` pixels a side. Both cells
    // that share an edge use it, so no seam opens between them.
    static int edge(int i, int side);

private:
    RenderDevice& device_;
    std::array<SpriteId, ChunkBatch::cellCount> shown_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SpriteId> sprites_;
    std::vector<SDL_Rect> cleared_;
    std::vector<std::size_t> frameIndex_;  // each animated asset's frame in the picture
};

}  // namespace engine
