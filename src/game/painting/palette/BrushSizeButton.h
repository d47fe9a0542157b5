// A brush-size button of a palette (the single player's or one of the shared screen's two):
// while selected it is not interactable and its painter paints with its brush (1 one cell,
// 2 the five-point brush, 3 the twenty-point brush).
#pragma once

#include <cstdint>

#include "game/painting/palette/PainterSettingButton.h"

namespace game {

class BrushSizeButton : public PainterSettingButton {
public:
    std::int32_t brushSizeNumber = 1;

protected:
    BrushSizeButton() = default;
};

}  // namespace game
