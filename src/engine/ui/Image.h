// A picture from the sprite atlas stretched over the object's rectangle, tinted by `color`;
// without a sprite, a plain rectangle of that colour. Catches touches unless told not to.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tiles/TileAsset.h"
#include "engine/ui/UiVisual.h"

namespace engine::ui {

class Image : public Component, public UiVisual {
public:
    SpriteId sprite = noSprite;
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Keep the sprite square-ish instead of stretching it (tile pictures in wide buttons).
    bool preserveAspect = false;
    // Set by a control to show its state (normal, pressed...); multiplies `color`.
    Color stateTint{1, 1, 1, 1};

    void drawUi(const DrawContext& ctx) override;
    bool catchesPointer() const override { return raycastTarget; }
};

}  // namespace engine::ui
