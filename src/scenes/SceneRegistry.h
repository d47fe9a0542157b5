// Registers every scene of the game under its build index: 0 the main menu, 2s + 1 the
// single-player level scene of slot s, 2s + 2 its shared-screen scene.
#pragma once

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/scene/SceneManager.h"

namespace scenes {

void registerAll(engine::SceneManager& scenes);

// The scene of a game joined over the network (it belongs to no slot).
inline constexpr int guestLevelScene = 15;

// The offscreen renderer used by headless runs for screenshots.
engine::HeadlessBackend::ScreenshotFn offscreenScreenshot();

// `tilegarden --check-level FILE`: exit status 0, 1 or 2.
int runLevelCheck(const std::string& path);

}  // namespace scenes
