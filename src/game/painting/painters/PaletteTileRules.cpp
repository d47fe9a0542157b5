#include "game/painting/painters/PaletteTileRules.h"

#include "engine/platform/Log.h"
#include "engine/tiles/CellLayer.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileType.h"

namespace game {

namespace {
int codeOf(const LevelTile& tile) { return static_cast<int>(tile.Type); }
}  // namespace

bool PaletteTileRules::hasAllLayers() const {
    return groundTilemap && liquidTilemap && waterfallTilemap && cliffFaceTilemap && cliffEdgeTilemap &&
           colliderTilemap;
}

std::array<const engine::CellLayer*, 3> PaletteTileRules::layersOfGroup(PlacementGroup group) const {
    switch (group) {
        case backgroundGroup:
            return {groundTilemap, liquidTilemap, waterfallTilemap};
        case colliderGroup:
            return {colliderTilemap, nullptr, nullptr};
        case cliffGroup:
            return {cliffFaceTilemap, cliffEdgeTilemap, nullptr};
    }
    return {};
}

void PaletteTileRules::placeBackground(engine::CellCoord c, const LevelTile* chosen) {
    if (!chosen) {
        if (groundTilemap->has(c) || liquidTilemap->has(c) || waterfallTilemap->has(c)) {
            groundTilemap->set(c, nullptr);
            liquidTilemap->set(c, nullptr);
            waterfallTilemap->set(c, nullptr);
        }
        return;
    }
    // Ground, water and lava never show through a cliff face.
    if (cliffFaceTilemap->has(c)) return;

    const engine::TileAsset* ground = nullptr;
    const engine::TileAsset* liquid = nullptr;
    const engine::TileAsset* waterfall = nullptr;
    const int code = codeOf(*chosen);
    if (code == game::code(TileType::WaterBase)) {
        engine::Log::info("Chosen tile is WaterBaseTile");
        liquid = liquidForWater(*chosen);
    } else if (code == game::code(TileType::Waterfall)) {
        engine::Log::info("Chosen tile is waterfallTile");
        waterfall = chosen;
    } else if (code == game::code(TileType::LavaATPlaceholderTile)) {
        engine::Log::info("Chosen tile is lavaATPlaceholderTile");
        liquid = lavaAniTile;
    } else {
        engine::Log::info("Chosen tile is whatever");
        ground = chosen;
    }
    groundTilemap->set(c, ground);
    liquidTilemap->set(c, liquid);
    waterfallTilemap->set(c, waterfall);
}

void PaletteTileRules::eraseColliderAndCliff(engine::CellCoord c) {
    if (colliderTilemap->has(c) || cliffFaceTilemap->has(c) || cliffEdgeTilemap->has(c)) {
        colliderTilemap->set(c, nullptr);
        cliffFaceTilemap->set(c, nullptr);
        cliffEdgeTilemap->set(c, nullptr);
    }
}

void PaletteTileRules::placeCollider(engine::CellCoord c, const LevelTile* chosen) {
    if (!chosen) {
        eraseColliderAndCliff(c);
        return;
    }
    const engine::TileAsset* placed = chosen;
    switch (codeOf(*chosen)) {
        case code(TileType::GreyWallRTPlaceholderTile):
            placed = greyWallRuleTile;
            break;
        case code(TileType::RedWallRTPlaceholderTile):
            placed = redWallRuleTile;
            break;
        case code(TileType::FencepostsRTPlaceholderTile):
            placed = fencepostsRuleTile;
            break;
        case code(TileType::FlameNormalATPlaceholderTile):
            placed = flameNormalAniTile;
            break;
        case code(TileType::FireplaceFullATPlaceholderTile):
            placed = fireplaceFullAniTile;
            break;
        default:
            break;
    }
    colliderTilemap->set(c, placed);
}

void PaletteTileRules::placeCliff(engine::CellCoord c, const LevelTile* chosen) {
    if (!chosen) {
        eraseColliderAndCliff(c);
        return;
    }
    // A cliff edge never clears the water below it, a cliff face always does.
    if (isCliffFace(*chosen)) {
        liquidTilemap->set(c, nullptr);
        waterfallTilemap->set(c, nullptr);
        cliffFaceTilemap->set(c, chosen);
        return;
    }
    cliffEdgeTilemap->set(c, chosen);
}

}  // namespace game
