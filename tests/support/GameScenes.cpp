#include "game/menu/StoredPrefRanges.h"
#include "scenes/SceneRegistry.h"
#include "support/SceneSet.h"

namespace testing_support {

void registerGame(engine::Runtime& runtime) {
    scenes::registerAll(runtime.scenes);
    game::expectStoredPrefRanges(runtime.prefs);
}
engine::HeadlessBackend::ScreenshotFn screenshotFunction() { return scenes::offscreenScreenshot(); }

}  // namespace testing_support
