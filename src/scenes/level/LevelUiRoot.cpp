#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

// The level's UI: the HUD that is always there, and the pause menu over everything, hidden
// until the player pauses. Later steps fill both.
void buildLevelUiRoot(LevelSceneParts& parts) {
    engine::SceneObject& canvas = ui::makeCanvasRoot(*parts.scene);
    parts.canvas = &canvas;
    // The HUD itself catches no touches: only its buttons do, the map shows through.
    parts.hud = &ui::group(canvas, "HUD", ui::fill);
    parts.pauseMenu = &ui::panel(canvas, "PauseMenu", ui::fill, ui::style::sheet);
    // Drawn and hit above the rest of the canvas, whatever later steps add to it.
    parts.pauseMenu->getComponent<engine::ui::RectLayout>()->overlay = true;
    ui::label(*parts.pauseMenu, "PauseMenuTitle", {90, 1760, 900, 130}, "Paused", ui::style::titleSize).bold = true;
    parts.pauseMenu->setActive(false);
}

}  // namespace scenes
