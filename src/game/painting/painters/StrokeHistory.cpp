/*
 * Records changes to the tile layers as undo steps and takes them back or makes them again, even
 * when several histories paint the same cells. While a recording is alive, taps on the layers pass
 * changes to note(), which adds them to the open stroke; endStroke() settles that stroke and puts
 * it on the undo list. Undo and redo go through move() and apply(), which write the cells and
 * correct what later steps remember. Histories in one group share a list of tiles and a counter
 * that orders their steps.
 */
#include "game/painting/painters/StrokeHistory.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "sound/GameSounds.h"

namespace game {

namespace {

// The marks cover cells -128..127 on both axes, a margin around the world.
constexpr int markSide = 256;
constexpr int markOrigin = markSide / 2;
constexpr std::size_t marksPerLayer = std::size_t{markSide} * markSide;
constexpr std::size_t noMark = static_cast<std::size_t>(-1);

// The mark of a cell of a layer; noMark beyond the marks.
std::size_t markOf(int layer, std::int32_t x, std::int32_t y) {
    // Adding 128 and going unsigned lets one comparison catch both ends: -128 becomes 0 and 127
    // becomes 255, while -129 wraps to a huge number and is refused.
    const unsigned mx = static_cast<unsigned>(x + markOrigin), my = static_cast<unsigned>(y + markOrigin);
    if (mx >= markSide || my >= markSide) return noMark;
    return static_cast<std::size_t>(layer) * marksPerLayer + my * markSide + mx;
}

bool inside(const engine::CellRect& r, int x, int y) {
    return x >= r.min.x && x <= r.max.x && y >= r.min.y && y <= r.max.y;
}

}  // namespace

StrokeHistory::StrokeHistory() : shared_(std::make_shared<Shared>()) {
    shared_->members.push_back(this);
    for (int i = 0; i < maxLayers; ++i) {
        taps_[i].history = this;
        taps_[i].index = static_cast<std::uint8_t>(i);
    }
}

// The taps live in this object, so they must come off the layers before it goes, and the group
// must drop it because apply() and note() walk all members.
StrokeHistory::~StrokeHistory() {
    detach();
    std::erase(shared_->members, this);
}

void StrokeHistory::onDestroy() {
    detach();
    recording_ = 0;
}

void StrokeHistory::shareOrderWith(StrokeHistory& other) {
    if (other.shared_ == shared_) return;
    auto holdsSteps = [](const Shared& group) {
        return std::any_of(group.members.begin(), group.members.end(), [](const StrokeHistory* m) {
            return !m->undo_.empty() || !m->redo_.empty() || !m->current_.runs.empty();
        });
    };
    // Steps name tiles by their place in their group's list and come in their group's order,
    // so two groups that both hold steps cannot be joined; a group that holds none (a player
    // who has just joined the game) joins the other without loss.
    std::shared_ptr<Shared> kept = shared_, joining = other.shared_;
    // After this swap the joining group holds steps only if both do, the one case in which
    // everything is forgotten.
    if (holdsSteps(*joining) && !holdsSteps(*kept)) std::swap(kept, joining);
    if (holdsSteps(*joining)) {
        for (const auto& group : {kept, joining})
            for (StrokeHistory* m : group->members) m->forget();
        kept->assets.assign(1, nullptr);
    }
    // The caches hold places in the old lists, which may mean other tiles in the kept one.
    for (const auto& group : {kept, joining})
        for (StrokeHistory* m : group->members) m->cacheAsset_.fill(nullptr);
    for (StrokeHistory* m : joining->members) {
        m->shared_ = kept;
        kept->members.push_back(m);
    }
}

// --- recording -------------------------------------------------------------------------

void StrokeHistory::startRecording() {
    // Recordings nest, and only the outermost attaches the taps. Its end leaves the stroke open,
    // so several recordings can fill one step until endStroke().
    if (recording_++ == 0) {
        if (!open_) beginStroke();
        attach();
    }
}

void StrokeHistory::stopRecording() {
    if (--recording_ == 0) detach();
}

StrokeHistory::Recording::Recording(StrokeHistory* history) : history_(history) {
    if (history_) history_->startRecording();
}

StrokeHistory::Recording::~Recording() {
    if (history_) history_->stopRecording();
}

// Copies the area's tiles layer by layer, and the destructor notes just the cells that differ, so
// a cell written many times costs one change at most. Both loops must run in the same order
// (layer, row, column), since the copy is a flat list.
StrokeHistory::AreaRecording::AreaRecording(StrokeHistory* history, engine::CellRect area)
    : history_(history), area_(area) {
    if (!history_) return;
    history_->startRecording();
    // One area at a time; an area inside another is recorded cell by cell.
    area_.min.x = std::max(area_.min.x, -StepRuns::reach), area_.max.x = std::min(area_.max.x, StepRuns::reach - 1);
    area_.min.y = std::max(area_.min.y, -StepRuns::reach), area_.max.y = std::min(area_.max.y, StepRuns::reach - 1);
    if (history_->area_ || area_.empty()) {
        area_ = {{0, 0, 0}, {-1, -1, 0}};
        return;
    }
    const int n = std::min(static_cast<int>(history_->layers.size()), maxLayers);
    before_.reserve(static_cast<std::size_t>(n) * (area_.max.x - area_.min.x + 1) * (area_.max.y - area_.min.y + 1));
    for (int i = 0; i < n; ++i)
        for (int y = area_.min.y; y <= area_.max.y; ++y)
            for (int x = area_.min.x; x <= area_.max.x; ++x)
                before_.push_back(history_->layers[i] ? history_->layers[i]->get({x, y, 0}) : nullptr);
    // From here on the history points into this object, which has to stay in place until its
    // destructor clears the pointer.
    history_->area_ = &area_;
}

StrokeHistory::AreaRecording::~AreaRecording() {
    if (!history_) return;
    if (history_->area_ == &area_) {
        history_->area_ = nullptr;
        StrokeHistory& h = *history_;
        const int n = std::min(static_cast<int>(h.layers.size()), maxLayers);
        std::size_t at = 0;
        for (int i = 0; i < n; ++i)
            for (int y = area_.min.y; y <= area_.max.y; ++y)
                for (int x = area_.min.x; x <= area_.max.x; ++x, ++at) {
                    const engine::TileAsset* now = h.layers[i] ? h.layers[i]->get({x, y, 0}) : nullptr;
                    if (now != before_[at]) h.note(static_cast<std::uint8_t>(i), {x, y, 0}, before_[at], now);
                }
    }
    history_->stopRecording();
}

void StrokeHistory::attach() {
    const int n = std::min(static_cast<int>(layers.size()), maxLayers);
    for (int i = 0; i < n; ++i)
        if (layers[i]) layers[i]->setWatcher(&taps_[i]);
}

void StrokeHistory::detach() {
    const int n = std::min(static_cast<int>(layers.size()), maxLayers);
    // Another history may have put its own tap on the layer since, and that one stays.
    for (int i = 0; i < n; ++i)
        if (layers[i] && layers[i]->watcher() == &taps_[i]) layers[i]->setWatcher(nullptr);
}

void StrokeHistory::Tap::cellChanged(engine::CellLayer&, engine::CellCoord cell, const engine::TileAsset* before,
                                     const engine::TileAsset* after) {
    if (history->area_ && inside(*history->area_, cell.x, cell.y)) return;  // compared when the area ends
    history->note(index, cell, before, after);
}

// Finds a tile's place in the group's list, appending it if new. A small cache by address spares
// most linear searches; two tiles that share a slot just displace each other. Places must not
// change while steps refer to them, and 0 means no tile.
std::uint16_t StrokeHistory::indexOf(const engine::TileAsset* asset) {
    if (!asset) return 0;
    const std::size_t slot = (reinterpret_cast<std::uintptr_t>(asset) >> 4) % cacheAsset_.size();
    if (cacheAsset_[slot] == asset) return cacheIndex_[slot];
    std::vector<const engine::TileAsset*>& assets = shared_->assets;
    auto it = std::find(assets.begin(), assets.end(), asset);
    if (it == assets.end()) it = assets.insert(assets.end(), asset);
    cacheAsset_[slot] = asset;
    cacheIndex_[slot] = static_cast<std::uint16_t>(it - assets.begin());
    return cacheIndex_[slot];
}

// Marks the cell and tells whether this stroke had written it before. A wrong yes only sends
// settle() the longer way, whereas a wrong no would leave the cell in two runs.
bool StrokeHistory::touch(int layer, int x, int y) {
    const std::size_t bit = markOf(layer, x, y);
    if (bit == noMark) return true;  // beyond the marks: assume the worst
    if (marks_.empty()) marks_.assign(maxLayers * marksPerLayer / 64, 0);
    std::uint64_t& word = marks_[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    const bool seen = word & mask;
    word |= mask;
    return seen;
}

void StrokeHistory::clearMarks() {
    if (marks_.empty()) return;
    const StepRuns& runs = current_.runs;
    // Long strokes wipe all marks, shorter ones just the words their cells lie in. Zeroing a whole
    // word is fine, since no mark outlives the stroke.
    if (runs.cells() > 4096) {
        std::fill(marks_.begin(), marks_.end(), 0);
        return;
    }
    for (std::size_t i = 0; i < runs.runCount(); ++i) {
        const StepRuns::Run r = runs.run(i);
        for (int x = r.x; x <= r.lastX(); ++x)
            if (const std::size_t bit = markOf(r.layer, x, r.y); bit != noMark) marks_[bit / 64] = 0;
    }
}

void StrokeHistory::note(std::uint8_t layer, engine::CellCoord cell, const engine::TileAsset* before,
                         const engine::TileAsset* after) {
    // Painters never reach that far; nothing there is the history's to keep.
    if (!StepRuns::holds(layer, cell.x, cell.y)) return;
    // One change can bring two new tiles. With 2046 in the list both still fit, as 2046 and 2047;
    // with 2047 the history restarts, even if both tiles are known.
    if (shared_->assets.size() + 2 > static_cast<std::size_t>(StepRuns::maxTiles)) {
        // More kinds of tile than a level has: start over rather than mix them up.
        engine::Log::warning("undo history: too many kinds of tile, the history starts again");
        for (StrokeHistory* m : shared_->members) {
            m->forget();
            m->cacheAsset_.fill(nullptr);
        }
        shared_->assets.assign(1, nullptr);
        // forget() has closed the stroke, and the change in hand needs an open one.
        open_ = true;
    }
    repeats_ |= touch(layer, cell.x, cell.y);
    current_.runs.add(layer, cell.x, cell.y, indexOf(before), indexOf(after));
}

void StrokeHistory::beginStroke() {
    if (open_) endStroke();
    open_ = true;
}

// apply() also calls this on a stroke another player is still drawing. The marks stay, so writing
// one of its cells again sets repeats_ anew and the next settle merges the two changes.
StrokeHistory::Step& StrokeHistory::settledOpenStroke() {
    if (!current_.runs.settled()) {
        current_.runs.settle(repeats_);
        repeats_ = false;
    }
    return current_;
}

void StrokeHistory::endStroke() {
    if (!open_) return;
    open_ = false;
    // Marks go first, while the runs still list the cells: settling can drop those that ended as
    // they began.
    clearMarks();
    settledOpenStroke();
    if (current_.runs.empty()) {  // a press that changed nothing is no step
        current_ = {};
        return;
    }
    current_.runs.shrink();
    current_.order = shared_->nextOrder++;
    current_.inForce = true;
    redo_.clear();
    undo_.push_back(std::move(current_));
    current_ = {};
    trim();
}

std::size_t StrokeHistory::changesKept() const {
    std::size_t n = 0;
    for (const auto* steps : {&undo_, &redo_})
        for (const Step& s : *steps) n += s.runs.cells();
    return n;
}

std::size_t StrokeHistory::bytesKept() const {
    std::size_t bytes = 0;
    for (const auto* steps : {&undo_, &redo_})
        for (const Step& s : *steps) bytes += s.bytes();
    return bytes;
}

void StrokeHistory::trim() {
    std::size_t bytes = bytesKept();
    // Drops the oldest steps. The count limit is firm, while the byte limit acts only beyond the
    // strokes that are kept whatever their size.
    while (undo_.size() > static_cast<std::size_t>(strokeLimit) ||
           (undo_.size() > static_cast<std::size_t>(strokesAlwaysKept) && bytes > byteLimit)) {
        bytes -= undo_.front().bytes();
        undo_.pop_front();
    }
}

// --- undo and redo ---------------------------------------------------------------------

void StrokeHistory::apply(Step& step, bool undo) {
    // Every later step of the histories that share the order, oldest first: kept steps in
    // force or not, and the strokes other players are making now (the newest of all).
    struct Later {
        Step* step;
        std::uint64_t order;
    };
    // Players who share cells undo out of order. Say one step took a cell from 0 to 3 and another
    // player's later step from 3 to 5: undoing the first leaves 5 on the layer and turns the later
    // step into 0 to 5, so that undoing it afterwards gives 0 and not 3.
    std::vector<Later> later;
    const StepRuns::Box& box = step.runs.box();
    for (StrokeHistory* m : shared_->members) {
        for (auto* steps : {&m->undo_, &m->redo_})
            for (Step& s : *steps)
                if (s.order > step.order && s.runs.box().meets(box)) later.push_back({&s, s.order});
        // Open strokes are settled because firstReaching() needs sorted runs. This history has
        // none here, as move() ends its stroke first.
        if (m != this && m->open_ && !m->current_.runs.empty() && m->current_.runs.box().meets(box))
            later.push_back({&m->settledOpenStroke(), std::numeric_limits<std::uint64_t>::max()});
    }
    std::sort(later.begin(), later.end(), [](const Later& a, const Later& b) { return a.order < b.order; });

    // The cells where the step is the last word (no later step in force wrote them), and what
    // they go from and to.
    struct Top {
        int layer, y, x0, x1;
        std::uint16_t from, to;
    };
    std::vector<Top> tops;
    struct Piece {
        int x0, x1;
    };
    std::vector<Piece> pending, next;
    const StepRuns& runs = step.runs;
    for (std::size_t i = 0; i < runs.runCount(); ++i) {
        const StepRuns::Run r = runs.run(i);
        const std::uint16_t from = undo ? r.after : r.before, to = undo ? r.before : r.after;
        // Pending holds the columns not yet covered by a later step in force, in rising order, so
        // its front and back give the span.
        pending.assign(1, {r.x, r.lastX()});
        for (const Later& l : later) {
            if (pending.empty()) break;
            StepRuns& theirs = l.step->runs;
            if (!theirs.box().meetsRow(r.layer, r.y, pending.front().x0, pending.back().x1)) continue;
            next.clear();
            for (const Piece& p : pending) {
                int cursor = p.x0;
                for (std::size_t k = theirs.firstReaching(r.layer, r.y, p.x0); k < theirs.runCount(); ++k) {
                    const StepRuns::Run c = theirs.run(k);
                    if (c.layer != r.layer || c.y != r.y || c.x > p.x1) break;
                    const int a = std::max(c.x, p.x0), b = std::min(c.lastX(), p.x1);
                    // It found what this step left (undo) or found (redo): from now on it
                    // finds what this step found (undo) or left (redo).
                    if (c.before == from) theirs.editBefore(k, a, b, to);
                    // A step in force hides its columns from still later steps, which found its
                    // tile instead: a piece 2..9 met by a run 4..5 goes on as 2..3 and 6..9. A
                    // step that is undone hides nothing, so the next one is compared too.
                    if (l.step->inForce) {
                        if (a > cursor) next.push_back({cursor, a - 1});
                        cursor = b + 1;
                    }
                }
                if (cursor <= p.x1) next.push_back({cursor, p.x1});
            }
            pending.swap(next);
        }
        for (const Piece& p : pending) tops.push_back({r.layer, r.y, p.x0, p.x1, from, to});
    }
    // Splitting runs shifts their indices, so the edits wait until the whole step has been
    // compared.
    for (Later& l : later) l.step->runs.commitEdits();

    // A cell that holds neither side on some layer the step wrote there was changed by
    // something else: it is left alone on all of them.
    const std::vector<const engine::TileAsset*>& assets = shared_->assets;
    auto layerOf = [&](int i) { return i < static_cast<int>(layers.size()) ? layers[i] : nullptr; };
    auto key = [](int x, int y) { return (std::uint64_t(std::uint32_t(y)) << 32) | std::uint32_t(x); };
    std::unordered_set<std::uint64_t> untouchable;
    for (const Top& t : tops) {
        const engine::CellLayer* layer = layerOf(t.layer);
        if (!layer) continue;
        for (int x = t.x0; x <= t.x1; ++x)
            if (layer->get({x, t.y, 0}) != assets[t.from]) untouchable.insert(key(x, t.y));
    }
    // Writing waits for all the checks; otherwise a cell could change on one layer before a
    // mismatch on another is found.
    for (const Top& t : tops) {
        engine::CellLayer* layer = layerOf(t.layer);
        if (!layer) continue;
        for (int x = t.x0; x <= t.x1; ++x)
            if (untouchable.empty() || !untouchable.count(key(x, t.y))) layer->set({x, t.y, 0}, assets[t.to]);
    }
}

bool StrokeHistory::move(std::deque<Step>& from, std::deque<Step>& to, bool undo) {
    // Undo thus takes back even a stroke still being drawn. For redo, ending a stroke that changed
    // something clears redo_, so the test below finds nothing.
    endStroke();
    if (from.empty()) return false;
    Step s = std::move(from.back());
    from.pop_back();
    apply(s, undo);
    // Later calls of apply() read this to tell whether the step covers its cells. Its order number
    // stays, so it keeps its place among the others.
    s.inForce = !undo;
    to.push_back(std::move(s));
    refreshButtons();
    return true;
}

void StrokeHistory::UndoButton() {
    if (!move(undo_, redo_, true)) return;
    runtime().audio.play(sound::names::paintUndo);
    if (onUndoOrRedo) onUndoOrRedo(true);
}

void StrokeHistory::RedoButton() {
    if (!move(redo_, undo_, false)) return;
    runtime().audio.play(sound::names::paintRedo);
    if (onUndoOrRedo) onUndoOrRedo(false);
}

void StrokeHistory::forget() {
    // An open stroke is closed into the undo list first, so its changes and marks go with the
    // rest.
    endStroke();
    undo_.clear();
    redo_.clear();
    refreshButtons();
}

// --- every frame -----------------------------------------------------------------------

void StrokeHistory::refreshButtons() {
    // An open stroke counts as well, since move() would end it and then undo it.
    if (undoButton) undoButton->setInteractable(!undo_.empty() || (open_ && !current_.runs.empty()));
    if (redoButton) redoButton->setInteractable(!redo_.empty());
}

void StrokeHistory::keys() {
    engine::Input& in = input();
    using engine::Key;
    if (!in.keyHeld(Key::Control)) return;
    // A key a text field took while the player types is the field's.
    const bool z = in.keyDown(Key::Z) && !in.keyUsed(Key::Z), y = in.keyDown(Key::Y) && !in.keyUsed(Key::Y);
    if (!z && !y) return;
    // Asked only once a shortcut is pressed; with no callback set, the shortcuts apply.
    if (shortcutsApply && !shortcutsApply()) return;
    in.useKey(z ? Key::Z : Key::Y);
    if (y || in.keyHeld(Key::Shift))
        RedoButton();
    else
        UndoButton();
}

void StrokeHistory::update() {
    if (keyboardShortcuts) keys();
    refreshButtons();
}

}  // namespace game
