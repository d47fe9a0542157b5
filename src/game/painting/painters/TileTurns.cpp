/*
 * Answers how a tile looks after a turn or a mirror from two lookup maps, each made at its first
 * use and kept. Rim pieces are matched by the set of sides that drop away, doors by a fixed
 * distance between codes.
 */
#include "game/painting/painters/TileTurns.h"

#include <unordered_map>

#include "game/world/TileAssets.h"

namespace game {

namespace {

// Which sides of a cliff rim piece drop away: 1 up, 2 right, 4 down, 8 left.
struct RimPiece {
    int code, sides;
};
// The eight side sets are closed under turning and mirroring, so rimWithSides finds a piece for
// each; a new entry needs its turned and mirrored forms here too.
constexpr RimPiece rims[] = {{24, 1 | 8}, {25, 1}, {26, 1 | 2}, {32, 8}, {34, 2}, {40, 4 | 8}, {41, 4}, {42, 4 | 2}};

// Left-hinged doors and their right-hinged twins, open and closed, wooden and metal.
constexpr int leftHinged[] = {100, 103, 104, 107};
constexpr int rightHingeOffset = 30;

// A rotation within four bits: up and left (9) becomes 18 | 1 = 19, cut to 3, up and right, so
// code 24 turns into 26.
int turnSides(int sides) { return ((sides << 1) | (sides >> 3)) & 15; }  // up -> right -> down -> left
int mirrorSides(int sides) { return (sides & (1 | 4)) | (sides & 2 ? 8 : 0) | (sides & 8 ? 2 : 0); }

using Map = std::unordered_map<const engine::TileAsset*, const engine::TileAsset*>;

const engine::TileAsset* tileOf(int code) {
    const LoadEntry* entry = tileAssets().loadEntry(code);
    return entry ? entry->tile : nullptr;
}

const engine::TileAsset* rimWithSides(int sides) {
    for (const RimPiece& r : rims)
        if (r.sides == sides) return tileOf(r.code);
    return nullptr;
}

Map makeMap(bool mirror) {
    Map m;
    for (const RimPiece& r : rims) m[tileOf(r.code)] = rimWithSides(mirror ? mirrorSides(r.sides) : turnSides(r.sides));
    // Doors are entered both ways, so mirroring twice gives the first door back; a turn leaves
    // them out and look returns them unchanged.
    if (mirror)
        for (int left : leftHinged) {
            m[tileOf(left)] = tileOf(left + rightHingeOffset);
            m[tileOf(left + rightHingeOffset)] = tileOf(left);
        }
    return m;
}

const engine::TileAsset* look(const Map& m, const engine::TileAsset* tile) {
    if (!tile) return nullptr;
    const auto it = m.find(tile);
    return it == m.end() ? tile : it->second;
}

}  // namespace

const engine::TileAsset* turnedClockwise(const engine::TileAsset* tile) {
    static const Map turns = makeMap(false);
    return look(turns, tile);
}

const engine::TileAsset* mirroredSideways(const engine::TileAsset* tile) {
    static const Map mirrors = makeMap(true);
    return look(mirrors, tile);
}

}  // namespace game
