// The cell changes of one undo step, kept as runs along rows: neighbouring cells of a row of one
// layer that went from the same tile to the same tile are one run of 8 bytes, so a fill, a
// cleared area or a pasted block costs a run a row and layer, and a single change 8 bytes.
//
// Tiles are kept as small indices into the history's own list of tiles (0: none). While a
// stroke is recorded its runs come in the order of its writes; settle() puts them in order of
// layer, row and column (merging cells written more than once) so that a cell's run is found by
// a binary search, which undo needs to find what newer steps did to the same cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class StepRuns {
public:
    // A run unpacked: `count` cells of row `y` of `layer` from column `x` on.
    struct Run {
        int layer, y, x, count;
        std::uint16_t before, after;
        int lastX() const { return x + count - 1; }
    };

    static constexpr int maxLayers = 8;
    // Columns and rows from -reach to reach - 1 (far beyond where painters may write).
    static constexpr int reach = 8192;
    // Tile indices from 0 to maxTiles - 1.
    static constexpr int maxTiles = 2048;
    static constexpr int maxRunCells = 2048;

    static bool holds(int layer, int x, int y) {
        return static_cast<unsigned>(layer) < maxLayers && static_cast<unsigned>(x + reach) < 2u * reach &&
               static_cast<unsigned>(y + reach) < 2u * reach;
    }

    // One cell change, in the order the stroke made them; it continues the layer's last run
    // when it is the next cell of that run's row and went alike.
    void add(int layer, int x, int y, std::uint16_t before, std::uint16_t after);
    // A run of changes at once (`count` cells from x), in the same way.
    void addRun(int layer, int x, int y, int count, std::uint16_t before, std::uint16_t after);

    // Puts the runs in order (layer, row, column). With `repeats` (some cell was written more
    // than once), each cell keeps what it held first and what it held last, and a cell that
    // ends as it began is left out. Runs added later need another settle().
    void settle(bool repeats);
    bool settled() const { return settled_; }

    std::size_t runCount() const { return packed_.size(); }
    Run run(std::size_t i) const { return unpack(packed_[i]); }
    bool empty() const { return packed_.empty(); }
    // Cells changed, each run counting its cells.
    std::size_t cells() const;
    // Memory held.
    std::size_t bytes() const { return packed_.capacity() * sizeof(std::uint64_t); }
    void shrink() { packed_.shrink_to_fit(); }

    // Settled runs only: the index of the first run of (layer, y) that ends at or after
    // column x (it may begin after x), or runCount() when there is none.
    std::size_t firstReaching(int layer, int y, int x) const;

    // Settled runs only: gives cells x0..x1 of the run at `index` the `before` tile; they must
    // lie inside that run. Edits are gathered and made by commitEdits, which splits runs
    // where needed (earlier indices stay valid until then).
    void editBefore(std::size_t index, int x0, int x1, std::uint16_t before);
    void commitEdits();

    // The smallest box of rows and columns and the layers the runs touch.
    struct Box {
        int x0 = 1 << 30, x1 = -(1 << 30), y0 = 1 << 30, y1 = -(1 << 30);
        unsigned layers = 0;
        bool meets(const Box& o) const {
            return (layers & o.layers) && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
        }
        bool meetsRow(int layer, int y, int a, int b) const {
            return (layers >> layer & 1u) && y0 <= y && y <= y1 && x0 <= b && a <= x1;
        }
    };
    const Box& box() const { return box_; }

private:
    // Bits from the top: layer (3), row + reach (14), column + reach (14), cells - 1 (11),
    // before (11), after (11). Comparing packed values orders by layer, row, column.
    static std::uint64_t pack(const Run& r);
    static Run unpack(std::uint64_t p);
    static std::uint64_t keyOf(int layer, int y, int x) {
        return (std::uint64_t(layer) << 28) | (std::uint64_t(y + reach) << 14) | std::uint64_t(x + reach);
    }
    static std::uint64_t keyOf(std::uint64_t packed) { return packed >> 33; }

    struct Edit {
        std::size_t index;
        int x0, x1;
        std::uint16_t before;
    };

    std::vector<std::uint64_t> packed_;
    std::vector<Edit> edits_;
    // Each layer's last run while recording, -1 for none.
    int last_[maxLayers] = {-1, -1, -1, -1, -1, -1, -1, -1};
    bool settled_ = true;
    Box box_;
};

}  // namespace game
