// A UI element that follows the finger while dragged and snaps back to its place in its
// parent when let go.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

namespace game {

class ItemDragHandler : public engine::Component, public engine::ui::HandlesDrag, public engine::ui::HandlesEndDrag {
public:
    void onDrag(engine::ui::PointerEvent& event) override;
    void onEndDrag(engine::ui::PointerEvent& event) override;
};

}  // namespace game
