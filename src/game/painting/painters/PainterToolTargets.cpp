/*
 * Lets the builder's tools act through a painter's present palette state. Brush, group and chosen
 * tile are read from the painter at each call and kept nowhere here, so a new choice counts from
 * the next cell laid or look asked for. Both targets send a cell to the painter's rule for the
 * chosen group, and turn the same choice into a look for the preview.
 */
#include "game/painting/painters/PainterToolTargets.h"

#include "game/painting/painters/BuilderMarks.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/world/LevelReach.h"
#include "game/world/WorldBounds.h"

namespace game {

namespace {

// A group that paints nothing (no slot chosen yet) shows nothing either.
ToolPreview::Look lookOf(int group, PaletteTileRules::Placed placed) {
    // Tested before the tile: a group outside the three also comes with a null tile and would
    // otherwise show the eraser's mark.
    if (group < backgroundGroup || group > cliffGroup) return {ToolPreview::markLayer, nullptr};
    if (!placed.tile) return {ToolPreview::markLayer, &eraseMarkTile()};
    return {static_cast<int>(placed.layer), placed.tile};
}

}  // namespace

int SoloToolTarget::brush() const { return painter_.brushSize; }

engine::CellRect SoloToolTarget::reach() const { return {{worldMin, worldMin, 0}, {worldMax, worldMax, 0}}; }

void SoloToolTarget::place(engine::CellCoord c) {
    switch (painter_.tilesLayer) {
        case backgroundGroup:
            painter_.SetWhicheverBackgroundTile(c);
            break;
        case colliderGroup:
            painter_.SetWhicheverColliderTile(c);
            break;
        case cliffGroup:
            painter_.SetWhicheverCliffEdgeTiles(c);
            break;
        // Any other group lays nothing, in step with the empty look that lookOf gives it.
        default:
            break;
    }
}

ToolPreview::Look SoloToolTarget::look() const {
    const int group = painter_.tilesLayer;
    // The tile shown is the one the rule would lay, not the palette's: a grey wall placeholder
    // previews as the grey wall rule tile.
    return lookOf(group, painter_.placedTile(static_cast<PlacementGroup>(group), painter_.chosenTile));
}

int SharedToolTarget::brush() const {
    return player_ == SharedPlayer::one ? painter_.p1BrushSize : painter_.p2BrushSize;
}

bool SharedToolTarget::drawing() const {
    return player_ == SharedPlayer::one ? painter_.p1DrawEnabled : painter_.p2DrawEnabled;
}

engine::CellRect SharedToolTarget::reach() const {
    return {{-levelReach, -levelReach, 0}, {levelReach, levelReach, 0}};
}

void SharedToolTarget::place(engine::CellCoord c) {
    // One painter serves both players, so the group and the tile must be taken from the same
    // player's fields and the tile handed along with the cell.
    const bool one = player_ == SharedPlayer::one;
    const LevelTile* tile = one ? painter_.p1ChosenTile : painter_.p2ChosenTile;
    switch (one ? painter_.p1TilesLayer : painter_.p2TilesLayer) {
        case backgroundGroup:
            painter_.SetWhicheverBackgroundTile(c, tile);
            break;
        case colliderGroup:
            painter_.SetWhicheverColliderTile(c, tile);
            break;
        case cliffGroup:
            painter_.SetWhicheverCliffEdgeTiles(c, tile);
            break;
        default:
            break;
    }
}

ToolPreview::Look SharedToolTarget::look() const {
    const bool one = player_ == SharedPlayer::one;
    const int group = one ? painter_.p1TilesLayer : painter_.p2TilesLayer;
    return lookOf(group, painter_.placedTile(static_cast<PlacementGroup>(group),
                                             one ? painter_.p1ChosenTile : painter_.p2ChosenTile));
}

}  // namespace game
