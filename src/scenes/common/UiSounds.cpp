#include "scenes/common/UiSounds.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"

namespace scenes::ui {

void soundsAs(engine::ui::Button& button, std::string_view soundName) {
    button.quiet = true;
    // First, so that the sound is heard even when the action loads another scene.
    button.onClick.insert(button.onClick.begin(),
                          [&button, name = std::string(soundName)] { button.runtime().audio.play(name); });
}

}  // namespace scenes::ui
