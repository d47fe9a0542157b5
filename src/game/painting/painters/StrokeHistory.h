// The undo history of one painter (of one player, in the shared-screen scene). Each stroke,
// from the press to the release, is one step: for every cell it changed on any of the level's
// layers, what the cell held before and after, so a stroke that joined walls or cleared the
// water under a cliff face comes back whole.
//
// Undo takes a step out of what was painted as if it had never been made, and redo puts it
// back where it was; on each cell and layer a step wrote:
// - when no later step still in force wrote the same cell and layer, the cell goes back to
//   what the step found (undo) or left (redo), if it still holds the other;
// - when a later one did, the cell stays as it is, and that later step now finds, when it in
//   turn is undone, what the undone step found (or, after a redo, what it left). So on the
//   shared screen, once player 2 undid their sand, player 1's undo of the water painted over
//   it gives back the grass, not player 2's sand.
// A change the histories did not make (a tap on a door, the writes of a load) is never
// overwritten: a cell that holds neither is left alone on every layer the step wrote there.
// Histories that write the same layers learn of each other's steps through shareOrderWith.
//
// Steps are kept as runs along rows (StepRuns): a whole-world fill costs a run a row and
// layer, a single change 8 bytes. At most `strokeLimit` steps are kept, and past `byteLimit`
// bytes the oldest steps go, but never the newest `strokesAlwaysKept`. The history lives and
// dies with its scene.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tiles/CellLayer.h"
#include "game/painting/painters/StepRuns.h"

namespace engine::ui {
class Button;
}

namespace game {

class StrokeHistory : public engine::Component {
public:
    static constexpr int strokeLimit = 256;
    static constexpr int strokesAlwaysKept = 200;
    // Bytes of kept steps past which the oldest steps beyond `strokesAlwaysKept` go.
    std::size_t byteLimit = std::size_t{32} << 20;
    static constexpr int maxLayers = StepRuns::maxLayers;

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
    // Told after an undo (true) or a redo (false) took a step out or put it back; unset: no one
    // is.
    std::function<void(bool undone)> onUndoOrRedo;

    StrokeHistory();
    ~StrokeHistory() override;

    void update() override;
    void onDestroy() override;

    // Steps of histories that share their order are undone and redone knowing of each other
    // (the two players of the shared screen, the host and the guests of a game played
    // together). Both must have the same layers, in one order. When only one side holds steps
    // they stay; when both do, both sides' steps are dropped.
    void shareOrderWith(StrokeHistory& other);

    // A stroke begins at a press; whatever it changes until endStroke is one step.
    void beginStroke();
    void endStroke();

    // While a Recording lives, every change of the layers goes into the open stroke (one is
    // opened if none is). Painters record around their placements only, so that nothing else
    // that writes the layers between two frames of a stroke is taken for part of it. Changes
    // made row by row (from the lowest x) join into runs by themselves.
    class Recording {
    public:
        explicit Recording(StrokeHistory* history);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        StrokeHistory* history_;
    };

    // A whole-area change (a fill, a cleared or drawn rectangle, a paste) recorded as one:
    // while it lives, cells inside `area` are written without being told to the history one
    // by one; when it ends, the area is compared with what it held when the recording began
    // and the differences go into the open stroke as runs. Changes outside the area are
    // recorded as a Recording records them.
    class AreaRecording {
    public:
        AreaRecording(StrokeHistory* history, engine::CellRect area);
        ~AreaRecording();
        AreaRecording(const AreaRecording&) = delete;
        AreaRecording& operator=(const AreaRecording&) = delete;

    private:
        StrokeHistory* history_;
        engine::CellRect area_;
        std::vector<const engine::TileAsset*> before_;  // layer by layer, row by row
    };

    void UndoButton();
    void RedoButton();
    // Drops every step, the open stroke's too.
    void forget();

    int undoSteps() const { return static_cast<int>(undo_.size()); }
    int redoSteps() const { return static_cast<int>(redo_.size()); }
    // Cell changes held by all steps (a run counts its cells).
    std::size_t changesKept() const;
    // Memory the steps hold.
    std::size_t bytesKept() const;

private:
    struct Step {
        StepRuns runs;
        std::uint64_t order = 0;  // when the step ended, in the order shared with others
        bool inForce = true;      // painted or redone, not undone
        std::size_t bytes() const { return sizeof(Step) + runs.bytes(); }
    };
    // The histories that share one order of steps, and the tiles their steps name.
    struct Shared {
        std::uint64_t nextOrder = 1;
        std::vector<StrokeHistory*> members;
        std::vector<const engine::TileAsset*> assets{nullptr};
    };

    // Hands one layer's changes to the history with the layer's index.
    class Tap final : public engine::CellLayer::ChangeWatcher {
    public:
        StrokeHistory* history = nullptr;
        std::uint8_t index = 0;
        void cellChanged(engine::CellLayer&, engine::CellCoord cell, const engine::TileAsset* before,
                         const engine::TileAsset* after) override;
    };

    void attach();
    void detach();
    void startRecording();
    void stopRecording();
    void note(std::uint8_t layer, engine::CellCoord cell, const engine::TileAsset* before,
              const engine::TileAsset* after);
    std::uint16_t indexOf(const engine::TileAsset* asset);
    // Marks the cell as changed in the open stroke; true when it was already.
    bool touch(int layer, int x, int y);
    void clearMarks();
    void trim();
    // The open stroke in order, so that other histories can look cells up in it.
    Step& settledOpenStroke();
    // Takes a step out (undo) or puts it back (redo), as the header says.
    void apply(Step& step, bool undo);
    // Ends the open stroke, then moves the newest step of `from` to `to`, applying it; false
    // when `from` has none.
    bool move(std::deque<Step>& from, std::deque<Step>& to, bool undo);
    void refreshButtons();
    void keys();

    std::array<Tap, maxLayers> taps_;
    int recording_ = 0;
    bool open_ = false;
    bool repeats_ = false;  // a cell of the open stroke changed twice, or lay beyond the marks
    Step current_;
    std::deque<Step> undo_, redo_;
    std::shared_ptr<Shared> shared_;
    // While an AreaRecording lives, the cells it compares afterwards.
    const engine::CellRect* area_ = nullptr;
    // The few tiles a level uses are looked up in the shared list through a small cache.
    std::array<const engine::TileAsset*, 16> cacheAsset_{};
    std::array<std::uint16_t, 16> cacheIndex_{};
    // One bit a cell and layer of the square around the world, so a stroke that changes each
    // cell once (a fill) needs no sorting when it is kept.
    std::vector<std::uint64_t> marks_;
};

}  // namespace game
