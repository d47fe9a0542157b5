/*
 * Turns pages by hiding the current panel and showing its neighbour; both page buttons go through
 * moveBy.
 */
#include "game/painting/palette/CycleThroughTilePanelsScript.h"

#include "engine/scene/SceneObject.h"

namespace game {

void CycleThroughTilePanelsScript::NextOption() { moveBy(1); }
void CycleThroughTilePanelsScript::PreviousOption() { moveBy(-1); }

void CycleThroughTilePanelsScript::moveBy(int step) {
    const int count = static_cast<int>(tilesetPanels.size());
    const int next = currentOption + step;
    // Returns before anything is hidden: with 3 pages, a step of 1 from index 2 gives 3 and
    // changes nothing. An empty list also ends here.
    if (next < 0 || next >= count) return;
    if (currentOption >= 0 && currentOption < count && tilesetPanels[currentOption])
        tilesetPanels[currentOption]->setActive(false);
    currentOption = next;
    if (tilesetPanels[currentOption]) tilesetPanels[currentOption]->setActive(true);
}

}  // namespace game
