#include "game/painting/palette/MoreTilesTileImageTileContainerScript.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/painting/palette/UIDragDropV2Script.h"
#include "game/world/TileInfoAsset.h"

namespace game {

void MoreTilesTileImageTileContainerScript::awake() {
    // An entry without a tile choice has nothing to show and nothing to hand over.
    if (DecoImageOfTile && tileInSlot) DecoImageOfTile->sprite = tileInSlot->tileSprite;
    if (!InteractableImageOfTile) return;
    if (auto* drag = InteractableImageOfTile->object().getComponent<UIDragDropV2Script>()) drag->tileSO = tileInSlot;
    if (tileInSlot) InteractableImageOfTile->sprite = tileInSlot->tileSprite;
}

}  // namespace game
