// The tile asset set every scene paints with, and the two mappings between tiles and codes:
// code to layer and tile when a level loads, tile to code when it saves.
//
// One set lives for the whole process (tileAssets() builds it on first use and never frees
// it): layer cells point at these assets, so they must outlive every scene. The assets are
// immutable after construction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/world/LevelTiles.h"
#include "game/world/TileLayer.h"
#include "game/world/TileType.h"

namespace game {

// Where a loaded code goes. A code without a load entry places nothing.
struct LoadEntry {
    TileLayer layer = TileLayer::ground;
    const engine::TileAsset* tile = nullptr;
};

class TileAssets {
public:
    TileAssets();
    TileAssets(const TileAssets&) = delete;
    TileAssets& operator=(const TileAssets&) = delete;

    LevelTile DiagonalWoodFloor, Sand, Grass, GrassFlowery, MoldyStoneFloor, VerticalWoodFloor, GrassSparseTufts,
        GrassSomeTufts, DirtFloor, SlateFloor, WaterBase;
    LevelTile lavaPlaceholderTile;
    AnimatedLevelTile LavaAniTile;
    LevelTile Waterfall;
    LevelTile GreyWallPlaceholderTile;
    RuleLevelTile GreyWallRuleTile;
    LevelTile RedWallPlaceholderTile;
    RuleLevelTile RedWallRuleTile;
    LevelTile FrondBush, PointyTree, WellOpening, RoundTree, BrokenColumnBase, BedPart1, Chair, WingStatue;
    LevelTile FencepostPlaceholderTile;
    RuleLevelTile FencepostsRuleTile;
    LevelTile DecrepitBed, BedPart2, Table, Drawer, SmallRocks, TwoTrees;
    LevelTile leftHingeWoodenDoorOpenTile, leftHingeWoodenDoorClosedTile, leftHingeMetalDoorOpenTile,
        leftHingeMetalDoorClosedTile, rightHingeWoodenDoorOpenTile, rightHingeWoodenDoorClosedTile,
        rightHingeMetalDoorOpenTile, rightHingeMetalDoorClosedTile;
    LevelTile Pottery;
    LevelTile FlameNormalPlaceholderTile;
    AnimatedLevelTile FlameNormalAniTile;
    LevelTile FireplaceFullPlaceholderTile;
    AnimatedLevelTile FireplaceFullAniTile;
    LevelTile FireplaceAlmostFullPlaceholderTile;
    AnimatedLevelTile FireplaceAlmostFullAniTile;
    LevelTile FireplaceAlmostGonePlaceholderTile;
    AnimatedLevelTile FireplaceAlmostGoneAniTile;
    LevelTile FireplaceNoFire;
    LevelTile CliffFace, CliffCorner1, CliffUpperEdge, CliffCorner2, CliffLeftEdge, CliffRightEdge, CliffCorner3,
        CliffLowerEdge, CliffCorner4;
    // crops[c][s]: crop c in code order (turnip first); s = 0..4 growth stages, 5 the product.
    // Named "<crop>Product", "<crop>Stage0"... like their codes.
    std::array<std::array<LevelTile, cropCodesPerCrop>, cropCount> crops;

    // Decoration that no level file can hold: these have no save code.
    AnimatedLevelTile WaterHighlightAniTile, FlameBlueAniTile, FlameRedAniTile, FlameGreenAniTile, PortalAniTile;
    // Plain tiles for the codes without a load entry (29, 50, 996..999), so every code has a
    // picture and a tile a palette could offer; a level file keeps them out.
    LevelTile WaterHighlightATPlaceholderTile, DoorToDarkness, levelBoundaryTile, levelThreeEraseTile,
        levelTwoEraseTile, levelOneEraseTile;

    // Code to tile: nullptr when the code has no load entry (29, 50, 996..999, non-codes).
    const LoadEntry* loadEntry(int code) const {
        if (code < 0 || code >= tileCodeLimit || !hasLoad_[code]) return nullptr;
        return &load_[code];
    }
    // Tile to code: the code a level file stores for this tile, nullopt when it is not saved.
    std::optional<std::int32_t> saveCode(const engine::TileAsset* tile) const;
    // The plain LevelTile whose Type is that code (a rule or animated tile's placeholder), or
    // nullptr when the tile is not saved.
    const LevelTile* saveCarrier(const engine::TileAsset* tile) const;

    // The plain LevelTile that carries `code` (for 0, 1, 51, 74, 116, 120..122 the placeholder),
    // nullptr for a non-code.
    const LevelTile* levelTile(int code) const;
    const LevelTile& crop(int cropIndex, int stage) const { return crops[cropIndex][stage]; }
    const AnimatedLevelTile* animatedTile(AniTileType type) const;
    const RuleLevelTile* ruleTile(RuleTileType type) const;
    // The real tile painting and loading put down for a placeholder code (the rule or animated
    // tile), or nullptr when the code is no placeholder.
    const engine::TileAsset* realTileOfPlaceholder(int code) const;

    // By asset name ("Grass", "LavaAniTile", "turnipStage2"...), nullptr when unknown.
    const engine::TileAsset* byName(std::string_view name) const;
    // Every asset of the set.
    const std::vector<const engine::TileAsset*>& all() const { return all_; }

private:
    void registerAsset(engine::TileAsset& asset, const char* name);
    std::array<LoadEntry, tileCodeLimit> load_{};
    std::array<bool, tileCodeLimit> hasLoad_{};
    std::array<const LevelTile*, tileCodeLimit> plainByCode_{};
    std::vector<const engine::TileAsset*> all_;
};

// The process-wide set.
const TileAssets& tileAssets();

}  // namespace game
