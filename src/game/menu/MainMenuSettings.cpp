/*
 * Tints the wired headers and shaded panels once, when the component starts, passing over null
 * entries and panels without an image, and hands the quit request to the runtime after logging it.
 */
#include "game/menu/MainMenuSettings.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void MainMenuSettings::start() {
    for (engine::ui::Text* header : headerTexts)
        if (header) header->color = chosenHeaderColor;
    for (engine::SceneObject* panel : backgroundCoverupPanels)
        if (auto* image = panel ? panel->getComponent<engine::ui::Image>() : nullptr)
            image->color = chosenCoverupShadedPanelColor;
}

void MainMenuSettings::QuitGame() {
    engine::Log::info("QUIT!");
    runtime().requestQuit();
}

}  // namespace game
