// Names the tile the palette has chosen ("Wooden door", "Fence"), so a player knows what the
// next stroke paints even when two pictures look alike at palette size.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace game {

struct TileInfoAsset;
class TileSlotFocus;

class ChosenTileLabel : public engine::Component {
public:
    // The palette's focus keeper (any palette's: the single player's or a shared-screen player's).
    const TileSlotFocus* focus = nullptr;
    engine::ui::Text* label = nullptr;

    // The slot chosen as the scene is built is named at once, so the label has its text before
    // the palette is first shown.
    void awake() override { update(); }
    // Every frame, so a slot chosen by a tap or by a drop is named alike.
    void update() override;

private:
    const TileInfoAsset* shown_ = nullptr;
    bool named_ = false;
};

}  // namespace game
