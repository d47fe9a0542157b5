// A tile button of the more-tiles panel. While it is the chosen one it keeps the UI selection,
// so the tile it offers stays marked while the player drags it.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

struct TileInfoAsset;

class MoreTilesUIButton : public engine::Component {
public:
    engine::ui::Button* UIButton = nullptr;
    engine::ui::Image* UITileImage = nullptr;
    bool isThisOneSelected = false;
    const TileInfoAsset* tileInSlot = nullptr;

    void awake() override;
    void update() override;

    void OnButtonSelected() { isThisOneSelected = true; }
    void OnButtonDeselected() { isThisOneSelected = false; }
};

}  // namespace game
