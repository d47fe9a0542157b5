// Whether a pointer is over a UI control this frame, as the scene's UI event system saw it.
// Play components ask before they treat a press as meant for the map. A scene without a UI
// has nothing to be over.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class UiPointer {
public:
    // Ids 0 (first finger) and -1 (mouse) both stand for the primary pointer.
    static bool isOverUi(engine::Scene& scene, int pointerId);
};

}  // namespace game
