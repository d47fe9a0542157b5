// The pieces of a level scene that its builders share. A level scene is built in steps, each
// in its own file: the UI root, the world (layers, avatars, cameras, level data), the painters,
// the builder's tools, the palette, play (drag, taps, terrain, modes, HUD, pause menu), then the pause menu's save,
// colour and menu buttons, then the notice of an unreadable slot. Each step fills the fields it owns and reads those of
// earlier steps.
//
// The single-player scene and the shared-screen scene of a slot are built by the same steps:
// `sharedScreen` says which. What belongs to one player lives in `players`; each player's HUD,
// palette and panels live in that player's half of the UI.
//
// Pause menu layout, in canvas units of the 1080 x 1920 reference screen (y up from the
// bottom): see LevelLayout.h.
#pragma once

#include <array>

#include "game/world/LevelLayers.h"

namespace engine {
class Body;
class Camera;
class Grid;
class Scene;
class SceneObject;
class CellLayer;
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
class PlayerTools;
}  // namespace game
namespace game::together {
class HostSession;
class GuestLink;
class OtherPlayers;
}  // namespace game::together

namespace scenes {

// What each player of a level scene has. The single-player scene uses only `players[0]`; in
// the shared-screen scene player 1 (index 0) plays in the bottom half, player 2 in the top.
struct LevelPlayerParts {
    // UI root step (shared screen): the player's half of the UI, and the panel over it that is
    // shown with the player's more-tiles panel.
    engine::SceneObject* half = nullptr;
    engine::SceneObject* coverPanel = nullptr;

    // World step: the avatar, the play camera (player 1's is the scene's main camera) and the
    // pair of text fields with the level's name and description.
    engine::SceneObject* avatar = nullptr;
    engine::Body* avatarBody = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::ui::InputField* lvlNameInputField = nullptr;
    engine::ui::InputField* lvlDescriptionInputField = nullptr;

    // Painter step: the player's undo steps.
    game::StrokeHistory* strokeHistory = nullptr;
    // Palette step: the player's palette strip, more-tiles panel (hidden until toggled) and, on
    // the shared screen, the one-cell brush button that draw mode resets to.
    engine::SceneObject* palettePanel = nullptr;
    engine::SceneObject* moreTilesPanel = nullptr;
    engine::SceneObject* oneCellBrush = nullptr;
    // The player's builder tools (see LevelTools.h).
    game::PlayerTools* tools = nullptr;
};

struct LevelSceneParts {
    engine::Scene* scene = nullptr;
    int slot = 0;
    bool sharedScreen = false;
    // A guest's view of a host's level (a single player's scene that belongs to no slot: it
    // never saves, and the host's word comes in through its link).
    bool guest = false;
    std::array<LevelPlayerParts, 2> players{};

    // UI root step.
    engine::SceneObject* canvas = nullptr;     // root of the UI tree
    engine::SceneObject* hud = nullptr;        // play-time buttons, always shown
    engine::SceneObject* pauseMenu = nullptr;  // hidden until PauseMenuToggle

    // World step.
    engine::Grid* grid = nullptr;
    engine::CellLayer* ground = nullptr;
    engine::CellLayer* liquid = nullptr;
    engine::CellLayer* waterfall = nullptr;
    engine::CellLayer* cliffFace = nullptr;
    engine::CellLayer* cliffEdge = nullptr;
    engine::CellLayer* collider = nullptr;
    engine::SceneObject* drawCameraObject = nullptr;  // single player: hidden outside draw mode
    engine::Camera* drawCamera = nullptr;
    game::LevelDataManager* levelData = nullptr;

    // Painter step: the single player's painter (on the draw camera's object), or on the shared
    // screen the one painter of both players.
    game::CreateTilesScript* painter = nullptr;
    game::SharedModeCreateTilesScript* sharedPainter = nullptr;

    // Palette step.
    game::WhichTileSlotToPickScript* paletteFocus = nullptr;
    game::BrushSizeUIButton* defaultBrushSizeButton = nullptr;
    // Shared screen: each player's palette focus keeper (one type per player, so each takes only
    // its own player's buttons).
    game::P1WhichTileSlotScript* p1PaletteFocus = nullptr;
    game::P2WhichTileSlotScript* p2PaletteFocus = nullptr;

    // Play step.
    game::JustPan* pan = nullptr;
    game::InteractWithTilemapScript* interact = nullptr;
    game::ToggleModesScript* modes = nullptr;
    game::SharedModeToggleDrawingScript* sharedModes = nullptr;
    game::KeyboardAndPadPlay* keys = nullptr;
    game::SharedKeyboardAndPadPlay* sharedKeys = nullptr;

    // Playing together: the host's session in a single player's level, the guest's link in a
    // guest's, and the other players either shows.
    game::together::HostSession* host = nullptr;
    game::together::GuestLink* guestLink = nullptr;
    game::together::OtherPlayers* otherPlayers = nullptr;
};

// The level's six layers, in the order its text writes them.
inline game::LevelLayers levelLayers(const LevelSceneParts& parts) {
    return {parts.ground, parts.liquid, parts.waterfall, parts.cliffFace, parts.cliffEdge, parts.collider};
}

void buildLevelUiRoot(LevelSceneParts& parts);      // scenes/level/LevelUiRoot.cpp
void buildLevelWorld(LevelSceneParts& parts);       // scenes/level/LevelWorld.cpp
void buildLevelPainters(LevelSceneParts& parts);    // scenes/level/LevelPainters.cpp
void buildLevelTools(LevelSceneParts& parts);       // scenes/level/LevelTools.cpp
void buildLevelPalette(LevelSceneParts& parts);     // scenes/level/LevelPalette.cpp
void buildLevelPlay(LevelSceneParts& parts);        // scenes/level/LevelPlay.cpp, SharedLevelPlay.cpp
void buildLevelPauseMenu(LevelSceneParts& parts);   // scenes/level/LevelPauseMenu.cpp
void buildLevelSlotNotice(LevelSceneParts& parts);  // scenes/level/LevelSlotNotice.cpp
void buildLevelSound(LevelSceneParts& parts);       // scenes/level/LevelSound.cpp
void buildLevelTogether(LevelSceneParts& parts);    // scenes/level/LevelTogether.cpp

// The whole level scene of a slot, single-player or shared-screen, step by step.
void buildLevelScene(engine::Scene& scene, int slot, bool sharedScreen);  // scenes/level/LevelScene.cpp
// A guest's level: the single player's scene showing the host's level of a game joined.
void buildGuestLevelScene(engine::Scene& scene);  // scenes/level/LevelScene.cpp

}  // namespace scenes
