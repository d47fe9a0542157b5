/*
 * Requests portrait once at the start and makes no later request that would free the rotation.
 */
#include "game/play/SetOrientationToPortraitScript.h"

#include "engine/input/Input.h"

namespace game {

void SetOrientationToPortraitScript::start() { input().requestOrientation(engine::Orientation::Portrait); }

}  // namespace game
