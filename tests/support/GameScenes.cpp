#include "game/menu/StoredPrefLimits.h"
#include "scenes/SceneRegistry.h"
#include "support/SceneSet.h"

namespace testing_support {

void registerGame(engine::Runtime& runtime) {
    scenes::registerAll(runtime.scenes);
    game::limitStoredPrefs(runtime.prefs);
}
engine::HeadlessBackend::ScreenshotFn screenshotFunction() { return scenes::offscreenScreenshot(); }

}  // namespace testing_support
