// Drag and pinch in one component: one finger walks the avatar as JustPan does, two fingers
// zoom the camera and suspend the drag until the next press.
#pragma once

#include "game/play/movement/PointerDrag.h"

namespace game {

class PanZoom : public PointerDrag {
public:
    float zoomOutMin = 10.0f;
    float zoomOutMax = 100.0f;
    float zoomPower = 0.2f;

    void zoom(float increment);

protected:
    void onTwoFingers() override;
};

}  // namespace game
