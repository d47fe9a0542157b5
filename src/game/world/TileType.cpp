/*
 * Turns tile codes into names and back, does the arithmetic between crops and their codes, and
 * gives animated and rule tiles the codes they are saved under. The name tables grow from the same
 * two macro lists that make the TileType enumerators, so a tile added there shows up in both.
 * Lookup by code indexes an array built on first use, while lookup by name and the ascending list
 * both start from namedCodes.
 */
#include "game/world/TileType.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

struct NamedCode {
    const char* name;
    std::int32_t code;
};

#define TG_NAMED(name, code) {#name, code},
#define TG_NAMED_CROP(crop, base)                                                                                \
    {#crop "Product", base}, {#crop "Stage0", base + 1}, {#crop "Stage1", base + 2}, {#crop "Stage2", base + 3}, \
        {#crop "Stage3", base + 4}, {#crop "Stage4", base + 5},
constexpr NamedCode namedCodes[] = {TG_TILE_TYPES_BASE(TG_NAMED) TG_CROPS(TG_NAMED_CROP)};
#undef TG_NAMED
#undef TG_NAMED_CROP
// 59 base codes and 19 crops of 6 codes make 173; a list that grows without its count stops the
// build here.
static_assert(std::size(namedCodes) == tileTypeCount);

#define TG_CROP_ROW(crop, base) {#crop, base},
constexpr NamedCode crops[] = {TG_CROPS(TG_CROP_ROW)};
#undef TG_CROP_ROW
static_assert(std::size(crops) == cropCount);

// Names by code, built once; the catalogue is read on every tap and every loaded entry.
const std::array<const char*, tileCodeLimit>& typeNamesByCode() {
    static const std::array<const char*, tileCodeLimit> table = [] {
        // The empty braces set every entry to nullptr, so numbers in a gap, such as 2 to 7, read
        // as no tile.
        std::array<const char*, tileCodeLimit> t{};
        for (const NamedCode& n : namedCodes) t[n.code] = n.name;
        return t;
    }();
    return table;
}

}  // namespace

const char* tileTypeName(int code) {
    if (code < 0 || code >= tileCodeLimit) return nullptr;
    return typeNamesByCode()[code];
}

std::optional<TileType> tileTypeFromName(std::string_view name) {
    for (const NamedCode& n : namedCodes)
        if (name == n.name) return static_cast<TileType>(n.code);
    return std::nullopt;
}

const TileType* allTileTypes() {
    static const std::array<TileType, tileTypeCount> sorted = [] {
        std::array<TileType, tileTypeCount> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<TileType>(namedCodes[i].code);
        // namedCodes holds the base list up to 999 before the crops, which begin again at 280, so
        // it has to be sorted.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return sorted.data();
}

// This function and the next two index the crop list directly, so crop must be 0 to 18.
int cropBaseCode(int crop) { return crops[crop].code; }
const char* cropName(int crop) { return crops[crop].name; }
// The product sits on the base code and the stages follow it: turnip stage 2 is 280 + 3 = 283.
int cropCode(int crop, int stage) { return crops[crop].code + (stage == cropProductStage ? 0 : stage + 1); }

std::optional<CropCode> cropOfCode(int code) {
    for (int i = 0; i < cropCount; ++i) {
        // Undoes cropCode: 283 is offset 3 from turnip, so stage 2. For 287 turnip's offset is 7
        // and tomato's is -5, so a number between crops matches none.
        const int offset = code - crops[i].code;
        if (offset >= 0 && offset < cropCodesPerCrop) return CropCode{i, offset == 0 ? cropProductStage : offset - 1};
    }
    return std::nullopt;
}

const char* aniTileTypeName(AniTileType type) {
    // Indexed by the enumerator's value, so the order here must follow AniTileType.
    static constexpr const char* names[aniTileTypeCount] = {
        "Lava",          "WaterHighlight",      "FlameNormal",          "FlameBlue", "FlameRed", "FlameGreen",
        "FireplaceFull", "FireplaceAlmostFull", "FireplaceAlmostEmpty", "Portal"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < aniTileTypeCount ? names[i] : nullptr;
}

const char* ruleTileTypeName(RuleTileType type) {
    static constexpr const char* names[ruleTileTypeCount] = {"GreyWall", "RedWall", "Fenceposts"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < ruleTileTypeCount ? names[i] : nullptr;
}

std::optional<std::int32_t> saveCodeOf(AniTileType type) {
    switch (type) {
        case AniTileType::Lava:
            return code(TileType::LavaATPlaceholderTile);
        case AniTileType::FlameNormal:
            return code(TileType::FlameNormalATPlaceholderTile);
        case AniTileType::FireplaceFull:
            return code(TileType::FireplaceFullATPlaceholderTile);
        case AniTileType::FireplaceAlmostFull:
            return code(TileType::FireplaceAlmostFullATPlaceholderTile);
        // The same state has two names: AlmostEmpty as a kind, AlmostGone as a saved code.
        case AniTileType::FireplaceAlmostEmpty:
            return code(TileType::FireplaceAlmostGoneATPlaceholderTile);
        default:
            return std::nullopt;  // highlights, coloured flames and portals are decoration only
    }
}

std::optional<std::int32_t> saveCodeOf(RuleTileType type) {
    switch (type) {
        case RuleTileType::GreyWall:
            return code(TileType::GreyWallRTPlaceholderTile);
        case RuleTileType::RedWall:
            return code(TileType::RedWallRTPlaceholderTile);
        case RuleTileType::Fenceposts:
            return code(TileType::FencepostsRTPlaceholderTile);
        default:
            return std::nullopt;
    }
}

}  // namespace game
