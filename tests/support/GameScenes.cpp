#include "game/menu/StoredPrefRanges.h"
#include "game/sound/GameSound.h"
#include "scenes/SceneRegistry.h"
#include "support/SceneSet.h"

namespace testing_support {

void registerGame(engine::Runtime& runtime) {
    scenes::registerAll(runtime.scenes);
    game::expectStoredPrefRanges(runtime.prefs);
    // The sounds are named but never made: tests read the sound log, which needs no samples.
    game::setUpGameSound(runtime);
}
engine::HeadlessBackend::ScreenshotFn screenshotFunction() { return scenes::offscreenScreenshot(); }

}  // namespace testing_support
