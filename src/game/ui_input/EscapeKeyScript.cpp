/*
 * Edge-triggered back handling: update() turns an Escape press or a gamepad B press into one call
 * of Back(), which closes at most one thing per call.
 */
#include "game/ui_input/EscapeKeyScript.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "game/ui_input/CoveringPanels.h"

namespace game {

namespace {
bool shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

void EscapeKeyScript::update() {
    engine::Input& in = input();
    bool padBack = false;
    for (const engine::Gamepad& pad : in.pads().connected()) padBack = padBack || pad.buttonDown(engine::PadButton::B);
    const bool escape = in.keyPressed(engine::Key::Escape) && !in.keyUsed(engine::Key::Escape);
    if (!escape && !padBack) return;
    // Marked used even if a cover then makes Back() do nothing, so code that checks keyUsed()
    // later does not act on this press.
    if (escape) in.useKey(engine::Key::Escape);
    Back();
}

void EscapeKeyScript::Back() {
    if (coveredBy(covers)) return;
    for (engine::ui::Dropdown* list : scene().findComponents<engine::ui::Dropdown>())
        if (list->isExpanded()) {
            list->hide();
            return;
        }
    for (Panel& p : panels)
        if (shown(p.panel)) {
            // A shown panel without a close handler still uses up the press.
            if (p.close) p.close();
            return;
        }
    if (whenNothingIsOpen) whenNothingIsOpen();
}

}  // namespace game
