// The text of one level entry, "code.x.y,", kept in two machine words for runs of entries
// along a row (same code and y, x one further each time): the next entry's text is this one's
// with x counted up inside the words. The reader compares a file's bytes with it, so an entry
// of a run costs a few word operations instead of three numbers read. Only entries of at most
// `maxLength` bytes are kept (every entry of the world is): fits() tells.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "game/world/NumberForms.h"

namespace game {

class RunEntryText {
public:
    static constexpr int maxLength = 16;

    void set(std::int32_t code, std::int32_t x, std::int32_t y) {
        code_ = code, x_ = x, y_ = y;
        write();
    }
    // The entry one further along the row; false (and nothing kept) past the largest x.
    bool next() {
        if (x_ == INT32_MAX) return fits_ = false;
        const bool negative = x_ < 0;
        ++x_;
        if (!fits_) return false;
        // The digits change inside the words: writing them as bytes and loading the words
        // again would make every entry wait for the store to reach memory.
        int i = xEnd_ - 1;
        if (!negative) {
            while (i >= xAt_ && byteAt(i) == '9') addToByte(i--, '0' - '9');
            if (i < xAt_) return write(), true;  // one digit more
            addToByte(i, 1);
        } else {
            while (byteAt(i) == '0') addToByte(i--, '9' - '0');
            addToByte(i, -1);
            // -10 to -9, -1 to 0: a digit or the sign goes.
            if (byteAt(xAt_ + 1) == '0') write();
        }
        return true;
    }
    bool fits() const { return fits_; }
    // Whether the `maxLength` bytes at p begin with this entry's text.
    bool matches(const char* p) const {
        std::uint64_t w[2];
        std::memcpy(w, p, sizeof w);
        return ((w[0] ^ words_[0]) & masks_[0]) == 0 && ((w[1] ^ words_[1]) & masks_[1]) == 0;
    }
    std::ptrdiff_t length() const { return length_; }
    // Read field by field: the x that next() has just written is then read at the width it
    // was written, which the processor hands on at once.
    std::int32_t code() const { return code_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }

private:
    // Byte i of the text within the words as memcpy places them.
    static int shiftOf(int i) { return std::endian::native == std::endian::little ? 8 * (i % 8) : 56 - 8 * (i % 8); }
    char byteAt(int i) const { return static_cast<char>((words_[i / 8] >> shiftOf(i)) & 0xFF); }
    void addToByte(int i, int delta) {
        words_[i / 8] += static_cast<std::uint64_t>(static_cast<std::int64_t>(delta)) << shiftOf(i);
    }
    void write() {
        char text[48] = {};
        char* e = writeInt32(text, code_);
        *e++ = '.';
        xAt_ = static_cast<int>(e - text);
        e = writeInt32(e, x_);
        xEnd_ = static_cast<int>(e - text);
        *e++ = '.';
        e = writeInt32(e, y_);
        *e++ = ',';
        length_ = e - text;
        fits_ = length_ <= maxLength;
        std::memcpy(words_, text, sizeof words_);
        for (int k = 0; k < 2; ++k) {
            const int bytes = static_cast<int>(std::clamp<std::ptrdiff_t>(length_ - 8 * k, 0, 8));
            const std::uint64_t low = bytes == 8 ? ~0ull : (1ull << (8 * bytes)) - 1;  // the first bytes, in order
            masks_[k] = std::endian::native == std::endian::little ? low : ~(~0ull >> (8 * bytes));
            if (bytes == 0) masks_[k] = 0;
        }
    }

    std::uint64_t words_[2] = {}, masks_[2] = {};
    std::ptrdiff_t length_ = 0;
    int xAt_ = 0, xEnd_ = 0;  // where x's text begins and ends
    std::int32_t code_ = 0, y_ = 0;
    bool fits_ = false;
    std::int32_t x_ = 0;
};

}  // namespace game
