// The picture a cell of a tile layer shows, chosen from the cell and its neighbourhood in one
// place: a rule tile's by which neighbours hold the same tile; a ground's variant by the cell's
// position, blended with the higher grounds beside it (on its own layer and the layers linked
// to it), the shadows of the things to its upper left and the top of a tall thing below; a
// plain tile's end picture where the cell below holds something else; an animated tile's
// frames (a ground's: its variant's, blended alike). The renderer and the layer pictures both
// draw cells by this, so a level's picture looks as the level does.
#pragma once

#include <span>

#include "engine/tiles/CellLayer.h"
#include "engine/tiles/GroundLook.h"
#include "engine/tiles/TileAsset.h"

namespace engine {

struct CellLook {
    // What the cell shows; for an animated tile its first frame.
    SpriteId picture = noSprite;
    // An animated tile's frames for this cell, one for each of the asset's frames (the asset
    // tells which one shows when); empty for a still picture.
    std::span<const SpriteId> frames;
};

CellLook cellLook(const TileAsset& t, const CellLayer& layer, CellCoord cell);

inline SpriteId cellPicture(const TileAsset& t, const CellLayer& layer, CellCoord cell) {
    return cellLook(t, layer, cell).picture;
}

// The neighbourhood of a ground cell as its picture sees it (tests and tools).
GroundCell groundCellAt(const TileAsset& t, const CellLayer& layer, CellCoord cell);

}  // namespace engine
