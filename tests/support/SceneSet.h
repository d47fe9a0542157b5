// Which scenes a TestHost registers: the game's own in game tests, none in engine tests.
#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/scene/SceneManager.h"

namespace testing_support {

void registerGameScenes(engine::SceneManager& scenes);
engine::HeadlessBackend::ScreenshotFn screenshotFunction();

}  // namespace testing_support
