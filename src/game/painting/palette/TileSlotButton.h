// A tile slot of a palette (the single player's or one of the shared screen's two): a button
// with the slot's tile picture and the tile choice it holds. While it is the selected slot the
// painter paints its tile in its placement group; a slot without a tile is an eraser.
#pragma once

#include <cstdint>

#include "game/painting/palette/PainterSettingButton.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class PointerEvent;
}

namespace game {

class LevelTile;
struct TileInfoAsset;

class TileSlotButton : public PainterSettingButton {
public:
    const TileInfoAsset* tileInSlot = nullptr;
    const LevelTile* whichTile = nullptr;
    std::int32_t whichTilesLayer = 0;
    // The more-tiles panel whose pictures the slot takes; unset, it takes any. On the shared
    // screen each player's slots take only their own panel's pictures, so a picture dragged
    // over the line never changes what the other player paints.
    const engine::SceneObject* picturesFrom = nullptr;

    // Runs when the scene has been built, so the slot is ready even while the palette is
    // hidden: the placement group comes from the tile choice.
    void awake() override;

    // A tile choice becomes the slot's: its picture, tile and placement group (a drop from the
    // more-tiles panel, or the builder's pick). The slot's focus keeper hands it to the painter.
    void takeChoice(const TileInfoAsset& choice);

protected:
    TileSlotButton() = default;

    // The start-up of a palette slot, in place of the plain slot's: the picture and tile come
    // from the tile choice, the placement group stays as the scene set it.
    void takeChoiceAtStart();
    // A more-tiles picture dropped on the slot becomes its tile choice (picture, tile, group);
    // false when nothing that carries a tile choice was dropped.
    bool takeDroppedChoice(engine::ui::PointerEvent& event);
};

}  // namespace game
