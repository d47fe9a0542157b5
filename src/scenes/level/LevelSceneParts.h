// The pieces of a level scene that its builders share. A level scene is built in steps, each
// in its own file: the UI root, the world (layers, avatars, cameras, level data), the palette,
// play (drag, taps, terrain, modes, HUD, pause menu), then the pause menu's save, colour and
// menu buttons. Each step fills the fields it owns and reads those of earlier steps.
//
// The single-player scene and the shared-screen scene of a slot are built by the same steps:
// `sharedScreen` says which. In the shared-screen scene player 1 plays in the bottom half of
// the screen and player 2 in the top half; player 1's avatar and camera are `avatar` and
// `mainCamera`, and each player's HUD, palette and panels live in that player's half of the UI.
//
// Pause menu layout, in canvas units of the 1080 x 1920 reference screen (y up from the
// bottom): see LevelLayout.h.
#pragma once

#include <array>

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
class Text;
}  // namespace engine::ui

namespace game {
class LevelDataManager;
class CreateTilesScript;
class StrokeHistory;
class WhichTileSlotToPickScript;
class BrushSizeUIButton;
class JustPan;
class InteractWithTilemapScript;
class ToggleModesScript;
class SharedModeCreateTilesScript;
class P1WhichTileSlotScript;
class P2WhichTileSlotScript;
class SharedModeToggleDrawingScript;
class KeyboardAndPadPlay;
class SharedKeyboardAndPadPlay;
}  // namespace game

namespace scenes {

struct LevelSceneParts {
    engine::Scene* scene = nullptr;
    int slot = 0;
    bool sharedScreen = false;

    // UI root step.
    engine::SceneObject* canvas = nullptr;     // root of the UI tree
    engine::SceneObject* hud = nullptr;        // play-time buttons, always shown
    engine::SceneObject* pauseMenu = nullptr;  // hidden until PauseMenuToggle
    // Shared screen: each player's half of the UI (index 0 player 1, bottom; 1 player 2, top),
    // and the panel over it that is shown with the player's more-tiles panel.
    std::array<engine::SceneObject*, 2> half{};
    std::array<engine::SceneObject*, 2> coverPanel{};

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
    engine::SceneObject* drawCameraObject = nullptr;  // single player: hidden outside draw mode
    engine::Camera* drawCamera = nullptr;
    game::LevelDataManager* levelData = nullptr;
    engine::ui::InputField* lvlNameInputField = nullptr;
    engine::ui::InputField* lvlDescriptionInputField = nullptr;
    // Shared screen: player 2's avatar, camera and pair of text fields.
    engine::SceneObject* avatar2 = nullptr;
    engine::Body* avatar2Body = nullptr;
    engine::SceneObject* camera2Object = nullptr;
    engine::Camera* camera2 = nullptr;
    engine::ui::InputField* p2LvlNameInputField = nullptr;
    engine::ui::InputField* p2LvlDescriptionInputField = nullptr;

    // Palette step.
    game::CreateTilesScript* painter = nullptr;    // on the draw camera's object
    game::StrokeHistory* strokeHistory = nullptr;  // the painter's undo steps, beside it
    game::WhichTileSlotToPickScript* paletteFocus = nullptr;
    game::BrushSizeUIButton* defaultBrushSizeButton = nullptr;
    engine::SceneObject* palettePanel = nullptr;
    engine::SceneObject* moreTilesPanel = nullptr;  // hidden until MoreTilesPanelToggle
    // Shared screen: the one painter of both players, and each player's palette.
    game::SharedModeCreateTilesScript* sharedPainter = nullptr;
    std::array<game::StrokeHistory*, 2> playerStrokeHistory{};  // each player's undo steps
    game::P1WhichTileSlotScript* p1PaletteFocus = nullptr;
    game::P2WhichTileSlotScript* p2PaletteFocus = nullptr;
    std::array<engine::SceneObject*, 2> playerPalettePanel{};
    std::array<engine::SceneObject*, 2> playerMoreTilesPanel{};
    std::array<engine::SceneObject*, 2> playerOneCellBrush{};

    // Play step.
    game::JustPan* pan = nullptr;
    game::InteractWithTilemapScript* interact = nullptr;
    game::ToggleModesScript* modes = nullptr;
    game::SharedModeToggleDrawingScript* sharedModes = nullptr;
    game::KeyboardAndPadPlay* keys = nullptr;
    game::SharedKeyboardAndPadPlay* sharedKeys = nullptr;
};

void buildLevelUiRoot(LevelSceneParts& parts);      // scenes/level/LevelUiRoot.cpp
void buildLevelWorld(LevelSceneParts& parts);       // scenes/level/LevelWorld.cpp
void buildLevelPalette(LevelSceneParts& parts);     // scenes/level/LevelPalette.cpp
void buildLevelPlay(LevelSceneParts& parts);        // scenes/level/LevelPlay.cpp, SharedLevelPlay.cpp
void buildLevelPauseMenu(LevelSceneParts& parts);   // scenes/level/LevelPauseMenu.cpp
void buildLevelSlotNotice(LevelSceneParts& parts);  // scenes/level/LevelSlotNotice.cpp

// The whole level scene of a slot, single-player or shared-screen, step by step.
void buildLevelScene(engine::Scene& scene, int slot, bool sharedScreen);  // scenes/level/LevelScene.cpp

}  // namespace scenes
