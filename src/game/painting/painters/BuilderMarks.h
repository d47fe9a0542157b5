// The tiles of the marks the builder's tools lay over the map (on preview layers, never on a
// level's): a selection's frame, and the cells an eraser's line or rectangle would clear.
// Each is a rule tile, so a run of marks draws its rim where the marked cells end. They live
// for the whole process, as the catalogue's tiles do, and no level file can hold them.
#pragma once

namespace engine {
class RuleTile;
}

namespace game {

const engine::RuleTile& selectionMarkTile();
const engine::RuleTile& eraseMarkTile();

}  // namespace game
