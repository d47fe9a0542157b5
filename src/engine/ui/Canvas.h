// The root of a UI tree. Lays its children out on a canvas that keeps the proportions of the
// 1080 x 1920 reference phone: the scale factor is chosen so the reference fits the screen,
// and the canvas grows along the other axis (a taller phone gets a taller canvas).
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class Canvas : public Component {
public:
    static constexpr Vec2 referenceResolution{1080, 1920};

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in canvas units: the screen divided by the scale factor.
    Vec2 canvasSize() const;
    Vec2 screenToCanvas(Vec2 screen) const;
};

}  // namespace engine::ui
