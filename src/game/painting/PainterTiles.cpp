/*
 * Fills in the tile pointers of the painters' placement rules from the one shared catalogue, with
 * an overload for each kind of painter. Painters keep addresses rather than copies, so the
 * catalogue has to outlive them.
 */
#include "game/painting/PainterTiles.h"

#include "game/painting/AutoPickTileRules.h"
#include "game/painting/CreateTilesScript.h"
#include "game/painting/PaletteTileRules.h"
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
    // The cast selects the overload for the base rules; without it this function would call itself
    // without end.
    useCatalogueTiles(static_cast<PaletteTileRules&>(p));
    const TileAssets& tiles = tileAssets();
    p.waterBaseLevelTile = &tiles.WaterBase;
    p.cliffFaceLevelTile = &tiles.CliffFace;
}

void useCatalogueTiles(AutoPickTileRules& p) {
    const TileAssets& tiles = tileAssets();
    p.water = &tiles.WaterBase;
    p.diagonalFloor = &tiles.DiagonalWoodFloor;
    p.woodenDoor = &tiles.rightHingeWoodenDoorClosedTile;
    p.sand = &tiles.Sand;
    p.verticalFloor = &tiles.VerticalWoodFloor;
    p.cliffFace = &tiles.CliffFace;
    p.waterfall = &tiles.Waterfall;
    p.bedP1 = &tiles.BedPart1;
    p.bedP2 = &tiles.BedPart2;
    p.slateFloor = &tiles.SlateFloor;
    p.chair = &tiles.Chair;
    p.drawer = &tiles.Drawer;
    p.table = &tiles.Table;
    // Of the wall, fencepost and animated tiles that palette painters receive, these rules take
    // just the grey wall and the full fireplace.
    p.greyWallRuleTile = &tiles.GreyWallRuleTile;
    p.fireplaceFullAniTile = &tiles.FireplaceFullAniTile;
}

}  // namespace game
