// A palette button that hands one of a painter's settings over while it is the chosen one:
// a tile slot its tile and placement group, a brush-size button its brush. Its selection mark
// is its disabled look, so while selected it is not interactable. Which painter, and which
// player's fields of it, is the concrete button's business.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class PainterSettingButton : public engine::Component {
public:
    engine::ui::Button* UIButton = nullptr;
    engine::ui::Image* UITileImage = nullptr;
    bool isThisOneSelected = false;

    void OnButtonSelected();
    void OnButtonDeselected();

protected:
    PainterSettingButton() = default;

    // Writes the setting into the painter, if the button has one.
    virtual void handSetting() const = 0;
};

}  // namespace game
