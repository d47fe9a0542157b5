#include "game/painting/palette/MoreTilesUIButton.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/world/TileInfoAsset.h"

namespace game {

void MoreTilesUIButton::awake() {
    // The tile's own picture, not the palette picture: the button shows exactly what lands.
    if (UITileImage && tileInSlot && tileInSlot->tile) UITileImage->sprite = tileInSlot->tile->sprite;
}

void MoreTilesUIButton::update() {
    if (!isThisOneSelected) return;
    if (UIButton) UIButton->select();
    engine::Log::info("this tile's SO transferred to one dragged by cursor");
}

}  // namespace game
