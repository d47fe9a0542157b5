#include "scenes/SceneRegistry.h"

#include <cstdio>
#include <iostream>

#include "engine/render/OffscreenRenderer.h"
#include "game/world/LevelCheck.h"
#include "scenes/level/LevelSceneParts.h"
#include "scenes/menu/MainMenuScene.h"

namespace scenes {

void registerAll(engine::SceneManager& scenes) {
    scenes.registerScene(0, "MainMenu", [](engine::Scene& s) { buildMainMenu(s); });
    for (int slot = 0; slot < 7; ++slot) {
        scenes.registerScene(2 * slot + 1, "SinglePlayerSlot" + std::to_string(slot),
                             [slot](engine::Scene& s) { buildLevelScene(s, slot, false); });
        // Directly after its single-player scene: the switch between them relies on it.
        scenes.registerScene(2 * slot + 2, "SharedScreenSlot" + std::to_string(slot),
                             [slot](engine::Scene& s) { buildLevelScene(s, slot, true); });
    }
    // After the slots' scenes: a game joined over the network, the host's level on this device.
    scenes.registerScene(guestLevelScene, "GuestLevel", [](engine::Scene& s) { buildGuestLevelScene(s); });
}

engine::HeadlessBackend::ScreenshotFn offscreenScreenshot() { return engine::writeOffscreenScreenshot; }

int runLevelCheck(const std::string& path) { return game::checkLevelFile(path, std::cout, std::cerr); }

}  // namespace scenes
