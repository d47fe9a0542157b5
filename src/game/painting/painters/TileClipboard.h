// A copied area of the world: a rectangle of cells with what each of the six layers held there,
// the tiles and their states alike (an open door, a crop's stage, a fireplace burning low). It
// can be turned a quarter clockwise and mirrored left to right, and written back anywhere,
// cell for cell, so a pasted area looks exactly like the one copied (an empty cell of a layer
// empties that cell of the layer).
//
// The game keeps one clipboard for each seat for the whole run (builderClipboard): the single
// player and the shared screen's player 1 share seat 0, player 2 has seat 1, so a house copied
// in one level can be pasted into another. Tiles are the catalogue's, which live as long as
// the process.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/tiles/CellCoord.h"
#include "game/world/LevelLayers.h"

namespace engine {
class TileAsset;
}

namespace game {

class TileClipboard {
public:
    static constexpr int layers = tileLayerCount;

    bool empty() const { return width_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Takes a new value whenever the area changes (a copy, a turn, a mirror, a clear).
    std::uint64_t version() const { return version_; }

    // What the layers hold in `box` (the layers given null hold nothing); an empty box leaves
    // the clipboard empty.
    void copyFrom(const LevelLayers& from, engine::CellRect box);
    void clear();
    // What layer `layer` held at (x, y) of the area, from its lower-left cell.
    const engine::TileAsset* at(int layer, int x, int y) const {
        return cells_[(static_cast<std::size_t>(layer) * height_ + y) * width_ + x];
    }

    // A quarter turn clockwise: the area's left column becomes its top row.
    void turnClockwise();
    // Left and right change places.
    void mirrorSideways();

    // Writes every cell of the area with its lower-left cell at `origin`, layer by layer, row
    // by row, leaving out the cells outside `within` (those past the world's reach).
    void writeTo(const LevelLayers& to, engine::CellCoord origin, engine::CellRect within) const;

private:
    void changed();

    int width_ = 0, height_ = 0;
    std::vector<const engine::TileAsset*> cells_;
    std::uint64_t version_ = 0;
};

// The clipboard of a seat (0 the single player and player 1, 1 player 2) for the whole run.
TileClipboard& builderClipboard(int seat);

}  // namespace game
