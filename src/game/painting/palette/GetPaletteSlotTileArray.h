// The palette as an array of tile choices, in slot order: read out of the slots, or put back
// into them.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

struct TileInfoAsset;

class GetPaletteSlotTileArray : public engine::Component {
public:
    std::vector<engine::SceneObject*> invButtonContainerList;
    std::vector<const TileInfoAsset*> invTilesList;

    // The same array each time, refreshed from the slots. A slot object without a slot button
    // reads as none.
    std::vector<const TileInfoAsset*>& GetTileSOsFromSlots();
    // Hands each slot the choice at its index; only the slots' tile choices change, not their
    // pictures or what they paint. Slots past the end of the array keep theirs.
    void PutTileSOsInSlots(const std::vector<const TileInfoAsset*>& tileSOArrayParameter);
};

}  // namespace game
