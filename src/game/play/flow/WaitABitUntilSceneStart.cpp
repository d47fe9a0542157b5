#include "game/play/flow/WaitABitUntilSceneStart.h"

#include "engine/scene/SceneObject.h"

namespace game {

void WaitABitUntilSceneStart::start() { startRoutine(GetRidOfPanel()); }

engine::Routine WaitABitUntilSceneStart::GetRidOfPanel() {
    // Real time, so a scene that starts paused still uncovers.
    co_await engine::waitRealtime(waitTimeInt > 0 ? waitTimeInt : 0);
    if (blackPanel) blackPanel->setActive(false);
}

}  // namespace game
