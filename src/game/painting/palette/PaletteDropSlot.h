// A palette slot that takes tiles dragged in from the more-tiles panel: the dropped tile
// replaces whatever the slot held and the slot is selected at once through its palette's focus
// keeper, so the next stroke paints the new tile. `Slot` is the palette's tile slot,
// `FocusKeeper` its keeper.
#pragma once

#include "engine/ui/UiEvents.h"

namespace game {

template <class Slot, class FocusKeeper>
class PaletteDropSlot : public Slot, public engine::ui::HandlesDrop {
public:
    FocusKeeper* chooseThisTileScript = nullptr;

    // In place of the plain slot's start-up (see TileSlotButton).
    void awake() override { this->takeChoiceAtStart(); }
    void onDrop(engine::ui::PointerEvent& event) override {
        if (this->takeDroppedChoice(event) && chooseThisTileScript) chooseThisTileScript->SetFocus(this);
    }
};

}  // namespace game
