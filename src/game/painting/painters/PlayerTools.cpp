/*
 * Runs the builder's tools for one player: each frame it follows the painter's brush code, passes
 * the pointer to the tool in hand, answers shortcuts and refreshes the buttons. held_ is the code
 * last acted on; when the painter's brush differs from it, one tool is put down and the next taken
 * up. Actions therefore ask for a brush through chooseBrush and leave held_ to followBrush. Writes
 * to the map go through asOneStep, which makes each of them a single step of the history.
 */
#include "game/painting/painters/PlayerTools.h"

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/tiles/Grid.h"
#include "engine/ui/Button.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/BuilderMarks.h"
#include "game/painting/painters/CellShapes.h"
#include "game/painting/painters/NearestFreeCell.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/painting/painters/TileClipboard.h"
#include "game/painting/painters/ToolCodes.h"
#include "game/painting/painters/ToolNotice.h"
#include "game/world/TileAssets.h"
#include "game/world/TileInfoAsset.h"
#include "game/world/TileNames.h"
#include "sound/GameSounds.h"

namespace game {

namespace {
std::string sizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// A shape sounds as a stamp of its tile does: a pitch for ground, water, walls and things, the
// eraser's rub for an eraser.
std::string_view shapeSound(const ToolPreview::Look& look) {
    namespace names = sound::names;
    // Sorted out before the switch, because an eraser's look names the preview's mark layer, which
    // says nothing of the layers it clears.
    if (!look.tile || look.tile == &eraseMarkTile()) return names::paintErase;
    switch (static_cast<TileLayer>(look.layer)) {
        case TileLayer::ground:
            return names::paintGround;
        case TileLayer::liquid:
        case TileLayer::waterfall:
            return names::paintWater;
        case TileLayer::collider:
            return asExactRuleLevelTile(look.tile) ? names::paintWall : names::paintThing;
        default:
            return names::paintWall;  // cliffs
    }
}
}  // namespace

PlayerTools::PlayerTools() = default;
PlayerTools::~PlayerTools() = default;

void PlayerTools::awake() { preview_.build(object(), namePrefix); }

// Null for a code that belongs to no tool, such as the one-cell brush, so callers test the result
// before using it.
BuilderTool* PlayerTools::toolFor(int code) {
    switch (code) {
        case brush::pick:
            return &pick_;
        case brush::line:
            return &line_;
        case brush::rectangle:
            return &rectangle_;
        case brush::filledRectangle:
            return &filledRectangle_;
        case brush::select:
            return &select_;
        case brush::paste:
            return &paste_;
        default:
            return nullptr;
    }
}

engine::CellRect PlayerTools::reach() const {
    // Both corners of a rectangle belong to it, so a max below the min makes this one empty; {0,
    // 0} to {0, 0} would be one cell.
    return painter ? painter->reach() : engine::CellRect{{0, 0, 0}, {-1, -1, 0}};
}

ToolPreview::Look PlayerTools::chosenLook() const { return painter ? painter->look() : ToolPreview::Look{}; }

TileClipboard& PlayerTools::clipboard() const { return clipboardOfSeat ? *clipboardOfSeat : builderClipboard(0); }

engine::CellCoord PlayerTools::viewCentre() const { return pointer ? pointer->viewCentre() : engine::CellCoord{}; }

void PlayerTools::say(const std::string& line) {
    if (notice) notice->say(line);
}

// The listener hears of the step before the stroke opens and again after it has closed. The write
// runs with or without a history or a listener.
void PlayerTools::asOneStep(const std::function<void()>& write, std::optional<engine::CellRect> area) {
    if (stepListener) stepListener->beforeToolStep();
    if (history) history->beginStroke();
    if (area) {
        // Told to the history as the area's differences, not cell by cell.
        const StrokeHistory::AreaRecording recording(history, *area);
        write();
    } else {
        // Lives until the closing brace, so the recording ends before endStroke is called.
        const StrokeHistory::Recording recording(history);
        write();
    }
    if (history) history->endStroke();
    if (stepListener) stepListener->afterToolStep();
}

// --- every frame -------------------------------------------------------------------------

void PlayerTools::update() {
    if (!painter) return;
    // Putting the tool down also sets held_ to 0, so once drawing is back followBrush sees a
    // changed code and takes the tool up anew.
    if (!painter->drawing()) {
        onDisable();
        return;
    }
    // Followed before the pointer is read, so a press reaches the tool just chosen, and again
    // afterwards, since the press may itself have changed the brush and the keys and buttons below
    // go by held_.
    followBrush();
    usePointer();
    followBrush();
    if (keyboardShortcuts) keys();
    refreshButtons();
}

void PlayerTools::onDisable() {
    if (BuilderTool* t = toolFor(held_)) t->putDown(*this);
    held_ = 0;
    if (pointer) pointer->reset();
}

void PlayerTools::followBrush() {
    // A tool taken up may hand the brush back at once (a paste with nothing to paste).
    for (int settled = 0; settled < 3; ++settled) {
        // Three rounds at most, so tools that keep handing the brush on cannot hold up the frame;
        // what is still unsettled waits for the next call.
        const int code = painter->brush();
        if (code == held_) return;
        if (BuilderTool* t = toolFor(held_)) t->putDown(*this);
        // A pick is not remembered: after line, then pick, the brush to go back to is still line.
        if (held_ != 0 && held_ != brush::pick) lastBrush_ = held_;
        // Set before takeUp, because backToLastBrush reads held_ and may be called by a tool that
        // gives the brush back while being taken up.
        held_ = code;
        if (pointer) pointer->reset();
        if (BuilderTool* t = toolFor(code)) t->takeUp(*this);
    }
}

void PlayerTools::usePointer() {
    if (!pointer) return;
    const ToolPointerFrame f = pointer->read();
    if (f.pressed && f.alt) {
        // The desktop's pick: whatever is in hand, the press takes the tile and paints nothing.
        pickAt(f.cell);
        pointer->reset();
        return;
    }
    BuilderTool* tool = toolFor(held_);
    if (!tool) return;
    // Press, drag, release, in this order, so a tool gets a click in the right sequence even when
    // one frame reports all three.
    if (f.pressed) tool->press(*this, f.cell);
    if (f.moved) tool->drag(*this, f.cell);
    if (f.released) tool->release(*this, f.cell);
}

void PlayerTools::keys() {
    engine::Input& in = input();
    using engine::Key;
    // A key already used elsewhere does not count, and take marks its key as used before running
    // the handler, so one press has one effect.
    auto fresh = [&](Key k) { return in.keyPressed(k) && !in.keyUsed(k); };
    const bool ctrl = in.keyHeld(Key::Control);
    // With Control held only C, X and V count; without it R, F and Return count, and only while a
    // paste is showing. shortcutsApply is not asked until one of them is freshly pressed.
    const bool any = ctrl ? fresh(Key::C) || fresh(Key::X) || fresh(Key::V)
                          : paste_.showing() && (fresh(Key::R) || fresh(Key::F) || fresh(Key::Return));
    if (!any || (shortcutsApply && !shortcutsApply())) return;
    auto take = [&](Key k, void (PlayerTools::*handler)()) {
        if (!fresh(k)) return false;
        in.useKey(k);
        (this->*handler)();
        return true;
    };
    if (ctrl) {
        // The chain stops at the first key taken: C and X pressed in the same frame copy, and do
        // not cut.
        take(Key::C, &PlayerTools::CopyButton) || take(Key::X, &PlayerTools::CutButton) ||
            take(Key::V, &PlayerTools::PasteButton);
        return;
    }
    take(Key::R, &PlayerTools::RotateButton) || take(Key::F, &PlayerTools::FlipButton) ||
        take(Key::Return, &PlayerTools::PlaceButton);
}

// Worked out afresh each frame from held_ and the tools' own state, so no action has to update the
// buttons itself.
void PlayerTools::refreshButtons() {
    const bool selected = held_ == brush::select && select_.selection();
    const bool pasting = held_ == brush::paste && paste_.showing();
    for (auto [button, usable] : {std::pair{copyButton, selected},
                                  {cutButton, selected},
                                  {rotateButton, pasting},
                                  {flipButton, pasting},
                                  {placeButton, pasting}})
        if (button) button->setInteractable(usable);
}

// --- the actions ---------------------------------------------------------------------------

void PlayerTools::CopyButton() { copySelection(false); }
void PlayerTools::CutButton() { copySelection(true); }

// Following the brush at once takes the paste up within this call and not at the next frame.
void PlayerTools::PasteButton() {
    if (chooseBrush) chooseBrush(brush::paste);
    followBrush();
}

void PlayerTools::RotateButton() {
    if (held_ == brush::paste) paste_.turn(*this, false);
}

void PlayerTools::FlipButton() {
    if (held_ == brush::paste) paste_.turn(*this, true);
}

void PlayerTools::PlaceButton() {
    if (held_ == brush::paste && paste_.showing()) placeArea(paste_.origin());
}

// Select, then paste, then back gives select, since followBrush stored it when the paste was taken
// up. This only asks for the brush; held_ changes at the next followBrush.
void PlayerTools::backToLastBrush() {
    int code = lastBrush_;
    // Handing back the paste while it is in hand would hand back nothing.
    if (code == brush::paste && (clipboard().empty() || held_ == brush::paste)) code = brush::oneCell;
    if (chooseBrush) chooseBrush(code);
}

// Puts a showing paste away after an undo or redo. The clipboard's content is not changed here,
// which is why the message can offer the area again.
void PlayerTools::historyMoved(bool undone) {
    if (held_ != brush::paste || !paste_.showing()) return;
    backToLastBrush();
    followBrush();
    say(std::string(undone ? "Undone" : "Redone") + "; Paste brings the area back");
}

void PlayerTools::copySelection(bool cut) {
    const std::optional<engine::CellRect>& selection = select_.selection();
    if (held_ != brush::select || !selection) {
        say(std::string("Nothing selected to ") + (cut ? "cut" : "copy") + ": choose Select and drag over the map");
        return;
    }
    // Only cells within reach are taken: a selection from x -3 to 4 against a reach that starts at
    // 0 leaves the five columns 0 to 4.
    const engine::CellRect part = clippedTo(*selection, reach());
    if (part.empty()) {
        say("The selection holds no cell of the world: nothing copied");
        return;
    }
    // Must come before the cut clears these cells, or the clipboard would take up an empty area.
    clipboard().copyFrom(layers, part);
    const std::string size = sizeText(clipboard().width(), clipboard().height());
    if (cut) {
        asOneStep(
            [&] {
                // Clears each layer directly, past the painter's rules, so a cut empties the cells
                // whatever group is chosen in the palette.
                for (engine::CellLayer* l : layers)
                    if (l) l->fill(part, nullptr);
            },
            part);
        runtime().audio.play(sound::names::paintErase);
    }
    say((cut ? "Cut " : "Copied ") + size + " cells");
}

// The whole shape is one step, so a single undo takes it back. An `area` passed here has to cover
// the cells written, as the history is told of that area only.
void PlayerTools::placeChosenTile(const std::vector<engine::CellCoord>& cells, std::optional<engine::CellRect> area) {
    if (!painter || cells.empty()) return;
    asOneStep(
        [&] {
            for (const engine::CellCoord& c : cells) painter->place(c);
        },
        area);
    runtime().audio.play(shapeSound(painter->look()));
}

void PlayerTools::pickAt(engine::CellCoord cell) {
    const engine::TileAsset* top = nullptr;
    // Goes from the highest layer number down and stops at the first tile, so a cell filled on
    // several layers gives its topmost one.
    for (int l = tileLayerCount - 1; l >= 0 && !top; --l)
        if (layers[l]) top = layers[l]->get(cell);
    if (!top) {
        say("Nothing to pick here");
        return;
    }
    // Rule tiles and animated tiles are picked as the palette tile they were painted from.
    const LevelTile* carrier = tileAssets().saveCarrier(top);
    // No carrier, no lookup and no matching choice all end in the same message, before the chosen
    // slot is touched.
    const TileInfoAsset* choice = carrier && choiceOfCode ? choiceOfCode(carrier->Type) : nullptr;
    if (!choice) {
        say(top->name + " is not in the palette: nothing picked");
        return;
    }
    if (putInChosenSlot) putInChosenSlot(*choice);
    say("Picked " + tileChoiceDisplayName(*choice));
}

// Everything that can refuse is settled before the first write: the clipped area, then a free cell
// for each avatar the area would enclose. A refusal leaves both map and avatars as they were.
void PlayerTools::placeArea(engine::CellCoord origin) {
    const TileClipboard& clip = clipboard();
    if (clip.empty()) return;
    const engine::CellRect within = reach();
    // Corners are inclusive, hence the - 1: a width of 3 at x 10 covers 10 to 12.
    const engine::CellRect area{origin, {origin.x + clip.width() - 1, origin.y + clip.height() - 1, 0}};
    const engine::CellRect part = clippedTo(area, within);
    if (part.empty()) {
        say("The area lies past the edge of the world: nothing placed");
        return;
    }
    // Whether a cell stops an avatar once the area is down.
    engine::CellLayer* collider = layers[static_cast<int>(TileLayer::collider)];
    // Cells inside the part are read from the clipboard, the rest from the map. The offset counts
    // from the unclipped origin: with origin x 10, cell 12 is column 2 even if clipping removed
    // columns 0 and 1.
    auto blockedAfter = [&](engine::CellCoord c) {
        const engine::TileAsset* t =
            contains(part, c) ? clip.at(static_cast<int>(TileLayer::collider), c.x - origin.x, c.y - origin.y)
                              : (collider ? collider->get(c) : nullptr);
        return t && t->blocks;
    };
    struct Move {
        engine::Body* body;
        engine::CellCoord to;
    };
    std::vector<Move> moves;
    for (engine::Body* body : avatars) {
        if (!body) continue;
        const engine::Vec2 at = body->position();
        const engine::CellCoord cell = engine::Grid::worldToCell({at.x, at.y, 0});
        // An avatar outside the part, or on a cell that will not block it, stays where it is.
        if (!contains(part, cell) || !blockedAfter(cell)) continue;
        const std::optional<engine::CellCoord> free = nearestFreeCell(cell, within, blockedAfter);
        if (!free) {
            say("Cannot place here: the avatar would be shut inside a wall with no free cell left");
            return;
        }
        moves.push_back({body, *free});
    }
    asOneStep([&] { clip.writeTo(layers, origin, within); }, part);
    // A whole area laid at once, as the fill lays one.
    runtime().audio.play(sound::names::paintFill);
    // Avatars move only after the area is written. Their z is kept, and their velocity is cleared
    // so that earlier motion does not carry them on from the new cell.
    for (const Move& m : moves) {
        const engine::Vec3 centre = engine::Grid::cellCenter(m.to);
        m.body->object().setPosition({centre.x, centre.y, m.body->object().position().z});
        m.body->setVelocity({0, 0});
    }
    // Names the size actually laid, after clipping; from 0 to 4 is 4 - 0 + 1 = 5 cells.
    std::string line = "Placed " + sizeText(part.max.x - part.min.x + 1, part.max.y - part.min.y + 1) + " cells";
    if (!moves.empty())
        line += moves.size() == 1 ? "; the avatar stepped out of the wall" : "; the avatars stepped out of the walls";
    say(line);
}

}  // namespace game
