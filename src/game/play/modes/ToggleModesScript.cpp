#include "game/play/modes/ToggleModesScript.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/painting/palette/WhichTileSlotToPickScript.h"
#include "game/play/movement/JustPan.h"
#include "game/play/taps/InteractWithTilemapScript.h"

namespace game {

namespace {

// The receiving camera takes the giving camera's size and its place on the map; it keeps its
// own depth, as cameras stand in front of the tiles.
void handOver(engine::SceneObject* from, engine::Camera* fromCam, engine::SceneObject* to, engine::Camera* toCam) {
    if (fromCam && toCam) toCam->orthographicSize = fromCam->orthographicSize;
    if (from && to) to->setPosition(from->position());
}

}  // namespace

void ToggleModesScript::start() {
    if (DrawCamera && main_camera) {
        mainCameraTransform = main_camera;
        mainCameraCamera = main_camera->getComponent<engine::Camera>();
        drawCameraTransform = DrawCamera;
        drawCameraCamera = DrawCamera->getComponent<engine::Camera>();
    }
    if (whichFociScript) whichFociScript->SetBrushSizesFocus(defaultBrushSizeButton);
    showPalette();
}

void ToggleModesScript::setPlayInput(bool enabled) {
    if (soloPanZoomAbility) soloPanZoomAbility->setEnabled(enabled);
    if (interactWithTilesScript) interactWithTilesScript->setEnabled(enabled);
}

void ToggleModesScript::showPalette() { engine::show(palettePanel, isDrawModeOn || isMoreTilesPanelOpen); }

void ToggleModesScript::MainCamToDrawCam() {
    handOver(mainCameraTransform, mainCameraCamera, drawCameraTransform, drawCameraCamera);
    engine::show(DrawCamera, true);
}

void ToggleModesScript::DrawCamToMainCam() {
    handOver(drawCameraTransform, drawCameraCamera, mainCameraTransform, mainCameraCamera);
    engine::show(DrawCamera, false);
}

void ToggleModesScript::OpenDrawMode() {
    MainCamToDrawCam();
    engine::show(drawText, true);
    isDrawModeOn = true;
    showPalette();
}

void ToggleModesScript::CloseDrawMode() {
    DrawCamToMainCam();
    if (whichFociScript) whichFociScript->SetBrushSizesFocus(defaultBrushSizeButton);
    engine::show(drawText, false);
    isDrawModeOn = false;
    showPalette();
}

void ToggleModesScript::DrawModeToggle() {
    if (isDrawModeOn) {
        CloseDrawMode();
        // The pause menu is not asked: closing draw mode under it hands play back at once.
        if (!isMoreTilesPanelOpen) setPlayInput(true);
    } else {
        OpenDrawMode();
        setPlayInput(false);
    }
}

void ToggleModesScript::MoreTilesPanelToggle() {
    if (isMoreTilesPanelOpen) {
        engine::show(moreTilesPanel, false);
        isMoreTilesPanelOpen = false;
        if (isDrawModeOn)
            MainCamToDrawCam();
        else if (!isPauseMenuOpen)
            setPlayInput(true);
    } else {
        engine::show(moreTilesPanel, true);
        setPlayInput(false);
        isMoreTilesPanelOpen = true;
        // While the panel covers the map the main camera shows the drawing view, and no
        // stroke can land on the map behind the panel.
        if (isDrawModeOn) DrawCamToMainCam();
    }
    showPalette();
}

void ToggleModesScript::PauseMenuToggle() {
    if (isPauseMenuOpen) {
        time().setTimeScale(1);
        engine::show(pauseMenuPanel, false);
        isPauseMenuOpen = false;
        if (!isDrawModeOn && !isMoreTilesPanelOpen) setPlayInput(true);
    } else {
        time().setTimeScale(0);
        engine::show(pauseMenuPanel, true);
        setPlayInput(false);
        isPauseMenuOpen = true;
    }
}

}  // namespace game
