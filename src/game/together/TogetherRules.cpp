/*
 * Checks and cleans what arrives from the other side of a shared game before it reaches the level,
 * and translates between tile codes and assets. Stamps are checked by placement group and
 * single-cell writes by exact layer. The functions keep no state of their own and look tiles up in
 * the shared catalogue.
 */
#include "game/together/TogetherRules.h"

#include "engine/text/Utf8.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/world/LevelReach.h"
#include "game/world/LevelTextReader.h"
#include "game/world/TileAssets.h"
#include "game/world/TileInfoAsset.h"

namespace game::together {

namespace {

int groupOfLayer(TileLayer layer) {
    switch (layer) {
        case TileLayer::cliffFace:
        case TileLayer::cliffEdge:
            return cliffGroup;
        case TileLayer::collider:
            return colliderGroup;
        default:
            return backgroundGroup;
    }
}

// Invalid UTF-8 goes first, and the cut comes last so that dropped characters do not use up
// length. The loop reads unsigned bytes because multi-byte characters use values from 0x80, which
// as signed chars would fail the 0x20 test.
std::string cleaned(std::string_view text) {
    std::string valid = engine::dropInvalidUtf8(text);
    std::string out;
    for (unsigned char c : valid)
        if (c >= 0x20 && c != 0x7F && c != '|') out.push_back(static_cast<char>(c));
    return std::string(cutToLevelTextLength(out));
}

}  // namespace

// A null tile with a true result means the eraser, with false a refusal, so the result must be
// checked before the pointer.
bool stampTile(int group, std::int32_t code, const LevelTile*& tile) {
    tile = nullptr;
    if (group != backgroundGroup && group != colliderGroup && group != cliffGroup) return false;
    if (code == net::emptyTile) return true;
    const LoadEntry* entry = tileAssets().loadEntry(code);
    if (!entry || groupOfLayer(entry->layer) != group) return false;
    tile = tileAssets().levelTile(code);
    return tile != nullptr;
}

bool validBrush(int brush) { return brush >= brush::oneCell && brush <= brush::fill; }

// A fill gives 0, and so does an unknown brush; 0 does not mean that nothing will be painted.
int brushCells(int brush) {
    switch (brush) {
        case brush::oneCell:
            return 1;
        case brush::fivePoint:
            return static_cast<int>(fivePointBrush.size());
        case brush::twentyPoint:
            return static_cast<int>(twentyPointBrush.size());
        default:
            return 0;
    }
}

bool validCellWrite(const net::CellValue& w) {
    if (w.layer >= tileLayerCount || !withinLevelReach(w.x, w.y)) return false;
    if (w.tile == net::emptyTile) return true;
    const LoadEntry* entry = tileAssets().loadEntry(w.tile);
    // Stricter than stampTile(): a cliffEdge tile suits any cliffGroup stamp but is refused here
    // for the cliffFace layer.
    return entry && static_cast<int>(entry->layer) == w.layer;
}

// An unknown code also gives nullptr, which would clear the cell, so validCellWrite() has to come
// first.
const engine::TileAsset* tileOfWrite(const net::CellValue& w) {
    if (w.tile == net::emptyTile) return nullptr;
    const LoadEntry* entry = tileAssets().loadEntry(w.tile);
    return entry ? entry->tile : nullptr;
}

std::int32_t codeOfTile(const engine::TileAsset* tile) {
    if (!tile) return net::emptyTile;
    return tileAssets().saveCode(tile).value_or(net::emptyTile);
}

std::string cleanPlayerName(std::string_view name) {
    // A name such as "||" cleans to nothing and becomes "Guest", whereas cleanLevelText() may
    // return an empty string.
    std::string out = cleaned(name);
    return out.empty() ? "Guest" : out;
}

std::string cleanLevelText(std::string_view text) { return cleaned(text); }

}  // namespace game::together
