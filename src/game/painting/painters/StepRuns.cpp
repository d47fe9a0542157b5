/*
 * Packs runs of tile changes into 64-bit numbers in one vector, which is a log in write order
 * while recording and a sorted list after settle(). Recording goes through addRun(), which extends
 * a layer's last run or starts another. firstReaching() needs the sorted state, and so do
 * corrections, which editBefore() gathers and commitEdits() makes without disturbing the order.
 */
#include "game/painting/painters/StepRuns.h"

#include <algorithm>

namespace game {

// The fields are shifted together without masks, so a value out of range would spill into its
// neighbour: cells must pass holds() and tile indices stay below maxTiles. Storing the count less
// one lets 2048 cells fit in 11 bits, as 2047.
std::uint64_t StepRuns::pack(const Run& r) {
    return (std::uint64_t(r.layer) << 61) | (std::uint64_t(r.y + reach) << 47) | (std::uint64_t(r.x + reach) << 33) |
           (std::uint64_t(r.count - 1) << 22) | (std::uint64_t(r.before) << 11) | std::uint64_t(r.after);
}

StepRuns::Run StepRuns::unpack(std::uint64_t p) {
    Run r;
    r.layer = static_cast<int>(p >> 61);
    r.y = static_cast<int>((p >> 47) & 0x3FFF) - reach;
    r.x = static_cast<int>((p >> 33) & 0x3FFF) - reach;
    r.count = static_cast<int>((p >> 22) & 0x7FF) + 1;
    r.before = static_cast<std::uint16_t>((p >> 11) & 0x7FF);
    r.after = static_cast<std::uint16_t>(p & 0x7FF);
    return r;
}

void StepRuns::add(int layer, int x, int y, std::uint16_t before, std::uint16_t after) {
    addRun(layer, x, y, 1, before, after);
}

void StepRuns::addRun(int layer, int x, int y, int count, std::uint16_t before, std::uint16_t after) {
    // The box only grows. Settling may drop cells that ended as they began, so the box can rule a
    // step out but not prove a change.
    box_.x0 = std::min(box_.x0, x), box_.x1 = std::max(box_.x1, x + count - 1);
    box_.y0 = std::min(box_.y0, y), box_.y1 = std::max(box_.y1, y);
    box_.layers |= 1u << layer;
    settled_ = false;
    while (count > 0) {
        if (const int at = last_[layer]; at >= 0) {
            Run r = unpack(packed_[static_cast<std::size_t>(at)]);
            if (r.y == y && r.x + r.count == x && r.before == before && r.after == after && r.count < maxRunCells) {
                // A run is filled up before another starts: with 2046 cells in the last run and 5
                // to add, 2 go into it and the next round opens a run of 3.
                const int more = std::min(count, maxRunCells - r.count);
                r.count += more;
                packed_[static_cast<std::size_t>(at)] = pack(r);
                x += more, count -= more;
                continue;
            }
        }
        const int here = std::min(count, maxRunCells);
        last_[layer] = static_cast<int>(packed_.size());
        packed_.push_back(pack({layer, y, x, here, before, after}));
        x += here, count -= here;
    }
}

std::size_t StepRuns::cells() const {
    std::size_t n = 0;
    for (std::uint64_t p : packed_) n += static_cast<std::size_t>((p >> 22) & 0x7FF) + 1;
    return n;
}

void StepRuns::settle(bool repeats) {
    // Sorting moves the runs, so the remembered positions no longer hold; the next add starts a
    // new run.
    std::fill(std::begin(last_), std::end(last_), -1);
    settled_ = true;
    if (repeats) {
        // Cell by cell in the order they were written: within a layer, the runs come in the
        // order they were started and each was complete before the next one began.
        struct Cell {
            std::uint64_t key;
            std::uint16_t before, after;
        };
        std::vector<Cell> cells;
        cells.reserve(this->cells());
        for (std::uint64_t p : packed_) {
            const Run r = unpack(p);
            for (int i = 0; i < r.count; ++i) cells.push_back({keyOf(r.layer, r.y, r.x + i), r.before, r.after});
        }
        // The sort must be stable: a cell that went 0 to 3 and then 3 to 5 becomes 0 to 5 from its
        // first and last entries, and one that went 0 to 3 to 0 is dropped.
        std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.key < b.key; });
        packed_.clear();
        Run open{};
        bool haveOpen = false;
        for (std::size_t i = 0; i < cells.size();) {
            std::size_t j = i;
            while (j + 1 < cells.size() && cells[j + 1].key == cells[i].key) ++j;
            const std::uint16_t before = cells[i].before, after = cells[j].after;
            const std::uint64_t key = cells[i].key;
            i = j + 1;
            if (before == after) continue;
            const int layer = static_cast<int>(key >> 28), y = static_cast<int>((key >> 14) & 0x3FFF) - reach,
                      x = static_cast<int>(key & 0x3FFF) - reach;
            if (haveOpen && open.layer == layer && open.y == y && open.x + open.count == x && open.before == before &&
                open.after == after && open.count < maxRunCells) {
                ++open.count;
                continue;
            }
            if (haveOpen) packed_.push_back(pack(open));
            open = {layer, y, x, 1, before, after};
            haveOpen = true;
        }
        if (haveOpen) packed_.push_back(pack(open));
        return;
    }
    // Every cell once: the runs only need their order, and those that a row's order brings
    // together are joined.
    std::sort(packed_.begin(), packed_.end());
    // Joins in place, as out does not pass i. A row drawn from column 7 back to 5 arrives as three
    // runs and leaves as one.
    std::size_t out = 0;
    for (std::size_t i = 0; i < packed_.size(); ++i) {
        if (out > 0) {
            Run a = unpack(packed_[out - 1]);
            const Run b = unpack(packed_[i]);
            if (a.layer == b.layer && a.y == b.y && a.x + a.count == b.x && a.before == b.before &&
                a.after == b.after && a.count + b.count <= maxRunCells) {
                a.count += b.count;
                packed_[out - 1] = pack(a);
                continue;
            }
        }
        packed_[out++] = packed_[i];
    }
    packed_.resize(out);
}

