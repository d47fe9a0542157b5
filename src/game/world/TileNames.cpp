/*
 * Turns tile codes and palette choices into the words a player reads. A code is tried as a crop,
 * then in a hand-written table, then by its identifier spelled out as words, and last as a bare
 * number, so every code gets some text. A palette choice uses the name of its tile, or an eraser
 * text when it has none.
 */
#include "game/world/TileNames.h"

#include <cctype>
#include <unordered_map>

#include "game/world/TileInfoAsset.h"
#include "game/world/TileType.h"

namespace game {

namespace {

// Built on the first call and kept for the rest of the process. Crops are missing on purpose of
// the lookup order: tileDisplayName composes their names before it comes here.
const std::unordered_map<int, const char*>& namesByCode() {
    using T = TileType;
    static const std::unordered_map<int, const char*> names = [] {
        const std::pair<T, const char*> table[] = {
            {T::GreyWallRTPlaceholderTile, "Grey stone wall"},
            {T::RedWallRTPlaceholderTile, "Red brick wall"},
            {T::DiagonalWoodFloor, "Diagonal wood floor"},
            {T::Sand, "Sand"},
            {T::Grass, "Grass"},
            {T::GrassFlowery, "Flowery grass"},
            {T::WaterBase, "Water"},
            {T::MoldyStoneFloor, "Mossy stone floor"},
            {T::CliffFace, "Cliff"},
            {T::VerticalWoodFloor, "Wood plank floor"},
            {T::FrondBush, "Frond bush"},
            {T::Waterfall, "Waterfall"},
            {T::CliffCorner1, "Cliff corner"},
            {T::CliffUpperEdge, "Cliff top edge"},
            {T::CliffCorner2, "Cliff corner"},
            {T::WaterHighlightATPlaceholderTile, "Sparkling water"},
            {T::PointyTree, "Fir tree"},
            {T::WellOpening, "Well"},
            {T::CliffLeftEdge, "Cliff left edge"},
            {T::CliffRightEdge, "Cliff right edge"},
            {T::RoundTree, "Round tree"},
            {T::BrokenColumnBase, "Broken column"},
            {T::CliffCorner3, "Cliff corner"},
            {T::CliffLowerEdge, "Cliff foot"},
            {T::CliffCorner4, "Cliff corner"},
            {T::BedPart1, "Bed head"},
            {T::Chair, "Chair"},
            {T::WingStatue, "Winged statue"},
            {T::DoorToDarkness, "Dark doorway"},
            {T::FencepostsRTPlaceholderTile, "Fence"},
            {T::DecrepitBed, "Old bed"},
            {T::BedPart2, "Bed foot"},
            {T::Table, "Table"},
            {T::Drawer, "Chest of drawers"},
            {T::SmallRocks, "Small rocks"},
            {T::GrassSparseTufts, "Grass with tufts"},
            {T::GrassSomeTufts, "Tufty grass"},
            {T::DirtFloor, "Dirt"},
            {T::SlateFloor, "Slate floor"},
            {T::LavaATPlaceholderTile, "Lava"},
            {T::TwoTrees, "Two trees"},
            {T::LeftHingeWoodenDoorClosed, "Wooden door"},
            {T::LeftHingeWoodenDoorOpen, "Wooden door, open"},
            {T::LeftHingeMetalDoorClosed, "Iron door"},
            {T::LeftHingeMetalDoorOpen, "Iron door, open"},
            {T::Pottery, "Pots"},
            {T::FlameNormalATPlaceholderTile, "Flame"},
            {T::FireplaceFullATPlaceholderTile, "Fireplace"},
            {T::FireplaceAlmostFullATPlaceholderTile, "Fireplace, burning low"},
            {T::FireplaceAlmostGoneATPlaceholderTile, "Fireplace, nearly out"},
            {T::FireplaceNoFire, "Fireplace, cold"},
            {T::RightHingeWoodenDoorClosed, "Wooden door"},
            {T::RightHingeWoodenDoorOpen, "Wooden door, open"},
            {T::RightHingeMetalDoorClosed, "Iron door"},
            {T::RightHingeMetalDoorOpen, "Iron door, open"},
            {T::levelBoundaryTile, "Level edge"},
        };
        std::unordered_map<int, const char*> out;
        // emplace keeps the first entry for a code, so a second row with the same code would be
        // ignored without notice.
        for (auto [type, name] : table) out.emplace(code(type), name);
        return out;
    }();
    return names;
}

// "honeydewMelon" reads "Honeydew melon".
std::string spelledOut(const char* identifier) {
    // A capital after the first letter becomes a space and a small letter, and the first letter is
    // raised: "PointyTree" gives "Pointy tree". Digits get no space, so "CliffCorner1" gives
    // "Cliff corner1", and each capital in a run starts a new word.
    std::string out;
    for (const char* p = identifier; *p; ++p) {
        const char c = *p;
        // The cast is required because the character functions are undefined for negative char
        // values. The test for empty text keeps a leading capital from producing a space at the
        // front.
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) {
            out += ' ';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += out.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
    }
    return out;
}

// The words begin with a comma because they are appended to the crop's name. Stages 0 to 4 are
// growth; the default serves stage 5, the product, and would also take any other number.
const char* stageWords(int stage) {
    switch (stage) {
        case 0:
            return ", seeds";
        case 1:
            return ", sprouting";
        case 2:
            return ", growing";
        case 3:
            return ", flowering";
        case 4:
            return ", ripe";
        default:
            return ", harvested";
    }
}

}  // namespace

// Crop name and stage are joined here: honeydewMelon at stage 4 reads "Honeydew melon, ripe".
std::string tileDisplayName(int tileCode) {
    if (auto crop = cropOfCode(tileCode)) return spelledOut(cropName(crop->crop)) + stageWords(crop->stage);
    auto it = namesByCode().find(tileCode);
    if (it != namesByCode().end()) return it->second;
    const char* name = tileTypeName(tileCode);
    // tileTypeName gives a null pointer for a number it does not know, so it must be tested before
    // spelledOut reads it.
    return name ? spelledOut(name) : "Tile " + std::to_string(tileCode);
}

// A choice without a tile is an eraser, told apart only by its layer group. For walls or lava the
// tile is the placeholder, whose code has its own row in the table, so the player never sees the
// word placeholder.
std::string tileChoiceDisplayName(const TileInfoAsset& choice) {
    if (choice.tile) return tileDisplayName(choice.tile->Type);
    switch (choice.tileLayerNumber) {
        case backgroundGroup:
            return "Eraser: ground and water";
        default:
            // Both clear the collider, cliff face and cliff edge layers of a cell.
            return "Eraser: walls, things and cliffs";
    }
}

}  // namespace game
