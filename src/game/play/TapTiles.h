// Hands a tile interaction the shared catalogue's tiles for every row of its tap table: the
// door states, the fireplace stages and every crop's later stages and product.
#pragma once

namespace game {

class InteractWithTilemapScript;

void useCatalogueTapTiles(InteractWithTilemapScript& taps);

}  // namespace game