// The search gives the first run starting at or after x, and only the run before it can still
// cover x, as settled runs do not overlap. With runs 2..6 and 10..12, x = 4 gives the first and x
// = 8 the second. The result may lie in a later row or layer, so callers check.
std::size_t StepRuns::firstReaching(int layer, int y, int x) const {
    const std::uint64_t key = keyOf(layer, y, x);
    auto it = std::partition_point(packed_.begin(), packed_.end(), [&](std::uint64_t p) { return keyOf(p) < key; });
    std::size_t i = static_cast<std::size_t>(it - packed_.begin());
    if (i > 0) {
        const Run r = unpack(packed_[i - 1]);
        if (r.layer == layer && r.y == y && r.lastX() >= x) return i - 1;
    }
    return i;
}

void StepRuns::editBefore(std::size_t index, int x0, int x1, std::uint16_t before) {
    edits_.push_back({index, x0, x1, before});
}

void StepRuns::commitEdits() {
    if (edits_.empty()) return;
    std::sort(edits_.begin(), edits_.end(),
              [](const Edit& a, const Edit& b) { return a.index != b.index ? a.index < b.index : a.x0 < b.x0; });
    std::vector<std::uint64_t> out;
    out.reserve(packed_.size() + 2 * edits_.size());
    std::size_t e = 0;
    for (std::size_t i = 0; i < packed_.size(); ++i) {
        if (e == edits_.size() || edits_[e].index != i) {
            out.push_back(packed_[i]);
            continue;
        }
        const Run r = unpack(packed_[i]);
        int cursor = r.x;
        auto piece = [&](int from, int to, std::uint16_t before) {
            if (from <= to) out.push_back(pack({r.layer, r.y, from, to - from + 1, before, r.after}));
        };
        for (; e < edits_.size() && edits_[e].index == i; ++e) {
            // A run 2..9 with an edit 4..5 becomes 2..3, 4..5 and, after the loop, 6..9. An edit
            // at the run's edge gives an empty piece, which is skipped. Edits of one run must not
            // overlap.
            piece(cursor, edits_[e].x0 - 1, r.before);
            piece(edits_[e].x0, edits_[e].x1, edits_[e].before);
            cursor = edits_[e].x1 + 1;
        }
        piece(cursor, r.lastX(), r.before);
    }
    packed_.swap(out);
    edits_.clear();
    edits_.shrink_to_fit();
}

}  // namespace game
