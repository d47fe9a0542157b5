/*
 * Turns the frame's touches into strokes and stamps for two players who share one painter. For
 * each touch, update first keeps the owner's stroke up to date, then applies the checks that may
 * drop it, and useTouch finds the cell and picks the group. The group operations end in paintWith,
 * which stores the choice in painting_ for the cell-only rules to pick up. painting_ and
 * paintingFor_ are shared by both players, so touches must be handled one after another.
 */
#include "game/painting/painters/SharedModeBrushRouting.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tiles/Grid.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/ui_input/UiPointer.h"
#include "game/world/LevelTiles.h"
#include "game/world/TileInfoAsset.h"

namespace game {

template <class Choice>
SharedModeBrushRouting<Choice>::SharedModeBrushRouting(StampEdge edge, bool everyPhase)
    : BrushRouting(edge), everyPhase_(everyPhase) {}

// The result holds references to the painter's own fields, so writing p.tileCoordinate in useTouch
// changes p1TileCoordinate or p2TileCoordinate.
template <class Choice>
typename SharedModeBrushRouting<Choice>::Player SharedModeBrushRouting<Choice>::player(SharedPlayer which) {
    if (which == SharedPlayer::one) return {p1DrawEnabled, p1BaseCamera, p1TileCoordinate, p1TilesLayer, p1BrushSize};
    return {p2DrawEnabled, p2BaseCamera, p2TileCoordinate, p2TilesLayer, p2BrushSize};
}

template <class Choice>
bool SharedModeBrushRouting<Choice>::IsInputInBottomHalfOfScreen(engine::Vec2 inputPos) const {
    return SharedScreenInput::IsInputInBottomHalfOfScreen(inputPos, input().screenHeight());
}

// Keeps the ids of the fingers each player has down. With fingers 3 and 5 landing in turn and 3
// lifting first, the stroke begins at 3's landing, stays open while 5 remains, and ends when 5
// lifts.
template <class Choice>
void SharedModeBrushRouting<Choice>::followStroke(const SharedScreenInput::RoutedTouch& routed) {
    const int i = indexOf(routed.owner);
    std::vector<int>& fingers = fingersDown_[i];
    const int id = routed.touch.fingerId;
    const auto at = std::find(fingers.begin(), fingers.end(), id);
    switch (routed.touch.phase) {
        case engine::TouchPhase::Began:
            // A finger already listed is not added twice; a second entry would outlive its lift
            // and keep the stroke open.
            if (at != fingers.end()) break;
            if (fingers.empty()) {
                // Only the first finger rearms the fill, so a second finger landing in the same
                // stroke cannot fill again.
                strokeFilled_[i] = false;
                if (StrokeHistory* h = historyOf(routed.owner)) h->beginStroke();
            }
            fingers.push_back(id);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            // A lift of an unlisted finger, such as one still down when onDisable cleared the
            // list, must not end a stroke.
            if (at == fingers.end()) break;
            fingers.erase(at);
            if (fingers.empty())
                if (StrokeHistory* h = historyOf(routed.owner)) h->endStroke();
            break;
        default:
            break;
    }
}

template <class Choice>
void SharedModeBrushRouting<Choice>::onDisable() {
    for (SharedPlayer which : {SharedPlayer::one, SharedPlayer::two}) {
        // Forgetting the fingers lets the next landing count as a first one and begin a new
        // stroke.
        fingersDown_[indexOf(which)].clear();
        if (StrokeHistory* h = historyOf(which)) h->endStroke();
    }
}

template <class Choice>
void SharedModeBrushRouting<Choice>::update() {
    if (!canPaint()) return;
    for (const SharedScreenInput::RoutedTouch& routed : scene().template service<SharedScreenInput>().touches()) {
        // Every finger counts for its player's stroke, also one that does not paint.
        followStroke(routed);
        const engine::Touch& t = routed.touch;
        // A finger that moved and lifted within one frame (a quick drag) paints where it lifted.
        const bool lastMove =
            t.phase == engine::TouchPhase::Ended && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0);
        const bool moving = t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved || lastMove;
        // Without everyPhase_, a finger that ended with a delta of (0, 0) is skipped here, while
        // one that ended with (3, 0) goes on to paint.
        if (!everyPhase_ && !moving) continue;
        // The first finger on a control keeps every finger from painting, whoever's it is.
        if (UiPointer::isOverUi(scene(), 0)) continue;
        // Over the other player's view a finger paints nothing it could not see.
        if (!routed.inOwnHalf) continue;
        // Checked after followStroke, so a finger is tracked even while its player's drawing is
        // off.
        if (!player(routed.owner).drawEnabled) continue;
        useTouch(routed.owner, t);
    }
}

