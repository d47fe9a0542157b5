// A palette button that hands one of the painter's settings over while it is the chosen one:
// a tile slot its tile and placement group, a brush-size button its brush. Its selection mark
// is its disabled look, so while selected it is not interactable.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class CreateTilesScript;

class PainterSettingButton : public engine::Component {
public:
    engine::ui::Button* UIButton = nullptr;
    engine::ui::Image* UITileImage = nullptr;
    bool isThisOneSelected = false;
    CreateTilesScript* createTilesScript = nullptr;

    void OnButtonSelected();
    void OnButtonDeselected();

protected:
    PainterSettingButton() = default;

    virtual void handSettingTo(CreateTilesScript& painter) const = 0;
};

}  // namespace game
