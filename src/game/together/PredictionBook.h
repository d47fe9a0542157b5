// A guest's own strokes and taps show at once, before the host has seen them: what they
// changed is a guess until the host has handled the message that carried them. The book
// keeps, for every cell a guess covers, the message that last guessed it and what the host
// last said the cell holds. The host's changes of a guessed cell only go into the book; when
// the host has handled the message, the cell takes what the host said (usually the guess
// itself), so a refused or overtaken guess never stays on the guest's screen.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/tiles/CellLayer.h"
#include "game/world/LevelLayers.h"
#include "net/Messages.h"

namespace game::together {

class PredictionBook {
public:
    explicit PredictionBook(const LevelLayers& layers);
    ~PredictionBook();

    // While a Guess lives, every change of the layers is a guess of message `message`.
    class Guess {
    public:
        // `written`, when given, takes every cell the guess changes and what it holds now.
        Guess(PredictionBook& book, std::uint32_t message, std::vector<net::CellValue>* written = nullptr);
        ~Guess();
        Guess(const Guess&) = delete;
        Guess& operator=(const Guess&) = delete;

    private:
        PredictionBook& book_;
    };

    // A cell as the host has it now; a change no level can hold (a layer, a tile or a cell
    // past the catalogue or the level's reach) is left out.
    void hostSays(const net::CellValue& change);
    // The host has handled messages up to `message`: their guesses give way to the host.
    void handled(std::uint32_t message);
    // The guesses of message `from` become guesses of `to` (a step sent in several messages
    // is the last one's guess).
    void retag(std::uint32_t from, std::uint32_t to);

    std::size_t guessedCells() const { return cells_.size(); }

private:
    struct Entry {
        std::uint32_t message = 0;
        const engine::TileAsset* host = nullptr;
        std::uint8_t layer = 0;
        std::int32_t x = 0, y = 0;
    };
    class Tap : public engine::CellLayer::ChangeWatcher {
    public:
        PredictionBook* book = nullptr;
        std::uint8_t layer = 0;
        void cellChanged(engine::CellLayer&, engine::CellCoord cell, const engine::TileAsset* before,
                         const engine::TileAsset* after) override;
    };
    static std::uint64_t keyOf(std::uint8_t layer, std::int32_t x, std::int32_t y);

    LevelLayers layers_;
    std::array<Tap, tileLayerCount> taps_;
    std::unordered_map<std::uint64_t, Entry> cells_;
    std::uint32_t guessing_ = 0;
    std::vector<net::CellValue>* written_ = nullptr;
    bool open_ = false;
};

}  // namespace game::together
