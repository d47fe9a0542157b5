// Play and its three overlays in the single-player level: draw mode (the draw camera takes
// over the view and one finger paints), the more-tiles panel and the pause menu. While any
// overlay is open the avatar drag and the tile taps are off; the pause menu also stops time.
// Draw mode leaves time running, so the world goes on while the player draws.
//
// The painter lives on the draw camera's object, so showing and hiding that object is what
// switches painting on and off.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class BrushSizeUIButton;
class InteractWithTilemapScript;
class JustPan;
class WhichTileSlotToPickScript;

class ToggleModesScript : public engine::Component {
public:
    bool isDrawModeOn = false;
    bool isMoreTilesPanelOpen = false;
    bool isPauseMenuOpen = false;
    engine::SceneObject* main_camera = nullptr;
    engine::SceneObject* DrawCamera = nullptr;
    // Our cameras stand where their objects are, so an object is also its camera's place.
    engine::SceneObject* mainCameraTransform = nullptr;
    engine::Camera* mainCameraCamera = nullptr;
    engine::SceneObject* drawCameraTransform = nullptr;
    engine::Camera* drawCameraCamera = nullptr;
    JustPan* soloPanZoomAbility = nullptr;
    InteractWithTilemapScript* interactWithTilesScript = nullptr;
    engine::SceneObject* drawText = nullptr;
    engine::SceneObject* moreTilesPanel = nullptr;
    engine::SceneObject* pauseMenuPanel = nullptr;
    WhichTileSlotToPickScript* whichFociScript = nullptr;
    BrushSizeUIButton* defaultBrushSizeButton = nullptr;
    // The palette strip: shown while draw mode or the more-tiles panel is open, so pictures can
    // be dropped from the panel onto its slots. May be left unset.
    engine::SceneObject* palettePanel = nullptr;

    void start() override;

    void DrawModeToggle();
    void MoreTilesPanelToggle();
    void PauseMenuToggle();
    void OpenDrawMode();
    void CloseDrawMode();
    void MainCamToDrawCam();
    void DrawCamToMainCam();

private:
    void setPlayInput(bool enabled);
    void showPalette();
};

}  // namespace game
