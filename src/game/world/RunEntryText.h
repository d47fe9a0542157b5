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

    // Steps of next() that only move the last digit of x (no carry, no change of length): a
    // stretch of them adds the same amount to one word each time, so a reader can keep the
    // text in registers through it and tell this text afterwards with skip().
    int simpleSteps() const {
        const int last = byteAt(xEnd_ - 1) - '0';
        const bool single = xEnd_ - xAt_ == (x_ < 0 ? 2 : 1);
        // -1 becomes 0, one character shorter; from -d, d steps reach -0 in a longer number.
        const int steps = x_ >= 0 ? 9 - last : (single ? last - 1 : last);
        return static_cast<int>(std::min<std::int64_t>(steps, std::int64_t{INT32_MAX} - x_));
    }
    // What one simple step adds to word k.
    std::uint64_t stepDelta(int k) const {
        if ((xEnd_ - 1) / 8 != k) return 0;
        const std::uint64_t one = std::uint64_t{1} << shiftOf(xEnd_ - 1);
        return x_ < 0 ? ~one + 1 : one;
    }
    std::uint64_t word(int k) const { return words_[k]; }
    std::uint64_t mask(int k) const { return masks_[k]; }
    // `steps` simple steps at once (at most simpleSteps()).
    void skip(int steps) {
        words_[0] += stepDelta(0) * static_cast<std::uint64_t>(steps);
        words_[1] += stepDelta(1) * static_cast<std::uint64_t>(steps);
        x_ += steps;
    }
    // Whether the `maxLength` bytes at p begin with this entry's text.
    bool matches(const char* p) const {
        std::uint64_t w[2];
        std::memcpy(w, p, sizeof w);
        return ((w[0] ^ words_[0]) & masks_[0]) == 0 && ((w[1] ^ words_[1]) & masks_[1]) == 0;
    }
    std::ptrdiff_t length() const { return length_; }
    // Whether the `maxLength` bytes at q begin with this entry's text from the "." after its
    // code on: the same x and y, whatever code stands before q.
    bool matchesAfterCode(const char* q) const {
        const int drop = xAt_ - 1;
        std::uint64_t w[2];
        std::memcpy(w, q, sizeof w);
        const Wide text = dropFront(words_, drop), mask = dropFront(masks_, drop);
        return ((w[0] ^ text.w[0]) & mask.w[0]) == 0 && ((w[1] ^ text.w[1]) & mask.w[1]) == 0;
    }
    // The same x and y after another code, `digits` digits long, whose whole entry text
    // stands at `text` (its part after the code matched).
    void changeCode(std::int32_t code, int digits, const char* text) {
        const int shift = digits + 1 - xAt_;
        xAt_ += shift, xEnd_ += shift;
        length_ += shift;
        code_ = code;
        fits_ = length_ <= maxLength;
        std::memcpy(words_, text, sizeof words_);
        setMasks();
    }
    // Read field by field: the x that next() has just written is then read at the width it
    // was written, which the processor hands on at once.
    std::int32_t code() const { return code_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    int xAt() const { return xAt_; }  // where the text of x begins

private:
    // Byte i of the text within the words as memcpy places them.
    static int shiftOf(int i) { return std::endian::native == std::endian::little ? 8 * (i % 8) : 56 - 8 * (i % 8); }
    char byteAt(int i) const { return static_cast<char>((words_[i / 8] >> shiftOf(i)) & 0xFF); }
    void addToByte(int i, int delta) {
        words_[i / 8] += static_cast<std::uint64_t>(static_cast<std::int64_t>(delta)) << shiftOf(i);
    }
    struct Wide {
        std::uint64_t w[2];
    };
    // The two words without their first `bytes` bytes (fewer than 16), zeros after them.
    static Wide dropFront(const std::uint64_t (&in)[2], int bytes) {
        using U = unsigned __int128;
        const int bits = 8 * bytes;
        if constexpr (std::endian::native == std::endian::little) {
            const U v = ((U{in[1]} << 64) | in[0]) >> bits;
            return {{static_cast<std::uint64_t>(v), static_cast<std::uint64_t>(v >> 64)}};
        } else {
            const U v = ((U{in[0]} << 64) | in[1]) << bits;
            return {{static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v)}};
        }
    }
    void setMasks() {
        for (int k = 0; k < 2; ++k) {
            const int bytes = static_cast<int>(std::clamp<std::ptrdiff_t>(length_ - 8 * k, 0, 8));
            const std::uint64_t low = bytes == 8 ? ~0ull : (1ull << (8 * bytes)) - 1;  // the first bytes, in order
            masks_[k] = std::endian::native == std::endian::little ? low : ~(~0ull >> (8 * bytes));
            if (bytes == 0) masks_[k] = 0;
        }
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
        setMasks();
    }

    std::uint64_t words_[2] = {}, masks_[2] = {};
    std::ptrdiff_t length_ = 0;
    int xAt_ = 0, xEnd_ = 0;  // where x's text begins and ends
    std::int32_t code_ = 0, y_ = 0;
    bool fits_ = false;
    std::int32_t x_ = 0;
};

}  // namespace game
