/*
 * Turns a tap or a finished hold on a cell into a change of the collider layer, a sound and log
 * lines. ChangeTilemapFromTap picks the plain or the animated handler by the tile's exact class;
 * the handler sets the next tile and returns the sound to play. OnLongClick does the harvest by
 * itself. Both tell the listener before the change and again on leaving, whichever return they
 * take. Next tiles are read from the object's own fields through member pointers, so those fields
 * must be filled before the first tap.
 */
#include "game/play/taps/TapTable.h"

#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileType.h"
#include "sound/GameSounds.h"

namespace game {

namespace {

using S = TapTable;

std::string codeText(int code) {
    const char* name = tileTypeName(code);
    return name ? std::string(name) : std::to_string(code);
}

// One door state and the field that holds the tile replacing it. Being a member pointer, the field
// is looked up in the tapped object, so one constant table serves every TapTable whatever tiles it
// holds.
struct DoorRow {
    TileType tapped;
    const LevelTile* S::*next;
};
// The rows come in pairs that lead to each other, so two taps bring a door back to where it was. A
// door state without a row here is not treated as a door at all.
constexpr DoorRow doorRows[] = {
    {TileType::LeftHingeWoodenDoorClosed, &S::leftHingeWoodenDoorOpenTile},
    {TileType::LeftHingeWoodenDoorOpen, &S::leftHingeWoodenDoorClosedTile},
    {TileType::LeftHingeMetalDoorClosed, &S::leftHingeMetalDoorOpenTile},
    {TileType::LeftHingeMetalDoorOpen, &S::leftHingeMetalDoorClosedTile},
    {TileType::RightHingeWoodenDoorClosed, &S::rightHingeWoodenDoorOpenTile},
    {TileType::RightHingeWoodenDoorOpen, &S::rightHingeWoodenDoorClosedTile},
    {TileType::RightHingeMetalDoorClosed, &S::rightHingeMetalDoorOpenTile},
    {TileType::RightHingeMetalDoorOpen, &S::rightHingeMetalDoorClosedTile},
};

// The lines a beet or a potato writes as it grows, by stage 0..3.
const char* growthLine(TileType crop, int stage) {
    // Both arrays hold four lines and are indexed without a check, so stage must be 0 to 3.
    // tapPlainTile turns away ripeStage and above before it asks.
    static const char* const beet[] = {
        "has clicked on stage 0 beet, changing to stage 1 beet",
        "has clicked on stage 1 beet, changing to stage 2 beet",
        "has clicked on stage 2 beet changing to stage 3 beet",
        "has clicked on stage 3 beet, changing to stage 4 beet",
    };
    static const char* const potato[] = {
        "has clicked on stage 0 potato",
        "has clicked on stage 1 potato, changing to stage 2 potato",
        "has clicked on stage 2 potato, changing to stage 3 potato",
        "has clicked on stage 3 potato, changing to stage 4 potato",
    };
    if (crop == TileType::beetProduct) return beet[stage];
    if (crop == TileType::potatoProduct) return potato[stage];
    // The other crops have no line of their own; the caller then skips the extra log entry and
    // still grows the crop.
    return nullptr;
}

// Divides the two gestures: a tap grows a crop only below this stage and a hold harvests only at
// it, so they never act on the same stage.
constexpr int ripeStage = 4;
// Where the product sits among a crop's fields, after stages 1 to 4.
constexpr int productField = 4;

// A ripe crop grown to be eaten; flowers are grown to be looked at, not picked.
bool isHarvestable(const CropCode& crop) {
    if (crop.stage != ripeStage) return false;
    // The base code equals the crop's product type, which is why flowers are told apart by product
    // values even while they still stand in the field.
    const TileType base = static_cast<TileType>(cropBaseCode(crop.crop));
    return base != TileType::roseProduct && base != TileType::tulipProduct && base != TileType::sunflowerProduct;
}

// Asked about the state before the tap, to choose between the opening and the closing sound. A
// closed door added to doorRows must be added here too, or opening it would sound like closing.
bool isClosedDoor(TileType t) {
    return t == TileType::LeftHingeWoodenDoorClosed || t == TileType::LeftHingeMetalDoorClosed ||
           t == TileType::RightHingeWoodenDoorClosed || t == TileType::RightHingeMetalDoorClosed;
}

namespace names = sound::names;

}  // namespace

// Rows are indexed by the crop number that cropOfCode gives and columns by field, 0 to 4. The row
// order must therefore match the crop numbers: with two rows swapped, a tap would turn one crop
// into the other. useCatalogueTapTiles fills the fields through this same table.
const std::array<std::array<S::CropField, 5>, cropCount>& TapTable::cropFields() {
    static const std::array<std::array<CropField, 5>, cropCount> fields{{
        {&S::turnipStage1, &S::turnipStage2, &S::turnipStage3, &S::turnipStage4, &S::turnipProduct},
        {&S::tomatoStage1, &S::tomatoStage2, &S::tomatoStage3, &S::tomatoStage4, &S::tomatoProduct},
        {&S::eggplantStage1, &S::eggplantStage2, &S::eggplantStage3, &S::eggplantStage4, &S::eggplantProduct},
        {&S::pineappleStage1, &S::pineappleStage2, &S::pineappleStage3, &S::pineappleStage4, &S::pineappleProduct},
        {&S::wheatStage1, &S::wheatStage2, &S::wheatStage3, &S::wheatStage4, &S::wheatProduct},
        {&S::beetStage1, &S::beetStage2, &S::beetStage3, &S::beetStage4, &S::beetProduct},
        {&S::potatoStage1, &S::potatoStage2, &S::potatoStage3, &S::potatoStage4, &S::potatoProduct},
        {&S::pumpkinStage1, &S::pumpkinStage2, &S::pumpkinStage3, &S::pumpkinStage4, &S::pumpkinProduct},
        {&S::cornStage1, &S::cornStage2, &S::cornStage3, &S::cornStage4, &S::cornProduct},
        {&S::roseStage1, &S::roseStage2, &S::roseStage3, &S::roseStage4, &S::roseProduct},
        {&S::tulipStage1, &S::tulipStage2, &S::tulipStage3, &S::tulipStage4, &S::tulipProduct},
        {&S::watermelonStage1, &S::watermelonStage2, &S::watermelonStage3, &S::watermelonStage4, &S::watermelonProduct},
        {&S::honeydewMelonStage1, &S::honeydewMelonStage2, &S::honeydewMelonStage3, &S::honeydewMelonStage4,
         &S::honeydewMelonProduct},
        {&S::riceStage1, &S::riceStage2, &S::riceStage3, &S::riceStage4, &S::riceProduct},
        {&S::grapesStage1, &S::grapesStage2, &S::grapesStage3, &S::grapesStage4, &S::grapesProduct},
        {&S::cassavaStage1, &S::cassavaStage2, &S::cassavaStage3, &S::cassavaStage4, &S::cassavaProduct},
        {&S::coffeeStage1, &S::coffeeStage2, &S::coffeeStage3, &S::coffeeStage4, &S::coffeeProduct},
        {&S::avocadoStage1, &S::avocadoStage2, &S::avocadoStage3, &S::avocadoStage4, &S::avocadoProduct},
        {&S::sunflowerStage1, &S::sunflowerStage2, &S::sunflowerStage3, &S::sunflowerStage4, &S::sunflowerProduct},
    }};
    return fields;
}

void TapTable::logTapped(int code) { engine::Log::info("tile type clicked on: " + codeText(code)); }

// Keeps its own copy of the pointer, so afterTap goes to the listener that heard beforeTap even if
// tapListener is changed in between.
TapTable::Heard::Heard(TapListener* listener, engine::CellCoord cell, bool harvest) : listener_(listener) {
    if (listener_) listener_->beforeTap(cell, harvest);
}

TapTable::Heard::~Heard() {
    if (listener_) listener_->afterTap();
}

void TapTable::ChangeTilemapFromTap(engine::CellCoord at) {
    // Even a tap on an empty cell is told: another player's door may stand there already.
    const Heard heard(tapListener, at, false);
    if (!colliderTilemap) return;
    const engine::TileAsset* tile = colliderTilemap->get(at);
    // A tap on an empty cell is a press to walk: no sound.
    if (!tile) return;
    // Stays as it is when the tile is of neither exact class, so such a tile still answers with a
    // sound.
    std::string_view sound = names::tapNothing;
    if (const LevelTile* plain = asExactLevelTile(tile)) {
        sound = tapPlainTile(at, *plain);
    } else if (const AnimatedLevelTile* animated = asExactAnimatedLevelTile(tile)) {
        sound = tapAnimatedTile(at, *animated);
    }
    runtime().audio.play(sound);
}

// Applies the same test as OnLongClick but changes, logs and tells nothing, so it can be asked
// every frame. The two must stay in step, or the ring would fill for a hold that picks nothing.
bool TapTable::canHarvest(engine::CellCoord at) const {
    if (!colliderTilemap) return false;
    const LevelTile* tile = asExactLevelTile(colliderTilemap->get(at));
    const std::optional<CropCode> crop = tile ? cropOfCode(tile->Type) : std::nullopt;
    return crop && isHarvestable(*crop);
}

// The listener hears of the hold even when nothing is picked, and a plain tile is logged whether
// or not it is a crop. The harvest sound plays only after a real change.
void TapTable::OnLongClick(engine::CellCoord at) {
    const Heard heard(tapListener, at, true);
    if (!colliderTilemap) return;
    const LevelTile* tile = asExactLevelTile(colliderTilemap->get(at));
    if (!tile) return;
    logTapped(tile->Type);
    const std::optional<CropCode> crop = cropOfCode(tile->Type);
    if (!crop || !isHarvestable(*crop)) return;
    if (static_cast<TileType>(cropBaseCode(crop->crop)) == TileType::beetProduct)
        engine::Log::info("changing tile from to beet stage 3");
    colliderTilemap->set(at, this->*cropFields()[crop->crop][productField]);
    runtime().audio.play(names::harvest);
}

// Tries the doors, then the cold fireplace, then the crops, and the first match decides. Whatever
// is left, a ripe crop included, keeps its tile and gives the tapNothing sound.
std::string_view TapTable::tapPlainTile(engine::CellCoord at, const LevelTile& tile) {
    const int code = tile.Type;
    logTapped(code);
    for (const DoorRow& row : doorRows) {
        if (game::code(row.tapped) != code) continue;
        colliderTilemap->set(at, this->*row.next);
        return isClosedDoor(row.tapped) ? names::doorOpen : names::doorClose;
    }
    if (code == game::code(TileType::FireplaceNoFire)) {
        colliderTilemap->set(at, fireplaceFullTile);
        return names::fireLight;
    }
    const std::optional<CropCode> crop = cropOfCode(code);
    if (!crop || crop->stage >= ripeStage) return names::tapNothing;
    const TileType cropBase = static_cast<TileType>(cropBaseCode(crop->crop));
    if (const char* line = growthLine(cropBase, crop->stage)) engine::Log::info(line);
    // Column 0 holds stage 1, so the current stage is also the column of the next one: a crop at
    // stage 2 reads column 2 and becomes stage 3.
    colliderTilemap->set(at, this->*cropFields()[crop->crop][crop->stage]);
    return names::cropGrow;
}

// Each tap burns the fire down one step. The last step sets a plain tile, so the tap after it goes
// to tapPlainTile instead of coming here.
std::string_view TapTable::tapAnimatedTile(engine::CellCoord at, const AnimatedLevelTile& tile) {
    const engine::TileAsset* next = nullptr;
    switch (tile.Type) {
        case AniTileType::FireplaceFull:
            engine::Log::info(" change fireplace full tile");
            next = fireplaceAlmostFullTile;
            break;
        case AniTileType::FireplaceAlmostFull:
            engine::Log::info(" change fireplace almost full tile");
            next = fireplaceAlmostEmptyTile;
            break;
        case AniTileType::FireplaceAlmostEmpty:
            engine::Log::info(" change fireplace almost empty tile");
            next = fireplaceGoneTile;
            break;
        default:
            // Must return, not break: next is still null here, and the code below would wipe the
            // tile from its cell.
            return names::tapNothing;  // lava, flames and the rest burn on whatever is tapped
    }
    colliderTilemap->set(at, nullptr);
    colliderTilemap->set(at, next);
    return names::fireBurnDown;
}

}  // namespace game
