// A simpler draw-mode switch for levels where drawing freezes the world: draw mode stops time
// and shows the draw camera; the cameras trade position and size in the frame after the switch.
// Whether the game is paused for drawing is one flag for the whole process, kept across scenes.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class ToggleSetTilesMode : public engine::Component {
public:
    static bool GamePausedForDrawing;

    engine::SceneObject* DrawCamera = nullptr;
    engine::SceneObject* DrawText = nullptr;
    engine::SceneObject* drawCameraTransform = nullptr;
    engine::Camera* drawCameraCamera = nullptr;
    engine::SceneObject* main_camera = nullptr;
    engine::SceneObject* mainCameraTransform = nullptr;
    engine::Camera* mainCameraCamera = nullptr;
    bool giveInfoFromMainToDrawCamera = false;
    bool giveInfoFromDrawToMainCamera = false;
    bool moreTilesPanelIsOpen = false;
    engine::SceneObject* moreTilesPanel = nullptr;

    void start() override;
    void update() override;

    void PauseButton();
    void Pause();
    void Resume();
    void MoreTilesToggle();
};

}  // namespace game
