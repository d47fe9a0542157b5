/*
 * Converts between screen pixels and canvas units with one scale factor, the smaller of the
 * screen's two ratios to the reference size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
    const Input& in = input();
    const float sx = static_cast<float>(in.screenWidth()) / referenceResolution.x;
    const float sy = static_cast<float>(in.screenHeight()) / referenceResolution.y;
    // The lower limit keeps divisions by this factor finite when a screen side is 0.
    return std::max(1e-4f, std::min(sx, sy));
}

Vec2 Canvas::canvasSize() const {
    const float s = scaleFactor();
    return {static_cast<float>(input().screenWidth()) / s, static_cast<float>(input().screenHeight()) / s};
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const { return screen * (1.0f / scaleFactor()); }

}  // namespace engine::ui
