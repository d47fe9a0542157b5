/*
 * Records the cells a guest changes ahead of the host and later settles them to the host's
 * version. A Guess puts the taps on the layers as watchers, so ordinary painting code fills the
 * book without knowing of it. hostSays() updates the entry of a guessed cell and writes other
 * cells straight to the layer; handled() writes the stored host tiles back. Neither may run while
 * a Guess is open, or its writes would count as guesses.
 */
#include "game/together/PredictionBook.h"

#include "game/together/TogetherRules.h"

namespace game::together {

// Each tap points back at this book, so the book has to stay at one address.
PredictionBook::PredictionBook(const LevelLayers& layers) : layers_(layers) {
    for (int i = 0; i < tileLayerCount; ++i) {
        taps_[i].book = this;
        taps_[i].layer = static_cast<std::uint8_t>(i);
    }
}

// Guesses open and close within one stamp or tap, so a book ends with no watcher on a layer
// (and never looks at layers its scene may have ended first).
PredictionBook::~PredictionBook() = default;

// Each coordinate keeps its low 24 bits, so a negative one cannot spill into its neighbour: layer
// 2 at (-1, 3) gives 0x0002FFFFFF000003.
std::uint64_t PredictionBook::keyOf(std::uint8_t layer, std::int32_t x, std::int32_t y) {
    return (std::uint64_t{layer} << 48) | (std::uint64_t{static_cast<std::uint32_t>(x) & 0xFFFFFF} << 24) |
           (static_cast<std::uint32_t>(y) & 0xFFFFFF);
}

PredictionBook::Guess::Guess(PredictionBook& book, std::uint32_t message, std::vector<net::CellValue>* written)
    : book_(book) {
    book_.guessing_ = message;
    book_.written_ = written;
    book_.open_ = true;
    for (int i = 0; i < tileLayerCount; ++i)
        if (book_.layers_[i]) book_.layers_[i]->setWatcher(&book_.taps_[i]);
}

// Guesses must not nest, because closing an inner one clears the list and the watchers of the
// outer. A watcher that is not this book's is left in place.
PredictionBook::Guess::~Guess() {
    book_.open_ = false;
    book_.written_ = nullptr;
    for (int i = 0; i < tileLayerCount; ++i)
        if (book_.layers_[i] && book_.layers_[i]->watcher() == &book_.taps_[i]) book_.layers_[i]->setWatcher(nullptr);
}

void PredictionBook::Tap::cellChanged(engine::CellLayer&, engine::CellCoord cell, const engine::TileAsset* before,
                                      const engine::TileAsset* after) {
    if (book->written_) book->written_->push_back({layer, codeOfTile(after), cell.x, cell.y});
    // The first guess of a cell keeps what it held: what the host last said of it.
    auto [it, fresh] =
        book->cells_.try_emplace(keyOf(layer, cell.x, cell.y), Entry{book->guessing_, before, layer, cell.x, cell.y});
    // A cell guessed by message 5 and again by 7 now waits for 7, so handled(5) does not flash the
    // older state.
    if (!fresh) it->second.message = book->guessing_;
}

void PredictionBook::hostSays(const net::CellValue& change) {
    engine::CellLayer* layer = change.layer < tileLayerCount ? layers_[change.layer] : nullptr;
    if (!layer || !validCellWrite(change)) return;
    const engine::TileAsset* tile = tileOfWrite(change);
    auto it = cells_.find(keyOf(change.layer, change.x, change.y));
    if (it != cells_.end()) {
        it->second.host = tile;
        return;
    }
    layer->set({change.x, change.y, 0}, tile);
}

void PredictionBook::retag(std::uint32_t from, std::uint32_t to) {
    for (auto& [key, e] : cells_)
        if (e.message == from) e.message = to;
}

void PredictionBook::handled(std::uint32_t message) {
    for (auto it = cells_.begin(); it != cells_.end();) {
        // Message numbers must rise in sending order, since an entry is settled as soon as its
        // number is not above the handled one.
        if (it->second.message > message) {
            ++it;
            continue;
        }
        const Entry& e = it->second;
        if (engine::CellLayer* layer = layers_[e.layer]) layer->set({e.x, e.y, 0}, e.host);
        it = cells_.erase(it);
    }
}

}  // namespace game::together
