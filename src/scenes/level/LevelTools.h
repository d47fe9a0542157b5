// The builder's tools in a level scene: the tools step puts each player's toolbox
// (game::PlayerTools) beside their painter (buildLevelTools, in LevelSceneParts.h), and the
// palette step the tools row along the top of their palette strip with the notice line over
// the map above it. The single player's toolbox lives on the draw camera's object, so it works
// exactly in draw mode; the shared screen's two live beside the shared painter and act while
// their player draws.
//
// The row holds, left to right: BrushSizeLine, BrushSizeRect, BrushSizeRectFilled,
// PickTileButton, SelectButton, CopyButton, CutButton, PasteButton, RotateButton, FlipButton and
// PlaceButton ("P1"/"P2" in front on the shared screen). The line, the rectangles, the pick,
// the selection and the paste are chosen as brushes are (they are brush buttons of the palette,
// shown as chosen while in hand); the other five act at once and are usable only when they can.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vec.h"
#include "engine/tiles/TileAsset.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
}

namespace game {
class PlayerTools;
struct TileInfoAsset;
}  // namespace game

namespace scenes {

struct LevelSceneParts;
namespace layout {
struct PaletteLayout;
}

// What the tools row asks of the palette it is built into.
struct ToolsRowPalette {
    // Makes a brush button of the palette for a tool code (chosen through the palette's focus
    // keeper, as the brushes are).
    std::function<engine::ui::Button&(const std::string& name, engine::Rect rect, engine::SpriteId icon, int code)>
        addToolBrush;
    // Chooses the brush button of a code.
    std::function<void(int code)> chooseBrush;
    // Puts a tile choice into the chosen slot, which hands it to the painter.
    std::function<void(const game::TileInfoAsset& choice)> putInChosenSlot;
    // The palette's tile choice of a code, none for a code it does not offer.
    std::function<const game::TileInfoAsset*(int code)> choiceOfCode;
};

// The tools row and the notice line of a palette strip, wired to the player's toolbox.
void addToolsRow(engine::SceneObject& strip, const std::string& prefix, const layout::PaletteLayout& at,
                 game::PlayerTools& tools, const ToolsRowPalette& palette);

}  // namespace scenes
