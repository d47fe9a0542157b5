// How numbers are spelled in a level file. One fixed convention (decimal point, ASCII minus,
// no digit grouping) whatever the device's language, so a file always reads back as written
// and moves between phones unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Digits of a value of 1000 and more.
char* writeLongUint32(char* out, std::uint32_t value);

// Plain decimal digits, a minus before a negative value.
void appendInt32(std::string& out, std::int32_t value);
// The same into a buffer with room for 11 characters; returns the end. Inline: a save writes
// three per entry.
inline char* writeInt32(char* out, std::int32_t value) {
    // Level files are mostly small numbers (codes below 1000, coordinates within 100).
    std::uint32_t v = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        v = 0u - v;
    }
    if (v < 10) {
        *out = static_cast<char>('0' + v);
        return out + 1;
    }
    if (v < 100) {
        out[0] = static_cast<char>('0' + v / 10);
        out[1] = static_cast<char>('0' + v % 10);
        return out + 2;
    }
    if (v < 1000) {
        out[0] = static_cast<char>('0' + v / 100);
        out[1] = static_cast<char>('0' + v / 10 % 10);
        out[2] = static_cast<char>('0' + v % 10);
        return out + 3;
    }
    return writeLongUint32(out, v);
}
// At most 7 significant digits, no trailing zeros, no point for a whole value; exponent form
// ("1.234568E+07", "1E-05") only for magnitudes of 1e7 and above or below 1e-4.
void appendFloat32(std::string& out, float value);
std::string formatFloat32(float value);

// Accept what the writer produces, and also surrounding white space and a plus sign; a float
// may also carry digit grouping commas in its whole part. nullopt when the text is no number
// or does not fit.
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<float> parseFloat32(std::string_view text);

}  // namespace game
