// What a TestHost takes of the game: its scenes and the limits of its stored preferences in
// game tests, nothing in engine tests.
#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/scene/Runtime.h"

namespace testing_support {

void registerGame(engine::Runtime& runtime);
engine::HeadlessBackend::ScreenshotFn screenshotFunction();

}  // namespace testing_support
