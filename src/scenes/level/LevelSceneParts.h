// The pieces of a level scene that its builders share. A level scene is built in steps, each
// in its own file: the UI root, the world (layers, avatar, cameras, level data), the palette,
// play (drag, taps, terrain, modes, HUD, pause menu), then the pause menu's save, colour and
// menu buttons. Each step fills the fields it owns and reads those of earlier steps.
//
// Pause menu layout, in canvas units of the 1080 x 1920 reference screen (y up from the
// bottom): title above 1750; level name and description fields 1450..1720 (world step);
// ResumeButton and SpawnInMapCenter 1200..1400 (play step); SaveButton and MainMenuScene
// 950..1150 and the colour row 650..900 (pause-menu step).
#pragma once

namespace engine {
class Body;
class Camera;
class Grid;
class Scene;
class SceneObject;
class TileLayer;
}  // namespace engine

namespace engine::ui {
class InputField;
}

namespace game {
class LevelDataManager;
class CreateTilesScript;
class StrokeHistory;
class WhichTileSlotToPickScript;
class BrushSizeUIButton;
class JustPan;
class InteractWithTilemapScript;
class ToggleModesScript;
}  // namespace game

namespace scenes {

struct LevelSceneParts {
    engine::Scene* scene = nullptr;
    int slot = 0;

    // UI root step.
    engine::SceneObject* canvas = nullptr;     // root of the UI tree
    engine::SceneObject* hud = nullptr;        // play-time buttons, always shown
    engine::SceneObject* pauseMenu = nullptr;  // hidden until PauseMenuToggle

    // World step.
    engine::Grid* grid = nullptr;
    engine::TileLayer* ground = nullptr;
    engine::TileLayer* liquid = nullptr;
    engine::TileLayer* waterfall = nullptr;
    engine::TileLayer* cliffFace = nullptr;
    engine::TileLayer* cliffEdge = nullptr;
    engine::TileLayer* collider = nullptr;
    engine::SceneObject* avatar = nullptr;
    engine::Body* avatarBody = nullptr;
    engine::SceneObject* mainCameraObject = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::SceneObject* drawCameraObject = nullptr;  // hidden outside draw mode
    engine::Camera* drawCamera = nullptr;
    game::LevelDataManager* levelData = nullptr;
    engine::ui::InputField* lvlNameInputField = nullptr;
    engine::ui::InputField* lvlDescriptionInputField = nullptr;

    // Palette step.
    game::CreateTilesScript* painter = nullptr;    // on the draw camera's object
    game::StrokeHistory* strokeHistory = nullptr;  // the painter's undo steps, beside it
    game::WhichTileSlotToPickScript* paletteFocus = nullptr;
    game::BrushSizeUIButton* defaultBrushSizeButton = nullptr;
    engine::SceneObject* palettePanel = nullptr;
    engine::SceneObject* moreTilesPanel = nullptr;  // hidden until MoreTilesPanelToggle

    // Play step.
    game::JustPan* pan = nullptr;
    game::InteractWithTilemapScript* interact = nullptr;
    game::ToggleModesScript* modes = nullptr;
};

void buildLevelUiRoot(LevelSceneParts& parts);      // scenes/level/LevelUiRoot.cpp
void buildLevelWorld(LevelSceneParts& parts);       // scenes/level/LevelWorld.cpp
void buildLevelPalette(LevelSceneParts& parts);     // scenes/level/LevelPalette.cpp
void buildLevelPlay(LevelSceneParts& parts);        // scenes/level/LevelPlay.cpp
void buildLevelPauseMenu(LevelSceneParts& parts);   // scenes/level/LevelPauseMenu.cpp
void buildLevelSlotNotice(LevelSceneParts& parts);  // scenes/level/LevelSlotNotice.cpp

// The whole single-player level scene of a slot.
void buildSinglePlayerLevel(engine::Scene& scene, int slot);

}  // namespace scenes
