// A picture from the sprite atlas stretched over the object's rectangle, tinted by `color`;
// without a sprite, a plain rectangle of that colour. Catches touches unless told not to.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tiles/TileAsset.h"
#include "engine/ui/UiVisual.h"

namespace engine {
class Painter;
}

namespace engine::ui {

class Image : public Component, public UiVisual {
public:
    SpriteId sprite = noSprite;
    Color color{1, 1, 1, 1};
    bool receivesPointer = true;
    // Keep the sprite square-ish instead of stretching it (tile pictures in wide buttons).
    bool preserveAspect = false;
    // Rounded corners of a constant radius (canvas units) whatever the size: drawn as plain
    // rectangles with a quarter of `cornerSprite` (a filled circle) in each corner.
    float cornerRadius = 0;
    SpriteId cornerSprite = noSprite;
    // A ring around the picture (the selection mark of a control); alpha 0 draws none.
    Color halo{0, 0, 0, 0};
    float haloWidth = 0;  // canvas units
    // Set by a control to show its state (normal, pressed...); multiplies `color`.
    Color stateTint{1, 1, 1, 1};

    void drawUi(const DrawContext& ctx) override;
    bool catchesPointer() const override { return receivesPointer; }
    bool coversItsRect(float alpha) const override;

private:
    void drawRounded(Painter& p, Rect r, float radius, Color c) const;
};

}  // namespace engine::ui
