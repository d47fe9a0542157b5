#include "game/unplaced/SetOrientationToLandscapeScript.h"

#include "engine/input/Input.h"

namespace game {

void SetOrientationToLandscapeScript::start() {
    input().requestOrientation(engine::Orientation::LandscapeLeft);
    startRoutine(AllowRotationNextFrame());
}

engine::Routine SetOrientationToLandscapeScript::AllowRotationNextFrame() {
    // The display applies one request per frame; asking for rotation at once would skip the
    // landscape start.
    co_await engine::nextFrame();
    input().requestOrientation(engine::Orientation::AutoRotation);
}

}  // namespace game
