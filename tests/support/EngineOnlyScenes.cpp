#include "support/SceneSet.h"

namespace testing_support {

// Engine tests register their own scenes and take no screenshots through the game.
void registerGame(engine::Runtime&) {}
engine::HeadlessBackend::ScreenshotFn screenshotFunction() { return {}; }

}  // namespace testing_support
