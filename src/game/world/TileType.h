// The tile catalogue's codes. A level file stores nothing about a tile but its TileType code,
// so these numbers are frozen: changing one breaks every saved level. The enumerator names are
// also shown as text (a tapped tile logs its name), so they are spelled as players see them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Every code other than the crops: X(name, code).
#define TG_TILE_TYPES_BASE(X)                    \
    X(GreyWallRTPlaceholderTile, 0)              \
    X(RedWallRTPlaceholderTile, 1)               \
    X(DiagonalWoodFloor, 8)                      \
    X(Sand, 10)                                  \
    X(Grass, 11)                                 \
    X(GrassFlowery, 12)                          \
    X(WaterBase, 13)                             \
    X(MoldyStoneFloor, 14)                       \
    X(CliffFace, 15)                             \
    X(VerticalWoodFloor, 16)                     \
    X(FrondBush, 20)                             \
    X(Waterfall, 21)                             \
    X(CliffCorner1, 24)                          \
    X(CliffUpperEdge, 25)                        \
    X(CliffCorner2, 26)                          \
    X(WaterHighlightATPlaceholderTile, 29)       \
    X(PointyTree, 30)                            \
    X(WellOpening, 31)                           \
    X(CliffLeftEdge, 32)                         \
    X(CliffRightEdge, 34)                        \
    X(RoundTree, 38)                             \
    X(BrokenColumnBase, 39)                      \
    X(CliffCorner3, 40)                          \
    X(CliffLowerEdge, 41)                        \
    X(CliffCorner4, 42)                          \
    X(BedPart1, 45)                              \
    X(Chair, 46)                                 \
    X(WingStatue, 47)                            \
    X(DoorToDarkness, 50)                        \
    X(FencepostsRTPlaceholderTile, 51)           \
    X(DecrepitBed, 52)                           \
    X(BedPart2, 53)                              \
    X(Table, 54)                                 \
    X(Drawer, 55)                                \
    X(SmallRocks, 58)                            \
    X(GrassSparseTufts, 64)                      \
    X(GrassSomeTufts, 65)                        \
    X(DirtFloor, 72)                             \
    X(SlateFloor, 73)                            \
    X(LavaATPlaceholderTile, 74)                 \
    X(TwoTrees, 77)                              \
    X(LeftHingeWoodenDoorClosed, 100)            \
    X(LeftHingeWoodenDoorOpen, 103)              \
    X(LeftHingeMetalDoorClosed, 104)             \
    X(LeftHingeMetalDoorOpen, 107)               \
    X(Pottery, 112)                              \
    X(FlameNormalATPlaceholderTile, 116)         \
    X(FireplaceFullATPlaceholderTile, 120)       \
    X(FireplaceAlmostFullATPlaceholderTile, 121) \
    X(FireplaceAlmostGoneATPlaceholderTile, 122) \
    X(FireplaceNoFire, 123)                      \
    X(RightHingeWoodenDoorClosed, 130)           \
    X(RightHingeWoodenDoorOpen, 133)             \
    X(RightHingeMetalDoorClosed, 134)            \
    X(RightHingeMetalDoorOpen, 137)              \
    X(levelBoundaryTile, 996)                    \
    X(levelThreeEraseTile, 997)                  \
    X(levelTwoEraseTile, 998)                    \
    X(levelOneEraseTile, 999)

// The crops, in code order: X(name, base code). Each has six codes: the product at the base,
// then growth stages 0 to 4.
#define TG_CROPS(X)       \
    X(turnip, 280)        \
    X(tomato, 292)        \
    X(eggplant, 298)      \
    X(pineapple, 304)     \
    X(wheat, 310)         \
    X(beet, 316)          \
    X(potato, 322)        \
    X(pumpkin, 328)       \
    X(corn, 334)          \
    X(rose, 340)          \
    X(tulip, 346)         \
    X(watermelon, 352)    \
    X(honeydewMelon, 358) \
    X(rice, 364)          \
    X(grapes, 370)        \
    X(cassava, 376)       \
    X(coffee, 382)        \
    X(avocado, 388)       \
    X(sunflower, 394)

#define TG_TILE_ENUMERATOR(name, code) name = code,
#define TG_CROP_ENUMERATORS(crop, base)                                                              \
    crop##Product = base, crop##Stage0 = base + 1, crop##Stage1 = base + 2, crop##Stage2 = base + 3, \
    crop##Stage3 = base + 4, crop##Stage4 = base + 5,

enum class TileType : std::int32_t { TG_TILE_TYPES_BASE(TG_TILE_ENUMERATOR) TG_CROPS(TG_CROP_ENUMERATORS) };

#undef TG_TILE_ENUMERATOR
#undef TG_CROP_ENUMERATORS

constexpr int tileTypeCount = 173;
constexpr int cropCount = 19;
constexpr int cropCodesPerCrop = 6;
// One past the largest code, for tables indexed by code.
constexpr int tileCodeLimit = 1000;

// The enumerator name of a code ("Grass", "turnipStage2"), or nullptr for a number that is
// no code.
const char* tileTypeName(int code);
inline bool isTileType(int code) { return tileTypeName(code) != nullptr; }
std::optional<TileType> tileTypeFromName(std::string_view name);
// Every code in ascending order.
const TileType* allTileTypes();

// Crops: index 0..18 in code order; stage 0..4 for growth stages, 5 for the product.
struct CropCode {
    int crop = 0;   // index into the crop list
    int stage = 0;  // 0..4 growth stages, cropProductStage for the product
};
constexpr int cropProductStage = 5;
int cropBaseCode(int crop);
const char* cropName(int crop);
std::optional<CropCode> cropOfCode(int code);
int cropCode(int crop, int stage);

// The kind of an animated tile. Only some of them have a save code.
enum class AniTileType : std::int32_t {
    Lava = 0,
    WaterHighlight = 1,
    FlameNormal = 2,
    FlameBlue = 3,
    FlameRed = 4,
    FlameGreen = 5,
    FireplaceFull = 6,
    FireplaceAlmostFull = 7,
    FireplaceAlmostEmpty = 8,
    Portal = 9,
};
constexpr int aniTileTypeCount = 10;
const char* aniTileTypeName(AniTileType type);

// The kind of a rule tile (walls and fences that join their neighbours).
enum class RuleTileType : std::int32_t { GreyWall = 0, RedWall = 1, Fenceposts = 2 };
constexpr int ruleTileTypeCount = 3;
const char* ruleTileTypeName(RuleTileType type);

// The code a level file stores for a tile of each kind; nullopt when the kind is never saved.
std::optional<std::int32_t> saveCodeOf(AniTileType type);
std::optional<std::int32_t> saveCodeOf(RuleTileType type);

constexpr std::int32_t code(TileType t) { return static_cast<std::int32_t>(t); }

}  // namespace game
