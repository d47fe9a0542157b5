#include "game/painting/BrushSizeUIButton.h"

#include "game/painting/CreateTilesScript.h"

namespace game {

void BrushSizeUIButton::handSettingTo(CreateTilesScript& painter) const { painter.brushSize = brushSizeNumber; }

}  // namespace game
