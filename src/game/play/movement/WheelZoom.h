// The mouse wheel zooms a camera, as a pinch does on a phone: turning it away from the player
// zooms in. Each camera that may zoom carries one; only the camera whose picture lies under
// the pointer answers (the play camera in play, the draw camera in draw mode), and a wheel
// turned over a button or panel zooms nothing.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace game {

class JustZoom;

class WheelZoom : public engine::Component {
public:
    engine::Camera* baseCamera = nullptr;
    // The camera's pinch: the wheel keeps within the same limits.
    JustZoom* pinch = nullptr;
    // Share of the view one notch takes away (zooming in) or adds back (zooming out).
    float notchFactor = 0.12f;
    // The world point under the pointer stays there, as the view zooms into what the player
    // points at. Off for a camera that follows the avatar: it keeps the avatar centred.
    bool zoomAtPointer = false;

    void update() override;
};

}  // namespace game
