/*
 * Chooses a cell's picture from its tile and the cells around it. cellLook is the way in: for a
 * ground with variants it lets groundCellAt gather the base variant, the spills of higher grounds
 * and the shadows, and hands these to the ground's painter unless the cell is plain. Other tiles,
 * and grounds that yield no usable pictures, fall through to the rule, animated, end and plain
 * sprites in that order. groundCellAt in turn calls back into cellLook, through thingPicture, for
 * things that cast shadows or stand tall.
 */
#include "engine/render/CellPicture.h"

#include <algorithm>

namespace engine {

namespace {

struct Step {
    int dx, dy;
    std::uint8_t bit;
};
// Clockwise from north, with y growing northwards: sides sit at even indexes and corners at odd
// ones. The near[2 * k] lookup in groundCellAt and the order of its sideBits rely on this.
constexpr Step around[] = {
    {0, 1, neighbour::N},  {1, 1, neighbour::NE},   {1, 0, neighbour::E},  {1, -1, neighbour::SE},
    {0, -1, neighbour::S}, {-1, -1, neighbour::SW}, {-1, 0, neighbour::W}, {-1, 1, neighbour::NW},
};

// The ground a neighbour shows: the topmost of the linked ground layers that holds one (only
// `own` when the layer is linked to none).
const GroundLook* groundAt(const CellLayer& own, CellCoord c) {
    if (own.groundLayers.empty()) {
        const TileAsset* t = own.get(c);
        return t ? t->ground : nullptr;
    }
    // A tile without a ground does not hide one beneath it; the search goes on to the next layer
    // down.
    for (auto it = own.groundLayers.rbegin(); it != own.groundLayers.rend(); ++it)
        if (const TileAsset* t = (*it)->get(c); t && t->ground) return t->ground;
    return nullptr;
}

// A corner of a spill counts only where neither side beside it holds the same ground.
std::uint8_t shapingBits(std::uint8_t m) {
    using namespace neighbour;
    // Only corners are cleared and only sides are tested, so the order of the calls does not
    // matter. With N, NE and SW set, NE is dropped because of N, while SW stays because neither S
    // nor W is set.
    auto keep = [&](std::uint8_t corner, std::uint8_t a, std::uint8_t b) {
        if ((m & corner) && (m & (a | b))) m = static_cast<std::uint8_t>(m & ~corner);
    };
    keep(NE, N, E), keep(SE, S, E), keep(SW, S, W), keep(NW, N, W);
    return m;
}

// The still picture of a thing casting a shadow or standing tall, as it shows in its cell.
SpriteId thingPicture(const CellLayer& layer, CellCoord c, bool tallOnly) {
    const TileAsset* t = layer.get(c);
    if (!t || !(tallOnly ? t->tall : t->castsShadow)) return noSprite;
    return cellLook(*t, layer, c).picture;
}

}  // namespace

// The tile must have a ground, as it is dereferenced unchecked; cellLook tests for it before
// calling.
GroundCell groundCellAt(const TileAsset& t, const CellLayer& layer, CellCoord c) {
    GroundCell g;
    const GroundLook& look = *t.ground;
    g.ground = &look;
    const std::uint32_t h = cellHash(c);
    if (!look.variants.empty()) g.base = look.variants[variantAt(look, c)];

    // Higher grounds around, each with the neighbours that hold it.
    std::array<const GroundLook*, 8> near{};
    for (std::size_t k = 0; k < 8; ++k) near[k] = groundAt(layer, {c.x + around[k].dx, c.y + around[k].dy, 0});
    for (std::size_t k = 0; k < 8; ++k) {
        const GroundLook* other = near[k];
        // Equal ranks never spill into each other, and of two different ranks only the lower cell
        // takes the border, so a shared edge is not drawn from both sides.
        if (!other || other->rank <= look.rank) continue;
        auto known = std::find_if(g.spills.begin(), g.spills.begin() + g.spillCount,
                                  [&](const GroundSpill& s) { return s.ground == other; });
        // When no spill matches, known points at the first free slot, which becomes the new spill
        // with an empty mask.
        if (known == g.spills.begin() + g.spillCount) *known = {other, 0}, ++g.spillCount;
        known->mask |= around[k].bit;
    }
    // This waits until all eight neighbours are in, because a corner can be judged only once both
    // its sides are known.
    for (int i = 0; i < g.spillCount; ++i) g.spills[static_cast<std::size_t>(i)].mask = shapingBits(g.spills[i].mask);
    std::sort(g.spills.begin(), g.spills.begin() + g.spillCount,
              [](const GroundSpill& a, const GroundSpill& b) { return a.ground->rank < b.ground->rank; });
    // Each side with a border takes one of four wiggles, so a long straight shore never
    // repeats one shape.
    std::uint8_t sides = 0;
    for (int i = 0; i < g.spillCount; ++i) sides |= g.spills[static_cast<std::size_t>(i)].mask;
    constexpr std::uint8_t sideBits[4] = {neighbour::N, neighbour::E, neighbour::S, neighbour::W};
    // Two bits a side: side k takes hash bits 8 + 2k and 9 + 2k and stores them at 2k. For west, k
    // is 3, so bits 14 and 15 land in bits 6 and 7. A side without a border stays 0.
    for (int k = 0; k < 4; ++k)
        if (sides & sideBits[k]) g.wiggles |= static_cast<std::uint8_t>(((h >> (8 + 2 * k)) & 3u) << (2 * k));

    if (look.runEndsShow)
        for (int k = 0; k < 4; ++k)
            if (near[static_cast<std::size_t>(2 * k)] != &look) g.openSides |= sideBits[k];

    // Looking up a thing's picture can lead back here when the thing is itself a ground, so shadow
    // layers must not link in a circle.
    if (const CellLayer* things = layer.shadowLayer) {
        g.castHere = thingPicture(*things, c, false);
        g.castWest = thingPicture(*things, {c.x - 1, c.y, 0}, false);
        g.castNorth = thingPicture(*things, {c.x, c.y + 1, 0}, false);
        g.castNorthWest = thingPicture(*things, {c.x - 1, c.y + 1, 0}, false);
        g.tallBelow = thingPicture(*things, {c.x, c.y - 1, 0}, true);
    }
    return g;
}

CellLook cellLook(const TileAsset& t, const CellLayer& layer, CellCoord cell) {
    if (t.ground && !t.ground->variants.empty()) {
        const GroundCell g = groundCellAt(t, layer, cell);
        std::span<const SpriteId> pictures = g.base;
        if (!g.plain() && t.ground->painter) pictures = t.ground->painter->pictures(g);
        // An animated ground uses these pictures only if there is one for each asset frame: with 4
        // frames and 3 pictures, the cell falls back to the asset's own frames below.
        if (t.kind() != TileKind::Animated) {
            if (!pictures.empty()) return {pictures.front(), {}};
        } else if (pictures.size() == static_cast<const AnimatedTile&>(t).frames.size() && !pictures.empty()) {
            return {pictures.front(), pictures};
        }
    }
    if (t.kind() == TileKind::Rule) {
        const auto& rule = static_cast<const RuleTile&>(t);
        return {rule.spriteFor(rule.neighbourMask(layer, cell)), {}};
    }
    if (t.kind() == TileKind::Animated) {
        const auto& anim = static_cast<const AnimatedTile&>(t);
        if (anim.frames.empty()) return {t.sprite, {}};
        return {anim.frames.front(), anim.frames};
    }
    // Tiles are compared by asset, and an empty cell below also counts as different: in a column
    // of three equal tiles only the lowest shows the end picture.
    if (t.endSprite != noSprite && layer.get({cell.x, cell.y - 1, 0}) != &t) return {t.endSprite, {}};
    return {t.sprite, {}};
}

}  // namespace engine
