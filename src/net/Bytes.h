// Bytes of a network message, written and read field by field. Numbers are little-endian;
// whole numbers that are usually small go as variable-length integers (seven bits a byte, the
// high bit set on every byte but the last), signed ones zigzagged first so that -1 is one
// byte too.
//
// The reader trusts nothing: every read checks that the bytes are there and that a number fits
// what it is read into, and the first failure leaves the reader failed (every later read gives
// zero). A message is good only when the reader has not failed and every byte was used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace net {

class ByteWriter {
public:
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void varuint(std::uint32_t v) {
        while (v >= 0x80) {
            u8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<std::uint8_t>(v));
    }
    void varint(std::int32_t v) { varuint(zigzag(v)); }
    void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
    // The length as a varuint, then the bytes.
    void text(std::string_view s) {
        varuint(static_cast<std::uint32_t>(s.size()));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    static std::uint32_t zigzag(std::int32_t v) {
        return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
    }

    std::vector<std::uint8_t>& data() { return out_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}

    bool failed() const { return failed_; }
    // Every byte read and nothing went wrong.
    bool doneCleanly() const { return !failed_ && at_ == in_.size(); }
    std::size_t left() const { return failed_ ? 0 : in_.size() - at_; }
    // Marks the message bad (a field read well but holds a value the message cannot have).
    void fail() { failed_ = true; }

    std::uint8_t u8() {
        if (!need(1)) return 0;
        return in_[at_++];
    }
    std::uint16_t u16() {
        if (!need(2)) return 0;
        const std::uint16_t v = static_cast<std::uint16_t>(in_[at_] | (in_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    std::uint32_t u32() {
        if (!need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in_[at_ + i]) << (8 * i);
        at_ += 4;
        return v;
    }
    float f32() {
        const std::uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // At most five bytes; a longer form, or one that overflows 32 bits, fails.
    std::uint32_t varuint() {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t b = u8();
            if (failed_) return 0;
            if (shift == 28 && (b & 0xF0)) break;  // more than 32 bits
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                // A zero last byte after others is a longer form of a shorter number: each
                // number has one form, so a message reads back as it was written.
                if (b == 0 && shift > 0) break;
                return v;
            }
        }
        failed_ = true;
        return 0;
    }
    std::int32_t varint() {
        const std::uint32_t z = varuint();
        return static_cast<std::int32_t>((z >> 1) ^ (~(z & 1) + 1));
    }
    // A varuint no greater than `max`; a greater one fails.
    std::uint32_t count(std::uint32_t max) {
        const std::uint32_t n = varuint();
        if (n > max) {
            failed_ = true;
            return 0;
        }
        return n;
    }
    template <std::size_t N>
    std::array<std::uint8_t, N> fixed() {
        std::array<std::uint8_t, N> a{};
        if (!need(N)) return a;
        std::memcpy(a.data(), in_.data() + at_, N);
        at_ += N;
        return a;
    }
    // A text written by ByteWriter::text of at most `maxBytes` bytes; a longer one fails
    // before anything is copied.
    std::string text(std::size_t maxBytes) {
        const std::uint32_t n = count(static_cast<std::uint32_t>(maxBytes));
        if (!need(n)) return {};
        std::string s(reinterpret_cast<const char*>(in_.data() + at_), n);
        at_ += n;
        return s;
    }
    // The next `n` bytes, seen in place.
    std::span<const std::uint8_t> bytes(std::size_t n) {
        if (!need(n)) return {};
        std::span<const std::uint8_t> s = in_.subspan(at_, n);
        at_ += n;
        return s;
    }

private:
    bool need(std::size_t n) {
        if (failed_ || in_.size() - at_ < n) {
            failed_ = true;
            return false;
        }
        return true;
    }
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace net
