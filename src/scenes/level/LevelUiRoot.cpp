#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

// Shown with a player's more-tiles panel: the player's view dims behind it and takes no taps.
constexpr engine::Color coverLook{0.05f, 0.07f, 0.09f, 0.55f};

// A player's half of the screen, stretching with it in both directions.
engine::SceneObject& makeHalf(engine::SceneObject& canvas, const char* name, float from, float to) {
    engine::SceneObject& half = ui::group(canvas, name, ui::fill);
    auto* rect = half.getComponent<engine::ui::RectLayout>();
    rect->anchorMin = {0, from};
    rect->anchorMax = {1, to};
    return half;
}

void buildHalves(LevelSceneParts& parts) {
    engine::SceneObject& canvas = *parts.canvas;
    const char* names[2] = {"Player1Half", "Player2Half"};
    const char* covers[2] = {"P1CoverScreenPanel", "P2CoverScreenPanel"};
    for (int p = 0; p < 2; ++p) {
        parts.players[p].half = &makeHalf(canvas, names[p], p * 0.5f, (p + 1) * 0.5f);
        // First in the half, so the palette, its panel and the HUD are drawn over it.
        parts.players[p].coverPanel = &ui::panel(*parts.players[p].half, covers[p], ui::fill, coverLook);
        parts.players[p].coverPanel->setActive(false);
    }
    // The line between the two views; touches go through it.
    engine::ui::Image& line =
        ui::image(canvas, "SplitLine", layout::shared::splitLine, engine::noSprite, ui::style::panel);
    line.receivesPointer = false;
    line.preserveAspect = false;
    auto* lineRect = line.object().getComponent<engine::ui::RectLayout>();
    lineRect->anchorMin = {0, 0.5f};
    lineRect->anchorMax = {1, 0.5f};
    lineRect->size = {0, layout::shared::splitLine.h};
}

}  // namespace

// The level's UI: the HUD that is always there, and the pause menu over everything, hidden
// until the player pauses. Later steps fill both. The shared screen adds each player's half.
void buildLevelUiRoot(LevelSceneParts& parts) {
    engine::SceneObject& canvas = ui::makeCanvasRoot(*parts.scene);
    parts.canvas = &canvas;
    if (parts.sharedScreen) buildHalves(parts);
    // The HUD itself catches no touches: only its buttons do, the map shows through.
    parts.hud = &ui::group(canvas, "HUD", ui::fill);
    parts.pauseMenu = &ui::screenPage(canvas, "PauseMenu", ui::style::sheet);
    // Drawn and hit above the rest of the canvas, whatever later steps add to it.
    parts.pauseMenu->getComponent<engine::ui::RectLayout>()->overlay = true;
    ui::label(*parts.pauseMenu, "PauseMenuTitle", layout::pauseTitle, "Paused", ui::style::titleSize).bold = true;
    parts.pauseMenu->setActive(false);
}

}  // namespace scenes
