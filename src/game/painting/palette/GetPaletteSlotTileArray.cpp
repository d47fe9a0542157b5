/*
 * Copies tile choices between the palette's slot objects and an array, matched by index. Reading
 * refills one member array and returns a reference to it, so a later read overwrites what an
 * earlier caller still holds by reference.
 */
#include "game/painting/palette/GetPaletteSlotTileArray.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/painting/palette/InventoryUIButton.h"

namespace game {

namespace {
InventoryUIButton* slotOn(engine::SceneObject* object) {
    return object ? object->getComponent<InventoryUIButton>() : nullptr;
}
}  // namespace

std::vector<const TileInfoAsset*>& GetPaletteSlotTileArray::GetTileSOsFromSlots() {
    engine::Log::info("get the tileSO component of each button");
    engine::Log::info("get an array of the 12 tile slots");
    // One entry per slot object, null ones included, keeps the array's indices aligned with the
    // slots.
    invTilesList.resize(invButtonContainerList.size());
    for (std::size_t j = 0; j < invButtonContainerList.size(); ++j) {
        InventoryUIButton* slot = slotOn(invButtonContainerList[j]);
        invTilesList[j] = slot ? slot->tileInSlot : nullptr;
    }
    engine::Log::info("TileInfoAsset[]");
    return invTilesList;
}

void GetPaletteSlotTileArray::PutTileSOsInSlots(const std::vector<const TileInfoAsset*>& tileSOArrayParameter) {
    // Stops at the shorter list: with 12 slots and an array of 5, only slots 0 to 4 change. A null
    // entry inside the array clears its slot's choice.
    for (std::size_t j = 0; j < invButtonContainerList.size() && j < tileSOArrayParameter.size(); ++j)
        if (InventoryUIButton* slot = slotOn(invButtonContainerList[j])) slot->tileInSlot = tileSOArrayParameter[j];
}

}  // namespace game
