/*
 * Asks the input system for portrait orientation once, when the component starts.
 */
#include "game/play/flow/SetOrientationToPortraitScript.h"

#include "engine/input/Input.h"

namespace game {

void SetOrientationToPortraitScript::start() { input().requestOrientation(engine::Orientation::Portrait); }

}  // namespace game
