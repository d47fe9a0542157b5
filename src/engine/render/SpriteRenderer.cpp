/*
 * Computes a world rectangle of `size` centred on the object's x and y.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Rect SpriteRenderer::worldRect() const {
    const Vec3 p = object().position();
    return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

}  // namespace engine
