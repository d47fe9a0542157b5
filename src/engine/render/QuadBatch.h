// Textured quads collected into one SDL_RenderGeometry call. Positions are SDL pixels
// (top-left origin); the caller flushes before anything that must be drawn in between.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class QuadBatch {
public:
    // An axis-aligned quad from (x0, y0) to (x1, y1) in SDL pixels.
    void add(float x0, float y0, float x1, float y1, const AtlasUv& uv, SDL_Color color);
    // A quad given by its four corners (top-left, top-right, bottom-right, bottom-left).
    void addCorners(const SDL_FPoint (&corners)[4], const AtlasUv& uv, SDL_Color color);
    bool empty() const { return vertices_.empty(); }
    std::size_t quadCount() const { return vertices_.size() / 4; }
    // Draws and empties the batch (one draw call, counted on the device).
    void flush(RenderDevice& device, SDL_Texture* texture);
    void clear();

    std::vector<SDL_Vertex>& vertices() { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
