// Play and its overlays in the shared-screen level. Each player has their own draw mode and
// more-tiles panel, which switch that player's flags in the drag, the taps and the painter
// and never touch the other player's; the pause menu is shared, stops time and switches the
// drag and the taps off as a whole. There is no camera hand-over: each player draws through
// their own camera.
//
// Right after the scene starts each player can walk but not tap: a player's taps first come
// on when they leave draw mode, or close their more-tiles panel outside draw mode and pause.
#pragma once

#include "engine/scene/Component.h"
#include "game/ui_input/SharedScreenInput.h"

namespace engine {
class SceneObject;
}

namespace game {

class P1BrushSizeUIButton;
class P1WhichTileSlotScript;
class P2BrushSizeUIButton;
class P2WhichTileSlotScript;
class SharedModeCreateTilesScript;
class SharedModeInteractWithTilemapScript;
class SharedModeJustPan;

class SharedModeToggleDrawingScript : public engine::Component {
public:
    engine::SceneObject* p1DrawModeIsOnUIText = nullptr;
    bool p1DrawModeIsOn = false;
    engine::SceneObject* p1MoreTilesPanel = nullptr;
    bool isP1MoreTilesPanelOpen = false;
    engine::SceneObject* p1CoverSreenPanel = nullptr;
    engine::SceneObject* p2DrawModeIsOnUIText = nullptr;
    bool p2DrawModeIsOn = false;
    engine::SceneObject* p2MoreTilesPanel = nullptr;
    bool isP2MoreTilesPanelOpen = false;
    engine::SceneObject* p2CoverScreenPanel = nullptr;
    SharedModeJustPan* panScript = nullptr;
    SharedModeCreateTilesScript* setTilesScript = nullptr;
    SharedModeInteractWithTilemapScript* interactWithTilesScript = nullptr;
    P1WhichTileSlotScript* p1WhichFociScript = nullptr;
    P2WhichTileSlotScript* p2WhichFociScript = nullptr;
    bool isPauseMenuOpen = false;
    engine::SceneObject* pauseMenuPanel = nullptr;
    engine::SceneObject* p1x1BrushSizeButton = nullptr;
    P1BrushSizeUIButton* p1x1BrushSizeButtonScript = nullptr;
    P1WhichTileSlotScript* p1WhichTileScript = nullptr;
    engine::SceneObject* p2x1BrushSizeButton = nullptr;
    P2BrushSizeUIButton* p2x1BrushSizeButtonScript = nullptr;
    P2WhichTileSlotScript* p2WhichTileScript = nullptr;
    // Each player's palette strip: shown while that player draws or has the more-tiles panel
    // open, so pictures can be dropped from the panel onto its slots. May be left unset.
    engine::SceneObject* p1PalettePanel = nullptr;
    engine::SceneObject* p2PalettePanel = nullptr;

    void start() override;

    void P1ToggleDrawing() { toggleDrawing(SharedPlayer::one); }
    void P2ToggleDrawing() { toggleDrawing(SharedPlayer::two); }
    void P1MoreTilesPanelToggle() { toggleMoreTiles(SharedPlayer::one); }
    void P2MoreTilesPanelToggle() { toggleMoreTiles(SharedPlayer::two); }
    void PauseMenuToggle();

private:
    struct Player {
        engine::SceneObject*& drawModeIsOnUIText;
        bool& drawModeIsOn;
        engine::SceneObject*& moreTilesPanel;
        bool& moreTilesPanelOpen;
        engine::SceneObject*& coverScreenPanel;
        engine::SceneObject*& palettePanel;
    };
    Player player(SharedPlayer which);
    void toggleDrawing(SharedPlayer which);
    void toggleMoreTiles(SharedPlayer which);
    // The player's flags in the drag and the taps, and in the painter.
    void setPlayInput(SharedPlayer which, bool enabled);
    void setDrawing(SharedPlayer which, bool enabled);
    // Back to the one-cell brush.
    void resetBrush(SharedPlayer which);
    void showPalette(SharedPlayer which);
};

}  // namespace game
