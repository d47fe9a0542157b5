// Hands a tile interaction the shared catalogue's tiles for every row of its tap table: the
// door states, the fireplace stages and every crop's later stages and product.
#pragma once

namespace game {

class TapTable;

void useCatalogueTapTiles(TapTable& taps);

}  // namespace game
