// A tile slot of the palette: a button with the slot's tile picture. While it is the selected
// slot it is not interactable (its disabled look is the selection mark) and the painter paints
// its tile in its placement group; a slot without a tile is an eraser.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class CreateTilesScript;
class LevelTile;
struct TileInfoAsset;

class InventoryUIButton : public engine::Component {
public:
    engine::ui::Button* UIButton = nullptr;
    engine::ui::Image* UITileImage = nullptr;
    bool isThisOneSelected = false;
    const TileInfoAsset* tileInSlot = nullptr;
    const LevelTile* whichTile = nullptr;
    std::int32_t whichTilesLayer = 0;
    CreateTilesScript* createTilesScript = nullptr;

    // Runs when the scene has been built, so the slot is ready even while the palette is
    // hidden.
    void awake() override;

    void OnButtonSelected();
    void OnButtonDeselected();
};

}  // namespace game
