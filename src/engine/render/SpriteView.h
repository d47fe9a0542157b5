// A picture standing on its object's position in the world (the avatars): centred on the
// object (moved by `offset`), `size` world units large, tinted by `color`, drawn above every tile layer.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tiles/TileAsset.h"

namespace engine {

class SpriteView : public Component {
public:
    SpriteId sprite = noSprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    // Drawn this far from its object's position (a bob, a lean).
    Vec2 offset{0, 0};
    // Higher orders are drawn over lower ones; equal orders keep scene order.
    int order = 0;

    // The world rectangle the picture covers.
    Rect worldRect() const;
};

}  // namespace engine
