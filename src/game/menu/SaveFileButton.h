// One slot button of the main menu. Its first three children carry its labels: title, level
// name, level description.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MainMenuSaveFileManager;

class SaveFileButton : public engine::Component {
public:
    MainMenuSaveFileManager* saveFileManagerScript = nullptr;
    engine::ui::Button* saveFileButton = nullptr;
    bool isFocus = false;
    // A small picture of the slot's level, shown once it is drawn; hidden for an empty slot.
    engine::ui::Image* levelPicture = nullptr;

    // From the button's own selection events.
    void OnFocused();
    void OnDefocused();

    // Label `index` (0 title, 1 name, 2 description), or null when the button lacks it.
    engine::ui::Text* label(int index) const;
};

}  // namespace game
