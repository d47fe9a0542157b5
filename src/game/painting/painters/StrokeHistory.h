// The undo history of one painter (of one player, in the shared-screen scene). Each stroke,
// from the press to the release, is one step: for every cell it changed on any of the level's
// layers, what the cell held before and after, so a stroke that joined walls or cleared the
// water under a cliff face comes back whole. Undo puts back what a stroke found, redo what it
// left, each only on cells that still hold what the step left there: a change the history did
// not make (a tap on a door, a load, the other player's brush) is never overwritten.
//
// Memory grows with the cells strokes changed, not with the world: at most `strokeLimit` steps
// are kept, and past `changeLimit` cell changes the oldest steps go, but never the newest
// `strokesAlwaysKept` (two hundred whole-world fills would take about 260 MB). The history
// lives and dies with its scene.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tiles/CellLayer.h"

namespace engine::ui {
class Button;
}

namespace game {

class StrokeHistory : public engine::Component {
public:
    static constexpr int strokeLimit = 256;
    static constexpr int strokesAlwaysKept = 200;
    // Cell changes (16 bytes each) past which the oldest steps beyond `strokesAlwaysKept` go.
    std::size_t changeLimit = std::size_t{8} << 20;
    static constexpr int maxLayers = 8;

    // The layers strokes change (the level's six); set by the scene before the first stroke.
    std::vector<engine::CellLayer*> layers;
    // Shown as not interactable while there is nothing to undo or redo. May be left unset.
    engine::ui::Button* undoButton = nullptr;
    engine::ui::Button* redoButton = nullptr;
    // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, while the history's object is active (in
    // draw mode) and no text field took the key.
    bool keyboardShortcuts = true;
    // When set, the shortcuts act only while it says so: on the shared screen, for the player
    // in draw mode whose half the mouse pointer is over.
    std::function<bool()> shortcutsApply;

    StrokeHistory();
    ~StrokeHistory() override;

    void update() override;
    void onDestroy() override;

    // A stroke begins at a press; whatever it changes until endStroke is one step.
    void beginStroke();
    void endStroke();

    // While a Recording lives, every change of the layers goes into the open stroke (one is
    // opened if none is). Painters record around their placements only, so that nothing else
    // that writes the layers between two frames of a stroke is taken for part of it.
    class Recording {
    public:
        explicit Recording(StrokeHistory* history);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        StrokeHistory* history_;
    };

    void UndoButton();
    void RedoButton();
    // Drops every step, the open stroke's too.
    void forget();

    int undoSteps() const { return static_cast<int>(undo_.size()); }
    int redoSteps() const { return static_cast<int>(redo_.size()); }
    // Cell changes held by all steps.
    std::size_t changesKept() const { return kept_; }

private:
    struct Change {
        std::int32_t x, y;
        std::uint16_t before, after;  // indices into assets_, 0 for none
        std::uint8_t layer;
    };
    using Stroke = std::vector<Change>;

    // Hands one layer's changes to the history with the layer's index.
    class Tap : public engine::CellLayer::ChangeWatcher {
    public:
        StrokeHistory* history = nullptr;
        std::uint8_t index = 0;
        void cellChanged(engine::CellLayer&, engine::CellCoord cell, const engine::TileAsset* before,
                         const engine::TileAsset* after) override;
    };

    void attach();
    void detach();
    void note(std::uint8_t layer, engine::CellCoord cell, const engine::TileAsset* before,
              const engine::TileAsset* after);
    std::uint16_t indexOf(const engine::TileAsset* asset);
    // Marks the cell as changed in the open stroke; true when it was already.
    bool touch(std::uint8_t layer, engine::CellCoord cell);
    void compact(Stroke& stroke) const;
    void trim();
    // Applies a step (undo: its befores, redo: its afters) where the cells hold the other side.
    void apply(const Stroke& stroke, bool undo);
    // Ends the open stroke, then moves the newest step of `from` to `to`, applying it.
    void step(std::deque<Stroke>& from, std::deque<Stroke>& to, bool undo);
    void refreshButtons();
    void keys();

    std::array<Tap, maxLayers> taps_;
    int recording_ = 0;
    bool open_ = false;
    bool repeats_ = false;  // a cell of the open stroke changed twice, or lay beyond the marks
    Stroke current_;
    std::deque<Stroke> undo_, redo_;
    std::size_t kept_ = 0;
    // Every asset a step names; the few a level uses are looked up through a small cache.
    std::vector<const engine::TileAsset*> assets_{nullptr};
    std::array<const engine::TileAsset*, 16> cacheAsset_{};
    std::array<std::uint16_t, 16> cacheIndex_{};
    // One bit a cell and layer of the square around the world, so a stroke that changes each
    // cell once (a fill) needs no sorting when it is kept.
    std::vector<std::uint64_t> marks_;
};

}  // namespace game
