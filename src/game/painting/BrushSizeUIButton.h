// A brush-size button: while selected it is not interactable and the painter paints with its
// brush (1 one cell, 2 the five-point brush, 3 the twenty-point brush).
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class CreateTilesScript;

class BrushSizeUIButton : public engine::Component {
public:
    engine::ui::Button* UIButton = nullptr;
    engine::ui::Image* UITileImage = nullptr;
    bool isThisOneSelected = false;
    std::int32_t brushSizeNumber = 1;
    CreateTilesScript* createTilesScript = nullptr;

    void OnButtonSelected();
    void OnButtonDeselected();
};

}  // namespace game
