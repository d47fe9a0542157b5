// One entry of a more-tiles page: a picture that stays in place and, over it, the same picture
// that the player drags onto a palette slot.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

struct TileInfoAsset;

class MoreTilesTileImageTileContainerScript : public engine::Component {
public:
    engine::ui::Image* DecoImageOfTile = nullptr;
    engine::ui::Image* InteractableImageOfTile = nullptr;
    const TileInfoAsset* tileInSlot = nullptr;

    void awake() override;
};

}  // namespace game
