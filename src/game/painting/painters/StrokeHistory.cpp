#include "game/painting/painters/StrokeHistory.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace game {

namespace {

// The marks cover cells -128..127 on both axes, a margin around the world.
constexpr int markSide = 256;
constexpr int markOrigin = markSide / 2;
constexpr std::size_t marksPerLayer = std::size_t{markSide} * markSide;
constexpr std::size_t noMark = static_cast<std::size_t>(-1);

// The mark of a cell of a layer; noMark beyond the marks.
std::size_t markOf(std::uint8_t layer, std::int32_t x, std::int32_t y) {
    const unsigned mx = static_cast<unsigned>(x + markOrigin), my = static_cast<unsigned>(y + markOrigin);
    if (mx >= markSide || my >= markSide) return noMark;
    return layer * marksPerLayer + my * markSide + mx;
}

}  // namespace

StrokeHistory::StrokeHistory() {
    for (int i = 0; i < maxLayers; ++i) {
        taps_[i].history = this;
        taps_[i].index = static_cast<std::uint8_t>(i);
    }
}

StrokeHistory::~StrokeHistory() { detach(); }

void StrokeHistory::onDestroy() {
    detach();
    recording_ = 0;
}

// --- recording -------------------------------------------------------------------------

StrokeHistory::Recording::Recording(StrokeHistory* history) : history_(history) {
    if (!history_) return;
    if (history_->recording_++ == 0) {
        if (!history_->open_) history_->beginStroke();
        history_->attach();
    }
}

StrokeHistory::Recording::~Recording() {
    if (history_ && --history_->recording_ == 0) history_->detach();
}

void StrokeHistory::attach() {
    const int n = std::min(static_cast<int>(layers.size()), maxLayers);
    for (int i = 0; i < n; ++i)
        if (layers[i]) layers[i]->setWatcher(&taps_[i]);
}

void StrokeHistory::detach() {
    const int n = std::min(static_cast<int>(layers.size()), maxLayers);
    for (int i = 0; i < n; ++i)
        if (layers[i] && layers[i]->watcher() == &taps_[i]) layers[i]->setWatcher(nullptr);
}

void StrokeHistory::Tap::cellChanged(engine::CellLayer&, engine::CellCoord cell, const engine::TileAsset* before,
                                     const engine::TileAsset* after) {
    history->note(index, cell, before, after);
}

std::uint16_t StrokeHistory::indexOf(const engine::TileAsset* asset) {
    if (!asset) return 0;
    const std::size_t slot = (reinterpret_cast<std::uintptr_t>(asset) >> 4) % cacheAsset_.size();
    if (cacheAsset_[slot] == asset) return cacheIndex_[slot];
    auto it = std::find(assets_.begin(), assets_.end(), asset);
    if (it == assets_.end()) it = assets_.insert(assets_.end(), asset);
    cacheAsset_[slot] = asset;
    cacheIndex_[slot] = static_cast<std::uint16_t>(it - assets_.begin());
    return cacheIndex_[slot];
}

bool StrokeHistory::touch(std::uint8_t layer, engine::CellCoord cell) {
    const std::size_t bit = markOf(layer, cell.x, cell.y);
    if (bit == noMark) return true;  // beyond the marks: assume the worst
    if (marks_.empty()) marks_.assign(maxLayers * marksPerLayer / 64, 0);
    std::uint64_t& word = marks_[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    const bool seen = word & mask;
    word |= mask;
    return seen;
}

void StrokeHistory::note(std::uint8_t layer, engine::CellCoord cell, const engine::TileAsset* before,
                         const engine::TileAsset* after) {
    repeats_ |= touch(layer, cell);
    current_.push_back({cell.x, cell.y, indexOf(before), indexOf(after), layer});
}

void StrokeHistory::beginStroke() {
    if (open_) endStroke();
    open_ = true;
}

void StrokeHistory::compact(Stroke& stroke) const {
    // Cells written more than once keep what they held first and what they held last.
    std::stable_sort(stroke.begin(), stroke.end(), [](const Change& a, const Change& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    std::size_t out = 0;
    for (std::size_t i = 0; i < stroke.size();) {
        std::size_t j = i;
        while (j + 1 < stroke.size() && stroke[j + 1].layer == stroke[i].layer && stroke[j + 1].x == stroke[i].x &&
               stroke[j + 1].y == stroke[i].y)
            ++j;
        Change merged = stroke[i];
        merged.after = stroke[j].after;
        if (merged.before != merged.after) stroke[out++] = merged;
        i = j + 1;
    }
    stroke.resize(out);
}

void StrokeHistory::endStroke() {
    if (!open_) return;
    open_ = false;
    if (!marks_.empty())
        for (const Change& c : current_)
            if (const std::size_t bit = markOf(c.layer, c.x, c.y); bit != noMark) marks_[bit / 64] = 0;
    if (repeats_) compact(current_);
    repeats_ = false;
    if (current_.empty()) return;  // a press that changed nothing is no step
    current_.shrink_to_fit();
    for (const Stroke& s : redo_) kept_ -= s.size();
    redo_.clear();
    kept_ += current_.size();
    undo_.push_back(std::move(current_));
    current_ = {};
    trim();
}

void StrokeHistory::trim() {
    while (undo_.size() > static_cast<std::size_t>(strokeLimit) ||
           (undo_.size() > static_cast<std::size_t>(strokesAlwaysKept) && kept_ > changeLimit)) {
        kept_ -= undo_.front().size();
        undo_.pop_front();
    }
}

// --- undo and redo ---------------------------------------------------------------------

void StrokeHistory::apply(const Stroke& stroke, bool undo) {
    auto layerOf = [&](std::uint8_t i) { return i < layers.size() ? layers[i] : nullptr; };
    auto step = [&](const Change& c) {
        engine::CellLayer* layer = layerOf(c.layer);
        if (!layer) return;
        const engine::CellCoord cell{c.x, c.y, 0};
        const engine::TileAsset* expected = assets_[undo ? c.after : c.before];
        if (layer->get(cell) == expected) layer->set(cell, assets_[undo ? c.before : c.after]);
    };
    if (undo)
        std::for_each(stroke.rbegin(), stroke.rend(), step);
    else
        std::for_each(stroke.begin(), stroke.end(), step);
}

void StrokeHistory::step(std::deque<Stroke>& from, std::deque<Stroke>& to, bool undo) {
    endStroke();
    if (from.empty()) return;
    Stroke s = std::move(from.back());
    from.pop_back();
    apply(s, undo);
    to.push_back(std::move(s));
    refreshButtons();
}

void StrokeHistory::UndoButton() { step(undo_, redo_, true); }

void StrokeHistory::RedoButton() { step(redo_, undo_, false); }

void StrokeHistory::forget() {
    endStroke();
    undo_.clear();
    redo_.clear();
    kept_ = 0;
    refreshButtons();
}

// --- every frame -----------------------------------------------------------------------

void StrokeHistory::refreshButtons() {
    if (undoButton) undoButton->setInteractable(!undo_.empty() || (open_ && !current_.empty()));
    if (redoButton) redoButton->setInteractable(!redo_.empty());
}

void StrokeHistory::keys() {
    engine::Input& in = input();
    using engine::Key;
    if (!in.keyHeld(Key::Control)) return;
    // A key a text field took while the player types is the field's.
    const bool z = in.keyDown(Key::Z) && !in.keyUsed(Key::Z), y = in.keyDown(Key::Y) && !in.keyUsed(Key::Y);
    if (!z && !y) return;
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
