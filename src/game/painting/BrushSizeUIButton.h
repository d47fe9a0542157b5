// A brush-size button: while selected it is not interactable and the painter paints with its
// brush (1 one cell, 2 the five-point brush, 3 the twenty-point brush).
#pragma once

#include <cstdint>

#include "game/painting/PainterSettingButton.h"

namespace game {

class BrushSizeUIButton : public PainterSettingButton {
public:
    std::int32_t brushSizeNumber = 1;

protected:
    void handSettingTo(CreateTilesScript& painter) const override;
};

}  // namespace game
