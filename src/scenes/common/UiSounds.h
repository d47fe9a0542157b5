// Buttons whose action has a sound of its own: a page turned, a level deleted. The button's
// press sound gives way to that one.
#pragma once

#include <string_view>

namespace engine::ui {
class Button;
}

namespace scenes::ui {

void soundsAs(engine::ui::Button& button, std::string_view soundName);

}  // namespace scenes::ui
