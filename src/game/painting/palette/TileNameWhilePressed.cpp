#include "game/painting/palette/TileNameWhilePressed.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/world/TileNames.h"

namespace game {

void TileNameWhilePressed::onPointerDown(engine::ui::PointerEvent&) {
    if (!tile || !nameTag) return;
    if (nameLabel) nameLabel->text = tileChoiceDisplayName(*tile);
    nameTag->setActive(true);
    showing_ = true;
}

void TileNameWhilePressed::onPointerUp(engine::ui::PointerEvent&) {
    if (showing_ && nameTag) nameTag->setActive(false);
    showing_ = false;
}

// The panel closing under a held finger takes the tag with it.
void TileNameWhilePressed::onDisable() {
    if (showing_ && nameTag) nameTag->setActive(false);
    showing_ = false;
}

}  // namespace game
