/*
 * Switches between play and draw mode. PauseButton raises one of two copy flags and pauses or
 * resumes at once; the next update sees the flag, copies size and position from one camera to the
 * other and lowers it. The copy into the draw camera therefore relies on update still running at
 * time scale 0. Both cameras are looked up once in start, so they must be assigned before it runs.
 */
#include "game/unplaced/ToggleSetTilesMode.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace game {

bool ToggleSetTilesMode::GamePausedForDrawing = false;

namespace {

// Gives the shortest digits that read back as the same float, so 5.0f becomes "5".
std::string number(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string position(engine::Vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

}  // namespace

void ToggleSetTilesMode::start() {
    if (DrawCamera) {
        drawCameraTransform = DrawCamera;
        drawCameraCamera = DrawCamera->getComponent<engine::Camera>();
    }
    if (main_camera) {
        mainCameraTransform = main_camera;
        mainCameraCamera = main_camera->getComponent<engine::Camera>();
    }
}

void ToggleSetTilesMode::update() {
    // Two presses before one update can raise both flags. Draw to main then runs first, and the
    // other copy waits for the next update.
    if (giveInfoFromDrawToMainCamera) {
        engine::Log::info("main camera gets position and size from draw camera");
        if (mainCameraCamera && drawCameraCamera)
            mainCameraCamera->orthographicSize = drawCameraCamera->orthographicSize;
        if (mainCameraTransform && drawCameraTransform)
            mainCameraTransform->setPosition(drawCameraTransform->position());
        giveInfoFromDrawToMainCamera = false;
    } else if (giveInfoFromMainToDrawCamera) {
        engine::Log::info("draw camera gets position and size from main camera");
        if (mainCameraCamera && drawCameraCamera) {
            drawCameraCamera->orthographicSize = mainCameraCamera->orthographicSize;
            engine::Log::info("main camera size: " + number(mainCameraCamera->orthographicSize));
            engine::Log::info("draw camera ortho size: " + number(drawCameraCamera->orthographicSize));
        }
        if (mainCameraTransform && drawCameraTransform) {
            drawCameraTransform->setPosition(mainCameraTransform->position());
            engine::Log::info(position(drawCameraTransform->position()));
            engine::Log::info(position(mainCameraTransform->position()));
        }
        giveInfoFromMainToDrawCamera = false;
    }
}

// The mode flag outlives the scene, so the first press in a new scene takes its direction from the
// mode the last one left.
void ToggleSetTilesMode::PauseButton() {
    if (GamePausedForDrawing) {
        giveInfoFromDrawToMainCamera = true;
        Resume();
    } else {
        giveInfoFromMainToDrawCamera = true;
        Pause();
    }
}

// Called directly, this freezes time and shows the draw camera without asking for the camera copy,
// which PauseButton does.
void ToggleSetTilesMode::Pause() {
    engine::show(DrawCamera, true);
    engine::show(DrawText, true);
    time().setTimeScale(0);
    GamePausedForDrawing = true;
}

void ToggleSetTilesMode::Resume() {
    engine::show(DrawCamera, false);
    engine::show(DrawText, false);
    // Time goes back to 1, whatever the scale was before Pause.
    time().setTimeScale(1);
    GamePausedForDrawing = false;
}

void ToggleSetTilesMode::MoreTilesToggle() {
    if (moreTilesPanel) moreTilesPanel->setActive(!moreTilesPanel->activeSelf());
    // Flips even without a panel and starts as false, so the panel has to start hidden for the two
    // to agree.
    moreTilesPanelIsOpen = !moreTilesPanelIsOpen;
}

}  // namespace game
