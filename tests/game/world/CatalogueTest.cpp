// The tile catalogue: codes and names, the code-to-tile load mapping and the tile-to-code
// save mapping with their placeholders.
#include <gtest/gtest.h>

#include <set>

#include "game/world/TileAssets.h"

using namespace game;

namespace {

// Checks the tile catalogue from both ends: numeric codes and names through free functions, and
// the tile objects held by the shared tileAssets(), which the tests compare by address. Codes are
// first tied to names and crop stages; loadEntry() then leads from a code to a layer and a tile,
// and saveCode() leads from a tile back to a code. The last tests walk the assets for unique
// names, matching codes and the blocking flag. Nothing here changes the catalogue, so the tests
// need no order.
TEST(Catalogue, HasExactly173CodesEachWithItsName) {
    std::set<int> codes;
    // The scan covers -5 to 1099, past both ends of the codes named below (0 to 999), so a name
    // handed out for a stray number would push the count over 173.
    for (int c = -5; c < 1100; ++c)
        if (tileTypeName(c)) codes.insert(c);
    EXPECT_EQ(codes.size(), 173u);
    const TileType* all = allTileTypes();
    for (int i = 0; i < tileTypeCount; ++i) EXPECT_TRUE(codes.count(code(all[i]))) << code(all[i]);

    const std::pair<int, const char*> names[] = {{0, "GreyWallRTPlaceholderTile"},
                                                 {29, "WaterHighlightATPlaceholderTile"},
                                                 {74, "LavaATPlaceholderTile"},
                                                 {100, "LeftHingeWoodenDoorClosed"},
                                                 {137, "RightHingeMetalDoorOpen"},
                                                 {996, "levelBoundaryTile"},
                                                 {999, "levelOneEraseTile"},
                                                 {280, "turnipProduct"},
                                                 {283, "turnipStage2"},
                                                 {285, "turnipStage4"},
                                                 {292, "tomatoProduct"},
                                                 {358, "honeydewMelonProduct"},
                                                 {399, "sunflowerStage4"}};
    for (auto [c, name] : names) {
        ASSERT_NE(tileTypeName(c), nullptr) << c;
        EXPECT_STREQ(tileTypeName(c), name);
        EXPECT_EQ(tileTypeFromName(name), static_cast<TileType>(c));
    }
    // These are neighbours of real codes: 286 and 291 lie between turnipStage4 (285) and
    // tomatoProduct (292), 400 follows the last crop stage, and 995 and 1000 enclose the group
    // from 996 to 999.
    for (int notACode : {-1, 2, 9, 286, 291, 400, 995, 1000}) EXPECT_EQ(tileTypeName(notACode), nullptr) << notACode;
}

TEST(Catalogue, CropsHaveSixCodesProductFirst) {
    // The product takes a crop's first code and stage n follows at product + 1 + n: for crop 0
    // that is 280, so stage 2 is 280 + 1 + 2 = 283.
    EXPECT_EQ(cropCode(0, cropProductStage), 280);
    EXPECT_EQ(cropCode(0, 2), 283);
    // Six codes per crop counted straight from 280 would give 280 + 18 * 6 + 5 = 393. The expected
    // 399 is six higher, which fits the unused codes after 285.
    EXPECT_EQ(cropCode(18, 4), 399);
    // The result is dereferenced in the next lines, so the test has to stop here if it is empty.
    ASSERT_TRUE(cropOfCode(283));
    EXPECT_EQ(cropOfCode(283)->crop, 0);
    EXPECT_EQ(cropOfCode(283)->stage, 2);
    EXPECT_EQ(cropOfCode(292)->stage, cropProductStage);
    EXPECT_FALSE(cropOfCode(286));
    EXPECT_FALSE(cropOfCode(279));
}

struct LoadCase {
    int code;
    TileLayer layer;
    const char* asset;
};

// Loading swaps a placeholder for the tile that is shown: code 0 is named
// GreyWallRTPlaceholderTile, yet its entry holds GreyWallRuleTile. The layer also comes from the
// code, because an entry in a level's text gives only code, x and y.
TEST(Catalogue, LoadEntriesPutTheRealTileOnItsLayer) {
    const TileAssets& a = tileAssets();
    const LoadCase cases[] = {
        {0, TileLayer::collider, "GreyWallRuleTile"},
        {1, TileLayer::collider, "RedWallRuleTile"},
        {51, TileLayer::collider, "FencepostsRuleTile"},
        {8, TileLayer::ground, "DiagonalWoodFloor"},
        {11, TileLayer::ground, "Grass"},
        {73, TileLayer::ground, "SlateFloor"},
        {13, TileLayer::liquid, "WaterBase"},
        {74, TileLayer::liquid, "LavaAniTile"},
        {21, TileLayer::waterfall, "Waterfall"},
        {15, TileLayer::cliffFace, "CliffFace"},
        {24, TileLayer::cliffEdge, "CliffCorner1"},
        {42, TileLayer::cliffEdge, "CliffCorner4"},
        {100, TileLayer::collider, "leftHingeWoodenDoorClosedTile"},
        {133, TileLayer::collider, "rightHingeWoodenDoorOpenTile"},
        {116, TileLayer::collider, "FlameNormalAniTile"},
        {120, TileLayer::collider, "FireplaceFullAniTile"},
        {121, TileLayer::collider, "FireplaceAlmostFullAniTile"},
        {122, TileLayer::collider, "FireplaceAlmostGoneAniTile"},
        {123, TileLayer::collider, "FireplaceNoFire"},
        {283, TileLayer::collider, "turnipStage2"},
        {280, TileLayer::collider, "turnipProduct"},
        {399, TileLayer::collider, "sunflowerStage4"},
    };
    for (const LoadCase& c : cases) {
        const LoadEntry* e = a.loadEntry(c.code);
        ASSERT_NE(e, nullptr) << c.code;
        EXPECT_EQ(e->layer, c.layer) << c.code;
        EXPECT_EQ(e->tile, a.byName(c.asset)) << c.code;
    }
    // The first six have no tile to load although they are codes; 286, 1000, -1 and 2 are no codes
    // at all. Both kinds give null.
    for (int none : {29, 50, 996, 997, 998, 999, 286, 1000, -1, 2}) EXPECT_EQ(a.loadEntry(none), nullptr) << none;
    // Every code but the six named-only ones loads.
    int loadable = 0;
    for (int c = 0; c < tileCodeLimit; ++c) loadable += a.loadEntry(c) != nullptr;
    EXPECT_EQ(loadable, tileTypeCount - 6);
}

// Saving must undo loading: code 74 loads LavaAniTile, and LavaAniTile is saved as 74 again. The
// answer depends on the class and kind of the tile, not on its name.
TEST(Catalogue, SaveCodesFollowTheExactKind) {
    const TileAssets& a = tileAssets();
    EXPECT_EQ(a.saveCode(&a.Sand), 10);
    EXPECT_EQ(a.saveCode(&a.GreyWallRuleTile), 0);
    EXPECT_EQ(a.saveCode(&a.RedWallRuleTile), 1);
    EXPECT_EQ(a.saveCode(&a.FencepostsRuleTile), 51);
    EXPECT_EQ(a.saveCode(&a.LavaAniTile), 74);
    EXPECT_EQ(a.saveCode(&a.FlameNormalAniTile), 116);
    EXPECT_EQ(a.saveCode(&a.FireplaceAlmostGoneAniTile), 122);
    // A placeholder lying on a layer is saved with its own code.
    EXPECT_EQ(a.saveCode(&a.lavaPlaceholderTile), 74);
    EXPECT_EQ(a.saveCode(&a.GreyWallPlaceholderTile), 0);
    // The casts give the braced list a single element type. These animated tiles have no code to
    // be written with, so the result is empty.
    for (const engine::TileAsset* decoration : {static_cast<const engine::TileAsset*>(&a.WaterHighlightAniTile),
                                                static_cast<const engine::TileAsset*>(&a.FlameBlueAniTile),
                                                static_cast<const engine::TileAsset*>(&a.FlameRedAniTile),
                                                static_cast<const engine::TileAsset*>(&a.FlameGreenAniTile),
                                                static_cast<const engine::TileAsset*>(&a.PortalAniTile)})
        EXPECT_FALSE(a.saveCode(decoration)) << decoration->name;

    // Only the exact kinds count: engine tiles and tiles of derived classes are not saved.
    engine::PlainTile engineTile;
    // The derived tile carries 11, a valid ground code, so only its class can be the reason for
    // the refusal.
    struct SpecialTile : LevelTile {};
    SpecialTile derived;
    derived.Type = 11;
    RuleLevelTile oddRule;
    // The class is the exact one here, but the kind is forced to 7, which must not be mapped to
    // some code.
    oddRule.type = static_cast<RuleTileType>(7);
    EXPECT_FALSE(a.saveCode(&engineTile));
    EXPECT_FALSE(a.saveCode(&derived));
    EXPECT_FALSE(a.saveCode(&oddRule));
    EXPECT_FALSE(a.saveCode(nullptr));
}

TEST(Catalogue, EveryAssetCarriesItsOwnCodeOrKind) {
    const TileAssets& a = tileAssets();
    for (const engine::TileAsset* asset : a.all()) {
        ASSERT_FALSE(asset->name.empty());
        // Getting the same pointer back proves the name unique: of two assets sharing a name, at
        // most one could be returned.
        EXPECT_EQ(a.byName(asset->name), asset) << asset->name << " is named twice";
        if (const LevelTile* plain = asExactLevelTile(asset)) {
            EXPECT_TRUE(isTileType(plain->Type)) << asset->name;
            // The same round trip by number: two plain tiles with one code would fail here. Other
            // tile classes give null above and are passed over.
            EXPECT_EQ(a.levelTile(plain->Type), plain) << asset->name;
        }
    }
    EXPECT_EQ(a.levelTile(283), &a.crop(0, 2));
    EXPECT_EQ(a.crop(0, 2).name, "turnipStage2");
    EXPECT_EQ(a.lavaPlaceholderTile.Type, 74);
    EXPECT_EQ(a.FireplaceAlmostGonePlaceholderTile.Type, 122);
    EXPECT_EQ(a.FencepostPlaceholderTile.Type, 51);
    // Type means different things by class: on a plain tile it is the save code, on an animated
    // tile an AniTileType. The two must not be compared as numbers.
    EXPECT_EQ(a.FireplaceAlmostGoneAniTile.Type, AniTileType::FireplaceAlmostEmpty);
    EXPECT_EQ(a.FencepostsRuleTile.type, RuleTileType::Fenceposts);
}

TEST(Catalogue, BlockingTiles) {
    const TileAssets& a = tileAssets();
    for (const char* solid : {"GreyWallRuleTile", "FencepostsRuleTile", "leftHingeMetalDoorClosedTile", "Table",
                              "RoundTree", "FrondBush", "SmallRocks", "Pottery", "WingStatue", "WellOpening",
                              "BrokenColumnBase", "FireplaceFullAniTile", "FireplaceNoFire"})
        EXPECT_TRUE(a.byName(solid)->blocks) << solid;
    // Lying on the collider layer does not make a tile block: codes 116 (flame), 283 and 280
    // (turnip) load there and still let things pass. A door blocks only in its closed form.
    for (const char* open : {"leftHingeMetalDoorOpenTile", "FlameNormalAniTile", "turnipStage2", "turnipProduct",
                             "Grass", "WaterBase", "LavaAniTile", "Waterfall", "CliffFace", "CliffLowerEdge"})
        EXPECT_FALSE(a.byName(open)->blocks) << open;
}

}  // namespace
