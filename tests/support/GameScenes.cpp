/*
 * Links a test host to the real game: both functions forward to the scene registry.
 */
#include "scenes/SceneRegistry.h"
#include "support/SceneSet.h"

namespace testing_support {

void registerGameScenes(engine::SceneManager& scenes) { scenes::registerAll(scenes); }
engine::HeadlessBackend::ScreenshotFn screenshotFunction() { return scenes::offscreenScreenshot(); }

}  // namespace testing_support
