// The game's three tile kinds: the engine's plain, animated and rule tiles, each carrying the
// one number the game needs to recognise it (its catalogue code or its kind). They have no
// behaviour of their own.
//
// The game tells them apart by exact kind: a tile of some other class, even one derived from
// these, is none of them, so it is neither saved nor tapped.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/tiles/TileAsset.h"
#include "game/world/TileType.h"

namespace game {

class LevelTile : public engine::PlainTile {
public:
    std::int32_t Type = 0;  // a TileType code
};

class AnimatedLevelTile : public engine::AnimatedTile {
public:
    AniTileType Type = AniTileType::Lava;
};

class RuleLevelTile : public engine::RuleTile {
public:
    RuleTileType type = RuleTileType::GreyWall;
};

template <class T>
const T* asExact(const engine::TileAsset* tile) {
    // The engine kind rules most tiles out before the exact type is compared.
    constexpr engine::TileKind kind = std::is_base_of_v<engine::PlainTile, T>      ? engine::TileKind::Plain
                                      : std::is_base_of_v<engine::AnimatedTile, T> ? engine::TileKind::Animated
                                                                                   : engine::TileKind::Rule;
    return tile && tile->kind() == kind && typeid(*tile) == typeid(T) ? static_cast<const T*>(tile) : nullptr;
}
inline const LevelTile* asExactLevelTile(const engine::TileAsset* t) { return asExact<LevelTile>(t); }
inline const AnimatedLevelTile* asExactAnimatedLevelTile(const engine::TileAsset* t) {
    return asExact<AnimatedLevelTile>(t);
}
inline const RuleLevelTile* asExactRuleLevelTile(const engine::TileAsset* t) { return asExact<RuleLevelTile>(t); }

}  // namespace game
