/*
 * Shows a line at once and stores a deadline in real time, which update checks to hide the panel
 * again.
 */
#include "game/painting/painters/ToolNotice.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

namespace game {

void ToolNotice::say(const std::string& line) {
    engine::Log::info("Builder tools: " + line);
    shown_ = line;
    // A newer line restarts the full three seconds.
    until_ = time().realtime() + shownSeconds;
    if (label) label->text = line;
    if (panel) panel->setActive(true);
}

void ToolNotice::hide() {
    shown_.clear();
    if (panel) panel->setActive(false);
}

void ToolNotice::update() {
    if (!shown_.empty() && time().realtime() >= until_) hide();
}

}  // namespace game