template <class Choice>
void SharedModeBrushRouting<Choice>::useTouch(SharedPlayer which, const engine::Touch& touch) {
    // Runs before the group, brush and choice are read, so settings the touch brings already apply
    // to this stamp.
    if (!takeTouch(which, touch)) return;
    Player p = player(which);
    if (!p.baseCamera) return;
    // The offset is added in screen units, before the camera turns the point into a world
    // position.
    const engine::Vec2 screen = touch.position + touchCameraOffset;
    // At depth 0: these painters add nothing to the camera's depth.
    p.tileCoordinate = engine::Grid::worldToCell(p.baseCamera->screenToWorld({screen.x, screen.y, 0}));
    const Choice tile = choiceOf(which);
    // Opened on the owner's history and kept until the method returns, so what this touch paints
    // is recorded for that player and not the other.
    const StrokeHistory::Recording recording(historyOf(which));
    // Must be set before painting, because fillAt gets no player and looks up the stroke's fill
    // flag through it.
    paintingFor_ = which;
    switch (p.tilesLayer) {
        case backgroundGroup:
            InputBackgroundTiles(p.tileCoordinate, tile, p.brushSize);
            break;
        case colliderGroup:
            InputColliderTiles(p.tileCoordinate, tile, p.brushSize);
            break;
        case cliffGroup:
            InputCliffTiles(p.tileCoordinate, tile, p.brushSize);
            break;
        // A layer outside the three groups paints nothing, though the player's tile coordinate has
        // already been updated.
        default:
            break;
    }
}

template <class Choice>
void SharedModeBrushRouting<Choice>::paintWith(engine::CellCoord centre, int brush, PlacementGroup group, Choice tile) {
    // Must come before paint, which carries no choice: the cell-only rules it reaches read
    // painting_ instead.
    painting_ = tile;
    paint(centre, group, brush);
}

template <class Choice>
void SharedModeBrushRouting<Choice>::fillAt(engine::CellCoord centre, PlacementGroup group) {
    // A reference into the array, so setting it below marks this player's stroke as filled and
    // leaves the other player's flag alone.
    bool& filled = strokeFilled_[indexOf(paintingFor_)];
    if (filled) return;
    filled = true;
    fillRegionAt(centre, group);
}

template <class Choice>
void SharedModeBrushRouting<Choice>::InputBackgroundTiles(engine::CellCoord c, Choice tile, std::int32_t brushInt) {
    paintWith(c, brushInt, backgroundGroup, tile);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::InputColliderTiles(engine::CellCoord c, Choice tile, std::int32_t brushInt) {
    paintWith(c, brushInt, colliderGroup, tile);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::InputCliffTiles(engine::CellCoord c, Choice tile, std::int32_t brushInt) {
    paintWith(c, brushInt, cliffGroup, tile);
}

// The single-cell operations hand the choice straight to the painter's rule and leave painting_ as
// it was.
template <class Choice>
void SharedModeBrushRouting<Choice>::NewBackgroundTileAtInputPoint(engine::CellCoord c, Choice tile) {
    SetWhicheverBackgroundTile(c, tile);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::NewColliderTileAtInputPoint(engine::CellCoord c, Choice tile) {
    SetWhicheverColliderTile(c, tile);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::NewCliffEdgeTileAtInputPoint(engine::CellCoord c, Choice tile) {
    SetWhicheverCliffEdgeTiles(c, tile);
}
// The five and twenty cell operations fix the brush themselves, so the player's brush size plays
// no part.
template <class Choice>
void SharedModeBrushRouting<Choice>::FiveBackgroundTilesAtInputPoint(engine::CellCoord c, Choice tile) {
    paintWith(c, brush::fivePoint, backgroundGroup, tile);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::FiveColliderTilesAtInputPoint(engine::CellCoord c, Choice tile) {
    paintWith(c, brush::fivePoint, colliderGroup, tile);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::FiveCliffEdgeTilesAtInputPoint(engine::CellCoord c, Choice tile) {
    paintWith(c, brush::fivePoint, cliffGroup, tile);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::TwentyBackgroundTilesAtInputPoint(engine::CellCoord c, Choice tile) {
    paintWith(c, brush::twentyPoint, backgroundGroup, tile);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::TwentyColliderTilesAtInputPoint(engine::CellCoord c, Choice tile) {
    paintWith(c, brush::twentyPoint, colliderGroup, tile);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::TwentyCliffEdgeTilesAtInputPoint(engine::CellCoord c, Choice tile) {
    paintWith(c, brush::twentyPoint, cliffGroup, tile);
}

// Bridges the routing's cell-only call to the painter's rule that takes a choice; the value is the
// one paintWith stored last.
template <class Choice>
void SharedModeBrushRouting<Choice>::SetWhicheverBackgroundTile(engine::CellCoord c) {
    SetWhicheverBackgroundTile(c, painting_);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::SetWhicheverColliderTile(engine::CellCoord c) {
    SetWhicheverColliderTile(c, painting_);
}
template <class Choice>
void SharedModeBrushRouting<Choice>::SetWhicheverCliffEdgeTiles(engine::CellCoord c) {
    SetWhicheverCliffEdgeTiles(c, painting_);
}

// The two shared-screen painters: by palette tile and by auto-picked code.
template class SharedModeBrushRouting<const LevelTile*>;
// The member definitions live in this source file, so a painter with another Choice type needs its
// own instantiation here or it will not link.
template class SharedModeBrushRouting<std::int32_t>;

}  // namespace game
