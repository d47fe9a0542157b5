/*
 * Fills a tap table with the addresses of the shared catalogue's tiles, not copies, so the
 * catalogue has to outlive every table filled from it.
 */
#include "game/play/taps/TapTiles.h"

#include "game/play/taps/TapTable.h"
#include "game/world/TileAssets.h"

namespace game {

void useCatalogueTapTiles(TapTable& t) {
    const TileAssets& a = tileAssets();
    t.fireplaceFullTile = &a.FireplaceFullAniTile;
    t.fireplaceAlmostFullTile = &a.FireplaceAlmostFullAniTile;
    t.fireplaceAlmostEmptyTile = &a.FireplaceAlmostGoneAniTile;
    t.fireplaceGoneTile = &a.FireplaceNoFire;
    t.leftHingeWoodenDoorOpenTile = &a.leftHingeWoodenDoorOpenTile;
    t.leftHingeWoodenDoorClosedTile = &a.leftHingeWoodenDoorClosedTile;
    t.leftHingeMetalDoorOpenTile = &a.leftHingeMetalDoorOpenTile;
    t.leftHingeMetalDoorClosedTile = &a.leftHingeMetalDoorClosedTile;
    t.rightHingeWoodenDoorOpenTile = &a.rightHingeWoodenDoorOpenTile;
    t.rightHingeWoodenDoorClosedTile = &a.rightHingeWoodenDoorClosedTile;
    t.rightHingeMetalDoorOpenTile = &a.rightHingeMetalDoorOpenTile;
    t.rightHingeMetalDoorClosedTile = &a.rightHingeMetalDoorClosedTile;
    // Stage 1 to 4 and the product, in the order the crop fields are listed.
    const auto& fields = TapTable::cropFields();
    // The catalogue's index is one above the field's: field 0 asks for 1, which is stage 1, and
    // field 4 asks for 5, the product. Stage 0 has no field, since no tap leads to it.
    for (int crop = 0; crop < cropCount; ++crop)
        for (int field = 0; field < 5; ++field) t.*fields[crop][field] = &a.crop(crop, field + 1);
}

}  // namespace game
