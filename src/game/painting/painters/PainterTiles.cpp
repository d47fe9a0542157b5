/*
 * Points a painter's tile fields at entries of the shared catalogue; the painter keeps addresses,
 * not copies.
 */
#include "game/painting/painters/PainterTiles.h"

#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/PaletteTileRules.h"
#include "game/world/TileAssets.h"

namespace game {

void useCatalogueTiles(PaletteTileRules& p) {
    const TileAssets& tiles = tileAssets();
    p.greyWallRuleTile = &tiles.GreyWallRuleTile;
    p.redWallRuleTile = &tiles.RedWallRuleTile;
    p.fencepostsRuleTile = &tiles.FencepostsRuleTile;
    p.fireplaceFullAniTile = &tiles.FireplaceFullAniTile;
    p.flameNormalAniTile = &tiles.FlameNormalAniTile;
    p.lavaAniTile = &tiles.LavaAniTile;
}

void useCatalogueTiles(CreateTilesScript& p) {
    // The cast selects the other overload; without it this function would call itself without end.
    // Water and cliff face exist only on this painter.
    useCatalogueTiles(static_cast<PaletteTileRules&>(p));
    const TileAssets& tiles = tileAssets();
    p.waterBaseLevelTile = &tiles.WaterBase;
    p.cliffFaceLevelTile = &tiles.CliffFace;
}
}  // namespace game
