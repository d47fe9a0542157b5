/*
 * Each quad adds four vertices and six indices to two growing arrays, and flush sends them to SDL
 * in one call with a single texture. All quads in a batch must therefore take their UVs from that
 * texture.
 */
#include "engine/render/QuadBatch.h"

namespace engine {

void QuadBatch::add(float x0, float y0, float x1, float y1, const AtlasUv& uv, SDL_Color c) {
    const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    addCorners(corners, uv, c);
}

void QuadBatch::addCorners(const SDL_FPoint (&p)[4], const AtlasUv& uv, SDL_Color c) {
    // Indices count from the first new vertex: the second quad has base 4 and gives triangles 4,
    // 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({p[0], c, {uv.u0, uv.v0}});
    vertices_.push_back({p[1], c, {uv.u1, uv.v0}});
    vertices_.push_back({p[2], c, {uv.u1, uv.v1}});
    vertices_.push_back({p[3], c, {uv.u0, uv.v1}});
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
}

void QuadBatch::flush(RenderDevice& device, SDL_Texture* texture) {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(device.sdl(), texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    device.countDraw();
    // Clearing vectors keeps their capacity, so a batch reused each frame soon stops allocating.
    clear();
}

void QuadBatch::clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
