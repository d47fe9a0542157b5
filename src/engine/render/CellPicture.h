// The picture a cell of a tile layer shows: a rule tile's by which neighbours hold the same
// tile, an animated tile's first frame (the renderer animates it from there), a plain tile's
// end picture where the cell below holds something else. The renderer and the layer pictures
// both draw cells by this, so a level's picture looks as the level does.
#pragma once

#include "engine/tiles/CellLayer.h"
#include "engine/tiles/TileAsset.h"

namespace engine {

inline SpriteId cellPicture(const TileAsset& t, const CellLayer& layer, CellCoord cell) {
    if (t.kind() == TileKind::Rule) {
        const auto& rule = static_cast<const RuleTile&>(t);
        return rule.spriteFor(rule.neighbourMask(layer, cell));
    }
    if (t.kind() == TileKind::Animated) {
        const auto& anim = static_cast<const AnimatedTile&>(t);
        return anim.frames.empty() ? t.sprite : anim.frames.front();
    }
    if (t.endSprite != noSprite && layer.get({cell.x, cell.y - 1, 0}) != &t) return t.endSprite;
    return t.sprite;
}

}  // namespace engine
