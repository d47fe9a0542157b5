/*
 * Builds the whole tile set in one constructor and then only answers lookups on it. Each tile gets
 * its sprites, blocking and look flags and joins the list of all assets; plain tiles also enter a
 * table indexed by code, and a second table says which layer and tile a code loads as. For walls,
 * fences, lava, the normal flame and burning fireplaces these two tables differ: the first holds a
 * plain placeholder, the second the rule or animated tile. Saving goes the other way, from the
 * tile's exact type back to the placeholder's code.
 */
#include "game/world/TileAssets.h"

#include "art/TileArt.h"

namespace game {

namespace {

// Both sprites are looked up by the numeric code, so a plain tile's picture follows from its type
// alone.
void makePlain(LevelTile& tile, TileType type, bool blocks) {
    tile.Type = code(type);
    tile.sprite = art::tileSprite(code(type));
    tile.endSprite = art::tileEndSprite(code(type));
    tile.blocks = blocks;
}

// Minimum and maximum speed are set equal, so the range holds just the animation's own rate. The
// still sprite is the first frame; the empty test is needed because front() may not be called on
// an empty list.
void makeAnimated(AnimatedLevelTile& tile, AniTileType type, bool blocks) {
    tile.Type = type;
    const art::Animation animation = art::animatedTile(static_cast<int>(type));
    tile.frames = animation.frames;
    tile.minSpeed = tile.maxSpeed = animation.framesPerSecond;
    tile.sprite = animation.frames.empty() ? engine::noSprite : animation.frames.front();
    tile.blocks = blocks;
}

// The sprite set is for picking a picture by neighbour mask, while the default sprite is the
// tile's single still picture. Blocking is fixed here, so a passable rule tile would need a
// parameter as the other two makers have.
void makeRule(RuleLevelTile& tile, RuleTileType type) {
    tile.type = type;
    tile.spriteForMask = art::ruleTileSprites(static_cast<int>(type));
    tile.sprite = art::ruleTileDefault(static_cast<int>(type));
    tile.blocks = true;  // walls and fences
}

// Lists open and closed doors alike. It matters for the open ones: they do not block, so without
// this list weigh would give them no shadow. A new door's codes have to be added here as well as
// registered.
bool isDoor(int tileCode) {
    for (int door : {100, 103, 104, 107, 130, 133, 134, 137})
        if (tileCode == door) return true;
    return false;
}

// Names for the bare bool argument of the registration calls below.
constexpr bool blocking = true;
constexpr bool passable = false;

}  // namespace

// The names stand in the order of the enum, so a new or moved layer must change both. Values
// outside 0 to 5, possible through a cast, give nullptr instead of reading past the array: 5 gives
// "collider", 6 gives nullptr.
const char* tileLayerName(TileLayer layer) {
    static constexpr const char* names[tileLayerCount] = {"ground",    "liquid",    "waterfall",
                                                          "cliffFace", "cliffEdge", "collider"};
    const int i = static_cast<int>(layer);
    return i >= 0 && i < tileLayerCount ? names[i] : nullptr;
}

// Fills the members through four small helpers: plain, animated and rule each make and register
// one tile, and loadsAs ties a placeholder's code to the real tile. The tables and the asset list
// keep addresses of members, which is why the set must stay where it was built and cannot be
// copied.
TileAssets::TileAssets() {
    using T = TileType;
    using L = TileLayer;
    // Registration order is the order of the level data manager's tile references.
    // Grounds, water and the cliff face blend with their neighbours; things on the collider
    // layer that stand up (all that block, and doors also when open) cast a shadow, and the
    // tall trees and the walls reach into the cell above.
    auto weigh = [](engine::TileAsset& tile, int tileCode, bool blocks, std::optional<L> loadLayer) {
        // An empty loadLayer equals no layer, so a placeholder passes both layer tests without
        // getting a ground look or a shadow here. Only the tall flag below is set whatever the
        // layer.
        if (loadLayer == L::ground || loadLayer == L::liquid || loadLayer == L::cliffFace)
            tile.ground = art::groundLook(tileCode);
        if (loadLayer == L::collider) tile.castsShadow = blocks || isDoor(tileCode);
        tile.tall = art::tallTopSprite(tileCode) != engine::noSprite;
    };
    // The code indexes the tables unchecked, so it must lie from 0 up to but not including
    // tileCodeLimit. A second tile with the same code would replace the first in both lookups, yet
    // both would stay in the asset list.
    auto plain = [&](LevelTile& tile, const char* name, T type, bool blocks, std::optional<L> loadLayer) {
        makePlain(tile, type, blocks);
        weigh(tile, code(type), blocks, loadLayer);
        registerAsset(tile, name);
        plainByCode_[code(type)] = &tile;
        // hasLoad_ is needed beside the entry because a default entry already names the ground
        // layer, so the layer cannot tell whether a code was registered.
        if (loadLayer) {
            load_[code(type)] = {*loadLayer, &tile};
            hasLoad_[code(type)] = true;
        }
    };
    // Changes only what loading puts down. levelTile for the same code still answers with the
    // placeholder, which is what carries the code on saving.
    auto loadsAs = [&](T type, L layer, const engine::TileAsset& real) {
        load_[code(type)] = {layer, &real};
        hasLoad_[code(type)] = true;
    };
    // An animated tile has no code of its own, so it enters no code table here; it can be loaded
    // only if a loadsAs call follows.
    auto animated = [&](AnimatedLevelTile& tile, const char* name, AniTileType type, bool blocks) {
        makeAnimated(tile, type, blocks);
        // The ground look is found by code, and weigh does not run for animated tiles, so lava
        // borrows its placeholder's code to blend with its neighbours.
        if (type == AniTileType::Lava) tile.ground = art::groundLook(code(T::LavaATPlaceholderTile));
        tile.castsShadow = blocks;  // the fireplaces
        registerAsset(tile, name);
    };
    // Rule tiles do not pass through weigh either, so shadow and height are set here directly.
    auto rule = [&](RuleLevelTile& tile, const char* name, RuleTileType type) {
        makeRule(tile, type);
        tile.castsShadow = true;
        tile.tall = type != RuleTileType::Fenceposts;  // walls reach into the cell above
        registerAsset(tile, name);
    };

    plain(DiagonalWoodFloor, "DiagonalWoodFloor", T::DiagonalWoodFloor, passable, L::ground);
    plain(Sand, "Sand", T::Sand, passable, L::ground);
    plain(Grass, "Grass", T::Grass, passable, L::ground);
    plain(GrassFlowery, "GrassFlowery", T::GrassFlowery, passable, L::ground);
    plain(MoldyStoneFloor, "MoldyStoneFloor", T::MoldyStoneFloor, passable, L::ground);
    plain(VerticalWoodFloor, "VerticalWoodFloor", T::VerticalWoodFloor, passable, L::ground);
    plain(GrassSparseTufts, "GrassSparseTufts", T::GrassSparseTufts, passable, L::ground);
    plain(GrassSomeTufts, "GrassSomeTufts", T::GrassSomeTufts, passable, L::ground);
    plain(DirtFloor, "DirtFloor", T::DirtFloor, passable, L::ground);
    plain(SlateFloor, "SlateFloor", T::SlateFloor, passable, L::ground);
    plain(WaterBase, "WaterBase", T::WaterBase, passable, L::liquid);
    // The pattern for every placeholder that stands for a real tile: register the plain tile with
    // no layer, register the real tile, then point the code at it with loadsAs. Leaving out the
    // last step would make the code place nothing.
    plain(lavaPlaceholderTile, "lavaPlaceholderTile", T::LavaATPlaceholderTile, passable, std::nullopt);
    animated(LavaAniTile, "LavaAniTile", AniTileType::Lava, passable);
    loadsAs(T::LavaATPlaceholderTile, L::liquid, LavaAniTile);
    // Outside the blending layers and the collider layer, so weigh gives it neither a ground look
    // nor a shadow.
    plain(Waterfall, "Waterfall", T::Waterfall, passable, L::waterfall);
    // The placeholder is marked blocking like the wall it stands for, although loading puts down
    // the rule tile.
    plain(GreyWallPlaceholderTile, "GreyWallPlaceholderTile", T::GreyWallRTPlaceholderTile, blocking, std::nullopt);
    rule(GreyWallRuleTile, "GreyWallRuleTile", RuleTileType::GreyWall);
    loadsAs(T::GreyWallRTPlaceholderTile, L::collider, GreyWallRuleTile);
    plain(RedWallPlaceholderTile, "RedWallPlaceholderTile", T::RedWallRTPlaceholderTile, blocking, std::nullopt);
    rule(RedWallRuleTile, "RedWallRuleTile", RuleTileType::RedWall);
    loadsAs(T::RedWallRTPlaceholderTile, L::collider, RedWallRuleTile);
    plain(FrondBush, "FrondBush", T::FrondBush, blocking, L::collider);
    plain(PointyTree, "PointyTree", T::PointyTree, blocking, L::collider);
    plain(WellOpening, "WellOpening", T::WellOpening, blocking, L::collider);
    plain(RoundTree, "RoundTree", T::RoundTree, blocking, L::collider);
    plain(BrokenColumnBase, "BrokenColumnBase", T::BrokenColumnBase, blocking, L::collider);
    plain(BedPart1, "BedPart1", T::BedPart1, blocking, L::collider);
    plain(Chair, "Chair", T::Chair, blocking, L::collider);
    plain(WingStatue, "WingStatue", T::WingStatue, blocking, L::collider);
    plain(FencepostPlaceholderTile, "FencepostPlaceholderTile", T::FencepostsRTPlaceholderTile, blocking, std::nullopt);
    rule(FencepostsRuleTile, "FencepostsRuleTile", RuleTileType::Fenceposts);
    loadsAs(T::FencepostsRTPlaceholderTile, L::collider, FencepostsRuleTile);
    plain(DecrepitBed, "DecrepitBed", T::DecrepitBed, blocking, L::collider);
    plain(BedPart2, "BedPart2", T::BedPart2, blocking, L::collider);
    plain(Table, "Table", T::Table, blocking, L::collider);
    plain(Drawer, "Drawer", T::Drawer, blocking, L::collider);
    plain(SmallRocks, "SmallRocks", T::SmallRocks, blocking, L::collider);
    plain(TwoTrees, "TwoTrees", T::TwoTrees, blocking, L::collider);
    // An open door is passable but stays on the collider layer with the closed one, so both states
    // of a door occupy the same layer.
    plain(leftHingeWoodenDoorOpenTile, "leftHingeWoodenDoorOpenTile", T::LeftHingeWoodenDoorOpen, passable,
          L::collider);
    plain(leftHingeWoodenDoorClosedTile, "leftHingeWoodenDoorClosedTile", T::LeftHingeWoodenDoorClosed, blocking,
          L::collider);
    plain(leftHingeMetalDoorOpenTile, "leftHingeMetalDoorOpenTile", T::LeftHingeMetalDoorOpen, passable, L::collider);
    plain(leftHingeMetalDoorClosedTile, "leftHingeMetalDoorClosedTile", T::LeftHingeMetalDoorClosed, blocking,
          L::collider);
    plain(rightHingeWoodenDoorOpenTile, "rightHingeWoodenDoorOpenTile", T::RightHingeWoodenDoorOpen, passable,
          L::collider);
    plain(rightHingeWoodenDoorClosedTile, "rightHingeWoodenDoorClosedTile", T::RightHingeWoodenDoorClosed, blocking,
          L::collider);
    plain(rightHingeMetalDoorOpenTile, "rightHingeMetalDoorOpenTile", T::RightHingeMetalDoorOpen, passable,
          L::collider);
    plain(rightHingeMetalDoorClosedTile, "rightHingeMetalDoorClosedTile", T::RightHingeMetalDoorClosed, blocking,
          L::collider);
    plain(Pottery, "Pottery", T::Pottery, blocking, L::collider);
    plain(FlameNormalPlaceholderTile, "FlameNormalPlaceholderTile", T::FlameNormalATPlaceholderTile, passable,
          std::nullopt);
    // Passable, so it casts no shadow even though it loads onto the collider layer; the burning
    // fireplaces block and do cast one.
    animated(FlameNormalAniTile, "FlameNormalAniTile", AniTileType::FlameNormal, passable);
    loadsAs(T::FlameNormalATPlaceholderTile, L::collider, FlameNormalAniTile);
    plain(FireplaceFullPlaceholderTile, "FireplaceFullPlaceholderTile", T::FireplaceFullATPlaceholderTile, blocking,
          std::nullopt);
    animated(FireplaceFullAniTile, "FireplaceFullAniTile", AniTileType::FireplaceFull, blocking);
    loadsAs(T::FireplaceFullATPlaceholderTile, L::collider, FireplaceFullAniTile);
    plain(FireplaceAlmostFullPlaceholderTile, "FireplaceAlmostFullPlaceholderTile",
          T::FireplaceAlmostFullATPlaceholderTile, blocking, std::nullopt);
    animated(FireplaceAlmostFullAniTile, "FireplaceAlmostFullAniTile", AniTileType::FireplaceAlmostFull, blocking);
    loadsAs(T::FireplaceAlmostFullATPlaceholderTile, L::collider, FireplaceAlmostFullAniTile);
    plain(FireplaceAlmostGonePlaceholderTile, "FireplaceAlmostGonePlaceholderTile",
          T::FireplaceAlmostGoneATPlaceholderTile, blocking, std::nullopt);
    // The member says AlmostGone where the animation type says AlmostEmpty. They are the same
    // tile, and saveCode and animatedTile rely on this pairing.
    animated(FireplaceAlmostGoneAniTile, "FireplaceAlmostGoneAniTile", AniTileType::FireplaceAlmostEmpty, blocking);
    loadsAs(T::FireplaceAlmostGoneATPlaceholderTile, L::collider, FireplaceAlmostGoneAniTile);
    // Has no animation, so it needs no placeholder: the plain tile itself is loaded and saved.
    plain(FireplaceNoFire, "FireplaceNoFire", T::FireplaceNoFire, blocking, L::collider);
    // The face has a layer of its own and blends; the corners and edges after it share cliffEdge
    // and do not.
    plain(CliffFace, "CliffFace", T::CliffFace, passable, L::cliffFace);
    plain(CliffCorner1, "CliffCorner1", T::CliffCorner1, passable, L::cliffEdge);
    plain(CliffUpperEdge, "CliffUpperEdge", T::CliffUpperEdge, passable, L::cliffEdge);
    plain(CliffCorner2, "CliffCorner2", T::CliffCorner2, passable, L::cliffEdge);
    plain(CliffLeftEdge, "CliffLeftEdge", T::CliffLeftEdge, passable, L::cliffEdge);
    plain(CliffRightEdge, "CliffRightEdge", T::CliffRightEdge, passable, L::cliffEdge);
    plain(CliffCorner3, "CliffCorner3", T::CliffCorner3, passable, L::cliffEdge);
    plain(CliffLowerEdge, "CliffLowerEdge", T::CliffLowerEdge, passable, L::cliffEdge);
    plain(CliffCorner4, "CliffCorner4", T::CliffCorner4, passable, L::cliffEdge);

    // Crops: the asset names are the code names, which the catalogue already spells.
    for (int c = 0; c < cropCount; ++c)
        for (int s = 0; s < cropCodesPerCrop; ++s) {
            // The loop walks every crop and every stage, the product included, and the cast turns
            // the computed number into the type plain expects. All are passable, so plants and
            // products do not stop movement.
            const int cropCodeValue = cropCode(c, s);
            plain(crops[c][s], tileTypeName(cropCodeValue), static_cast<T>(cropCodeValue), passable, L::collider);
        }

    // These five get no loadsAs call, so no code leads to them, and saveCode answers nullopt for
    // them.
    animated(WaterHighlightAniTile, "WaterHighlightAniTile", AniTileType::WaterHighlight, passable);
    animated(FlameBlueAniTile, "FlameBlueAniTile", AniTileType::FlameBlue, passable);
    animated(FlameRedAniTile, "FlameRedAniTile", AniTileType::FlameRed, passable);
    animated(FlameGreenAniTile, "FlameGreenAniTile", AniTileType::FlameGreen, passable);
    animated(PortalAniTile, "PortalAniTile", AniTileType::Portal, passable);
    // From here on the tiles have a code but no layer: levelTile finds them, while loadEntry gives
    // nullptr and loading places nothing.
    plain(WaterHighlightATPlaceholderTile, "WaterHighlightATPlaceholderTile", T::WaterHighlightATPlaceholderTile,
          passable, std::nullopt);
    plain(DoorToDarkness, "DoorToDarkness", T::DoorToDarkness, passable, std::nullopt);
    plain(levelBoundaryTile, "levelBoundaryTile", T::levelBoundaryTile, passable, std::nullopt);
    plain(levelThreeEraseTile, "levelThreeEraseTile", T::levelThreeEraseTile, passable, std::nullopt);
    plain(levelTwoEraseTile, "levelTwoEraseTile", T::levelTwoEraseTile, passable, std::nullopt);
    plain(levelOneEraseTile, "levelOneEraseTile", T::levelOneEraseTile, passable, std::nullopt);
}

// Keeps the asset's address, not a copy. The order of calls becomes the order of all(), so moving
// a registration moves the tile in that list.
void TileAssets::registerAsset(engine::TileAsset& asset, const char* name) {
    asset.name = name;
    all_.push_back(&asset);
}

// A plain tile carries its own code and is returned as it is. Any other tile goes through its save
// code: the animated lava gives the placeholder's code, and levelTile turns that into the lava
// placeholder.
const LevelTile* TileAssets::saveCarrier(const engine::TileAsset* tile) const {
    if (const LevelTile* plain = asExactLevelTile(tile)) return plain;
    const std::optional<std::int32_t> code = saveCode(tile);
    return code ? levelTile(*code) : nullptr;
}

// Tests for the exact type, one kind after another. Plain tiles hold their code themselves, while
// rule and animated tiles hold only a type that must be translated.
std::optional<std::int32_t> TileAssets::saveCode(const engine::TileAsset* tile) const {
    if (!tile) return std::nullopt;
    if (const LevelTile* plain = asExactLevelTile(tile)) return plain->Type;
    if (const RuleLevelTile* rule = asExactRuleLevelTile(tile)) return saveCodeOf(rule->type);
    if (const AnimatedLevelTile* animated = asExactAnimatedLevelTile(tile)) {
        // Saved under the code its placeholder carries, so palette and file agree.
        switch (animated->Type) {
            case AniTileType::Lava:
                return lavaPlaceholderTile.Type;
            case AniTileType::FlameNormal:
                return FlameNormalPlaceholderTile.Type;
            case AniTileType::FireplaceFull:
                return FireplaceFullPlaceholderTile.Type;
            case AniTileType::FireplaceAlmostFull:
                return FireplaceAlmostFullPlaceholderTile.Type;
            case AniTileType::FireplaceAlmostEmpty:
                return FireplaceAlmostGonePlaceholderTile.Type;
            // Sparkling water, the coloured flames and the portal have no code a file could store.
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

// In range, a code nobody registered also gives nullptr, since the table starts out filled with
// null pointers.
const LevelTile* TileAssets::levelTile(int code) const {
    if (code < 0 || code >= tileCodeLimit) return nullptr;
    return plainByCode_[code];
}

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// type added without a case. A value outside the enum falls through to nullptr.
const AnimatedLevelTile* TileAssets::animatedTile(AniTileType type) const {
    switch (type) {
        case AniTileType::Lava:
            return &LavaAniTile;
        case AniTileType::WaterHighlight:
            return &WaterHighlightAniTile;
        case AniTileType::FlameNormal:
            return &FlameNormalAniTile;
        case AniTileType::FlameBlue:
            return &FlameBlueAniTile;
        case AniTileType::FlameRed:
            return &FlameRedAniTile;
        case AniTileType::FlameGreen:
            return &FlameGreenAniTile;
        case AniTileType::FireplaceFull:
            return &FireplaceFullAniTile;
        case AniTileType::FireplaceAlmostFull:
            return &FireplaceAlmostFullAniTile;
        case AniTileType::FireplaceAlmostEmpty:
            return &FireplaceAlmostGoneAniTile;
        case AniTileType::Portal:
            return &PortalAniTile;
    }
    return nullptr;
}

const RuleLevelTile* TileAssets::ruleTile(RuleTileType type) const {
    switch (type) {
        case RuleTileType::GreyWall:
            return &GreyWallRuleTile;
        case RuleTileType::RedWall:
            return &RedWallRuleTile;
        case RuleTileType::Fenceposts:
            return &FencepostsRuleTile;
    }
    return nullptr;
}

// These eight pairs repeat the loadsAs calls of the constructor and must change with them;
// otherwise painting and loading would put down different tiles for one code. The sparkling water
// placeholder is absent because it has no load entry.
const engine::TileAsset* TileAssets::realTileOfPlaceholder(int code) const {
    switch (static_cast<TileType>(code)) {
        case TileType::GreyWallRTPlaceholderTile:
            return &GreyWallRuleTile;
        case TileType::RedWallRTPlaceholderTile:
            return &RedWallRuleTile;
        case TileType::FencepostsRTPlaceholderTile:
            return &FencepostsRuleTile;
        case TileType::LavaATPlaceholderTile:
            return &LavaAniTile;
        case TileType::FlameNormalATPlaceholderTile:
            return &FlameNormalAniTile;
        case TileType::FireplaceFullATPlaceholderTile:
            return &FireplaceFullAniTile;
        case TileType::FireplaceAlmostFullATPlaceholderTile:
            return &FireplaceAlmostFullAniTile;
        case TileType::FireplaceAlmostGoneATPlaceholderTile:
            return &FireplaceAlmostGoneAniTile;
        default:
            return nullptr;
    }
}

// Compares names one by one in registration order, so the match is exact in case, and the first of
// two equal names would win.
const engine::TileAsset* TileAssets::byName(std::string_view name) const {
    for (const engine::TileAsset* asset : all_)
        if (asset->name == name) return asset;
    return nullptr;
}

// The first call builds the set, and C++ makes other threads calling at that moment wait until it
// is complete.
const TileAssets& tileAssets() {
    // Never destroyed: layer cells of any scene still alive at exit may point here.
    static const TileAssets* const shared = new TileAssets();
    return *shared;
}

}  // namespace game
