// The focus keeper of one palette: which tile slot, which more-tiles button and which brush
// size are chosen. The three choices are independent. Each focus call deselects the old choice
// before selecting the new one, so choosing the chosen one again hands its settings to the
// painter afresh.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class BrushSizeUIButton;
class InventoryUIButton;
class MoreTilesUIButton;

class WhichTileSlotToPickScript : public engine::Component {
public:
    InventoryUIButton* selectedButton = nullptr;
    MoreTilesUIButton* selectedMoreTilesButton = nullptr;
    BrushSizeUIButton* selectedBrushSizeButton = nullptr;

    void SetFocus(InventoryUIButton* newSelected);
    void Defocus();
    void SetBrushSizesFocus(BrushSizeUIButton* newSelected);
    void DefocusBrushSize();
    void SetMoreTilesFocus(MoreTilesUIButton* newSelected);
    void DefocusMoreTiles();
};

}  // namespace game
