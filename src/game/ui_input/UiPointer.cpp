/*
 * Asks the scene's UI event system about the pointer; without one the answer is false.
 */
#include "game/ui_input/UiPointer.h"

#include "engine/ui/EventSystem.h"

namespace game {

bool UiPointer::isOverUi(engine::Scene& scene, int pointerId) {
    const engine::ui::EventSystem* es = scene.findService<engine::ui::EventSystem>();
    return es && es->IsPointerOverUI(pointerId);
}

}  // namespace game
