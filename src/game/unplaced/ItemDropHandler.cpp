/*
 * Compares the drop point with its own screen rectangle and logs a drop outside it; with no
 * rectangle to compare, every drop counts as outside.
 */
#include "game/unplaced/ItemDropHandler.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace game {

void ItemDropHandler::onDrop(engine::ui::PointerEvent& event) {
    auto* rect = object().getComponent<engine::ui::RectLayout>();
    auto screen = rect ? rect->screenRect() : std::nullopt;
    if (screen && screen->contains(event.position)) return;
    engine::Log::info("Drop item");
}

}  // namespace game
