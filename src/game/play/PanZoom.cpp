/*
 * Runs the shared drag steps in order each frame, with a pinch taking the frame before any drag
 * can.
 */
#include "game/play/PanZoom.h"

#include "engine/render/Camera.h"
#include "game/play/JustZoom.h"

namespace game {

void PanZoom::update() {
    AvatarDrag::press(*this, fields());
    if (AvatarDrag::twoFingers(*this, fields())) {
        // With zoomPower 0.2, fingers spreading 20 pixels give an increment of 4.
        zoom(JustZoom::pinchSpread(input()) * zoomPower);
        return;
    }
    if (AvatarDrag::drag(*this, fields())) return;
    AvatarDrag::release(*this, fields());
}

void PanZoom::zoom(float increment) {
    if (!baseCamera) return;
    baseCamera->orthographicSize =
        JustZoom::zoomedSize(baseCamera->orthographicSize, increment, zoomOutMin, zoomOutMax);
}

}  // namespace game
