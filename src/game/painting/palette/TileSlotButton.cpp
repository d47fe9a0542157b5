/*
 * Turns a tile choice into what the slot shows and paints. The plain start-up takes only the
 * placement group, the palette start-up only picture and tile, and a drop or pick all three. None
 * of these reaches the painter; that happens when the slot is selected.
 */
#include "game/painting/palette/TileSlotButton.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "game/painting/palette/UIDragDropV2Script.h"
#include "game/world/TileInfoAsset.h"

namespace game {

namespace {
// Climbs the parent chain, so any depth of nesting counts, and so does the panel itself.
bool comesFrom(const engine::SceneObject& object, const engine::SceneObject& panel) {
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (o == &panel) return true;
    return false;
}
}  // namespace

void TileSlotButton::awake() {
    if (tileInSlot) whichTilesLayer = tileInSlot->tileLayerNumber;
}

void TileSlotButton::takeChoiceAtStart() {
    if (!tileInSlot || !tileInSlot->tile) return;
    if (UITileImage && tileInSlot->tile->sprite != engine::noSprite) UITileImage->sprite = tileInSlot->tileSprite;
    whichTile = tileInSlot->tile;
}

bool TileSlotButton::takeDroppedChoice(engine::ui::PointerEvent& event) {
    engine::Log::info("On drop");
    if (!event.dragTarget) return false;
    // Only a tile picture of the more-tiles panel carries a tile choice; anything else dropped
    // here leaves the slot as it was.
    const auto* picture = event.dragTarget->getComponent<UIDragDropV2Script>();
    if (!picture || !picture->tileSO) return false;
    // Tested before the slot changes, so a refused picture leaves it untouched and the false
    // result keeps the caller from selecting it.
    if (picturesFrom && !comesFrom(*event.dragTarget, *picturesFrom)) return false;
    takeChoice(*picture->tileSO);
    return true;
}

void TileSlotButton::takeChoice(const TileInfoAsset& choice) {
    // Only the address is kept, so the choice must outlive its stay in the slot.
    tileInSlot = &choice;
    if (UITileImage) UITileImage->sprite = choice.tileSprite;
    whichTile = choice.tile;
    whichTilesLayer = choice.tileLayerNumber;
}

}  // namespace game
