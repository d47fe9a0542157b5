/*
 * Finds the world rectangle by stepping back half the size from the object's moved centre.
 */
#include "engine/render/SpriteView.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Rect SpriteView::worldRect() const {
    const Vec3 p = object().position();
    return {p.x + offset.x - size.x / 2, p.y + offset.y - size.y / 2, size.x, size.y};
}

}  // namespace engine
