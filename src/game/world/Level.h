// The level record a save builds from the live layers and turns into the one line of level
// text stored in a slot file:
//
//   name|description|xQyQz|cameraSize|code.x.y,code.x.y,...
//
// Entries of the six layers follow one another in layer order (ground first, collider last)
// with no separator between layers: the code alone says which layer a tile belongs to.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/tiles/CellCoord.h"
#include "game/world/LevelReach.h"
#include "game/world/LevelTiles.h"
#include "game/world/NumberForms.h"

namespace game {

struct SavedTile {
    engine::CellCoord Position;  // z is carried but not written
    // Its Type is the code written: the plain tile itself, or the shared plain tile carrying
    // the placeholder code of a rule or animated tile.
    const LevelTile* Tile = nullptr;
};

struct Level {
    std::string levelName;
    std::string levelDescription;
    engine::Vec3 spawnPlayerPos{};
    float spawnCamScale = 0;
    std::vector<SavedTile> baseTiles;
    std::vector<SavedTile> liquidTiles;
    std::vector<SavedTile> waterfallTiles;
    std::vector<SavedTile> cliffFaceTiles;
    std::vector<SavedTile> cliffEdgeTiles;
    std::vector<SavedTile> colliderTiles;

    // The level text. Name and description are written as they are: keeping "|" out of them
    // is the job of whoever fills the record.
    std::string Serialize() const;
};

// Appends "name|description|xQyQz|cameraSize|": the level text without its entries.
void appendLevelHead(const Level& level, std::string& out);

// Appends entries "code.x.y," to a text through a small buffer of its own (a full world has a
// quarter of a million entries: one bulk append per few thousand instead of six per entry),
// or hands them to a target, straight into the target's buffer where it offers one.
// Entries come in runs along a row, sharing code and y, so "code." and ".y," are formatted
// once per change and copied otherwise. An x within the world's reach is copied from a table
// as one word: formatting costs more the more digits a number has, and in a bigger world most
// x have three, while a copy costs the same for any.
class LevelEntryWriter {
public:
    // Where the text goes a buffer at a time.
    class Target {
    public:
        virtual void take(std::string_view piece) = 0;
        // Room in the target's own buffer for the writer to put the next entries in, so they
        // are not copied a second time on their way; none for a target that takes pieces.
        // The room stays the writer's until it says how much it filled.
        virtual std::span<char> space() { return {}; }
        // The writer put `bytes` bytes at the start of the last space.
        virtual void filled(std::size_t bytes) { (void)bytes; }

    protected:
        ~Target() = default;
    };

    explicit LevelEntryWriter(std::string& out) : out_(&out) {
        formatCode(0);
        formatY(0);
    }
    explicit LevelEntryWriter(Target& target) : target_(&target) {
        formatCode(0);
        formatY(0);
        takeSpace();
    }
    ~LevelEntryWriter() { flush(); }
    LevelEntryWriter(const LevelEntryWriter&) = delete;
    LevelEntryWriter& operator=(const LevelEntryWriter&) = delete;

    void add(std::int32_t code, std::int32_t x, std::int32_t y) {
        if (static_cast<std::size_t>(end_ - p_) < room) flush();
        if (code != code_) formatCode(code);
        if (y != y_) formatY(y);
        // Whole-piece copies; the buffer always has room for the bytes past each piece.
        std::memcpy(p_, codeText_, sizeof codeText_);
        p_ = writeX(p_ + codeLength_, x);
        std::memcpy(p_, yText_, sizeof yText_);
        p_ += yLength_;
    }
    void flush() {
        if (out_) {
            out_->append(buf_, p_);
            p_ = buf_;
            return;
        }
        const auto bytes = static_cast<std::size_t>(p_ - begin_);
        if (direct_)
            target_->filled(bytes);
        else
            target_->take(std::string_view(begin_, bytes));
        takeSpace();
    }

    // The digits of x, as writeInt32 writes them; `out` has room for 11 bytes.
    static char* writeX(char* out, std::int32_t x) {
        const std::uint32_t i = static_cast<std::uint32_t>(x) + levelReach;
        if (i > 2u * levelReach) return writeInt32(out, x);
        // The whole word: the bytes past the digits are written over by what follows.
        const ReachNumber& n = reachNumbers_[i];
        std::memcpy(out, &n, sizeof n);
        return out + n.length;
    }

private:
    // A number of the world's reach: its digits (at most "-512"), their count in the last byte.
    struct ReachNumber {
        char text[7];
        std::uint8_t length;
    };
    static_assert(sizeof(ReachNumber) == 8);
    static const std::array<ReachNumber, 2 * levelReach + 1> reachNumbers_;

    // Writes into the target's space when it offers one with room for an entry, else into
    // the writer's own buffer.
    void takeSpace() {
        const std::span<char> space = target_->space();
        direct_ = space.size() >= room;
        begin_ = p_ = direct_ ? space.data() : buf_;
        end_ = direct_ ? space.data() + space.size() : buf_ + bufferSize;
    }
    void formatCode(std::int32_t code) {
        code_ = code;
        char* e = writeInt32(codeText_, code);
        *e++ = '.';
        codeLength_ = static_cast<std::size_t>(e - codeText_);
    }
    void formatY(std::int32_t y) {
        y_ = y;
        yText_[0] = '.';
        char* e = writeInt32(yText_ + 1, y);
        *e++ = ',';
        yLength_ = static_cast<std::size_t>(e - yText_);
    }

    static constexpr std::size_t bufferSize = 16384;
    static constexpr std::size_t pieceSize = 16;  // "-2147483648." and ".-2147483648," fit
    static constexpr std::size_t room = 2 * pieceSize + 11;
    std::string* out_ = nullptr;
    Target* target_ = nullptr;
    char buf_[bufferSize];
    char *begin_ = buf_, *end_ = buf_ + bufferSize, *p_ = buf_;
    bool direct_ = false;
    std::int32_t code_ = 0, y_ = 0;
    char codeText_[pieceSize] = {}, yText_[pieceSize] = {};
    std::size_t codeLength_ = 0, yLength_ = 0;
};

}  // namespace game
