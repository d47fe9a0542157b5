/*
 * Switches each player between walking, drawing and picking tiles by setting per-player flags in
 * the drag, the taps and the painter. A toggle looks up that player's members through player(),
 * changes the flags and panels, then calls showPalette(), which reads the new state. The pause
 * menu works on another level: it enables or disables the drag and taps components whole and
 * leaves the players' flags alone.
 */
#include "game/play/modes/SharedModeToggleDrawingScript.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/painting/palette/P1WhichTileSlotScript.h"
#include "game/painting/palette/P2WhichTileSlotScript.h"
#include "game/play/movement/SharedModeJustPan.h"
#include "game/play/taps/SharedModeInteractWithTilemapScript.h"

namespace game {

// The returned struct holds references to the members, so assigning p.drawModeIsOn in a toggle
// changes p1DrawModeIsOn or p2DrawModeIsOn itself. A field with a plain type would lose those
// writes.
SharedModeToggleDrawingScript::Player SharedModeToggleDrawingScript::player(SharedPlayer which) {
    if (which == SharedPlayer::one)
        return {p1DrawModeIsOnUIText,   p1DrawModeIsOn,    p1MoreTilesPanel,
                isP1MoreTilesPanelOpen, p1CoverSreenPanel, p1PalettePanel};
    return {p2DrawModeIsOnUIText,   p2DrawModeIsOn,     p2MoreTilesPanel,
            isP2MoreTilesPanelOpen, p2CoverScreenPanel, p2PalettePanel};
}

void SharedModeToggleDrawingScript::start() {
    // The button scripts are fetched first because the focus calls below, and later resetBrush(),
    // pass them on.
    if (p1x1BrushSizeButton) p1x1BrushSizeButtonScript = p1x1BrushSizeButton->getComponent<P1BrushSizeUIButton>();
    if (p2x1BrushSizeButton) p2x1BrushSizeButtonScript = p2x1BrushSizeButton->getComponent<P2BrushSizeUIButton>();
    if (p1WhichFociScript) p1WhichFociScript->SetBrushSizesFocus(p1x1BrushSizeButtonScript);
    if (p2WhichFociScript) p2WhichFociScript->SetBrushSizesFocus(p2x1BrushSizeButtonScript);
    // Brings both strips in line with the flags the scene starts with.
    showPalette(SharedPlayer::one);
    showPalette(SharedPlayer::two);
}

void SharedModeToggleDrawingScript::setPlayInput(SharedPlayer which, bool enabled) {
    const bool one = which == SharedPlayer::one;
    // The flag is independent of the component's enabled state, so it can change while the pause
    // menu has the drag switched off and takes effect once the menu closes.
    if (panScript) (one ? panScript->p1PanEnabled : panScript->p2PanEnabled) = enabled;
    if (interactWithTilesScript)
        (one ? interactWithTilesScript->p1PanEnabled : interactWithTilesScript->p2PanEnabled) = enabled;
}

void SharedModeToggleDrawingScript::setDrawing(SharedPlayer which, bool enabled) {
    if (setTilesScript)
        (which == SharedPlayer::one ? setTilesScript->p1DrawEnabled : setTilesScript->p2DrawEnabled) = enabled;
}

void SharedModeToggleDrawingScript::resetBrush(SharedPlayer which) {
    if (which == SharedPlayer::one) {
        if (p1WhichTileScript) p1WhichTileScript->SetBrushSizesFocus(p1x1BrushSizeButtonScript);
    } else if (p2WhichTileScript) {
        p2WhichTileScript->SetBrushSizesFocus(p2x1BrushSizeButtonScript);
    }
}

void SharedModeToggleDrawingScript::showPalette(SharedPlayer which) {
    Player p = player(which);
    // Reads the flags as they are now, so the toggles call this last; called earlier it would show
    // the strip for the state being left.
    engine::show(p.palettePanel, p.drawModeIsOn || p.moreTilesPanelOpen);
}

void SharedModeToggleDrawingScript::toggleDrawing(SharedPlayer which) {
    Player p = player(which);
    // Neither way looks at the more-tiles panel or the pause menu.
    if (p.drawModeIsOn) {
        // Walking and drawing swap places in both branches, so one finger on the map does not do
        // both for the same player.
        setPlayInput(which, true);
        setDrawing(which, false);
        resetBrush(which);
        engine::show(p.drawModeIsOnUIText, false);
        p.drawModeIsOn = false;
    } else {
        setPlayInput(which, false);
        setDrawing(which, true);
        engine::show(p.drawModeIsOnUIText, true);
        p.drawModeIsOn = true;
    }
    showPalette(which);
}

void SharedModeToggleDrawingScript::toggleMoreTiles(SharedPlayer which) {
    Player p = player(which);
    if (p.moreTilesPanelOpen) {
        engine::show(p.coverScreenPanel, false);
        engine::show(p.moreTilesPanel, false);
        p.moreTilesPanelOpen = false;
        // A player still in draw mode gets no walking or taps back here; those return when draw
        // mode ends.
        if (!p.drawModeIsOn && !isPauseMenuOpen) setPlayInput(which, true);
    } else {
        engine::show(p.coverScreenPanel, true);
        engine::show(p.moreTilesPanel, true);
        // The painter's flag stays: a player who draws goes on drawing once the panel closes.
        setPlayInput(which, false);
        p.moreTilesPanelOpen = true;
    }
    showPalette(which);
}

void SharedModeToggleDrawingScript::PauseMenuToggle() {
    // The painter is left on: with the menu over the whole screen no touch reaches the map.
    if (isPauseMenuOpen) {
        time().setTimeScale(1);
        engine::show(pauseMenuPanel, false);
        isPauseMenuOpen = false;
        // Only the components are switched back on. If player 1 was drawing when the menu opened,
        // p1PanEnabled is still false, so player 2 can walk again and player 1 goes on drawing.
        if (panScript) panScript->setEnabled(true);
        if (interactWithTilesScript) interactWithTilesScript->setEnabled(true);
    } else {
        // Time stops for both players, whichever of them opened the menu; closing it sets the
        // scale to 1, not to an earlier value.
        time().setTimeScale(0);
        engine::show(pauseMenuPanel, true);
        if (panScript) panScript->setEnabled(false);
        if (interactWithTilesScript) interactWithTilesScript->setEnabled(false);
        isPauseMenuOpen = true;
    }
}

}  // namespace game
