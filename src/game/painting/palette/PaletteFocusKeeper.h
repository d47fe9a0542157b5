// The focus keeper of one palette: which tile slot, which more-tiles button and which brush
// size are chosen. The three choices are independent. Each focus call deselects the old choice
// before selecting the new one, so choosing the chosen one again hands its setting to the
// painter afresh. A keeper's button types are its own palette's, so a keeper never takes
// another palette's (another player's) buttons.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class TileSlotButton;

// What a palette's chosen slot is, whichever palette.
class TileSlotFocus {
public:
    virtual const TileSlotButton* chosenSlot() const = 0;

protected:
    ~TileSlotFocus() = default;
};

template <class Slot, class Brush, class MoreTiles>
class PaletteFocusKeeper : public engine::Component, public TileSlotFocus {
public:
    Slot* selectedButton = nullptr;
    MoreTiles* selectedMoreTilesButton = nullptr;
    Brush* selectedBrushSizeButton = nullptr;

    void SetFocus(Slot* newSelected) { refocus(selectedButton, newSelected); }
    void Defocus() { defocus(selectedButton); }
    void SetBrushSizesFocus(Brush* newSelected) { refocus(selectedBrushSizeButton, newSelected); }
    void DefocusBrushSize() { defocus(selectedBrushSizeButton); }
    void SetMoreTilesFocus(MoreTiles* newSelected) { refocus(selectedMoreTilesButton, newSelected); }
    void DefocusMoreTiles() { defocus(selectedMoreTilesButton); }

    const TileSlotButton* chosenSlot() const override { return selectedButton; }

private:
    template <class Button>
    static void defocus(Button*& chosen) {
        if (chosen) chosen->OnButtonDeselected();
        chosen = nullptr;
    }
    template <class Button>
    static void refocus(Button*& chosen, Button* next) {
        defocus(chosen);
        chosen = next;
        if (chosen) chosen->OnButtonSelected();
    }
};

}  // namespace game
