/*
 * Converts 32-bit numbers to text and back through charconv, so the locale has no influence. The
 * writers append to a string or fill the caller's buffer; the parsers trim outer white space and
 * return nullopt unless all the remaining text forms one number in range.
 */
#include "game/world/NumberForms.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// `out` needs 10 writable bytes, enough for 4294967295, so the conversion cannot run out of room.
// No terminator is written; the result points past the last digit.
char* writeLongUint32(char* out, std::uint32_t value) { return std::to_chars(out, out + 10, value).ptr; }

void appendInt32(std::string& out, std::int32_t value) {
    char buf[12];
    out.append(buf, writeInt32(buf, value));
}

void appendFloat32(std::string& out, float value) {
    if (value == 0) value = 0;  // a negative zero is written as 0
    char buf[32];
    // Seven significant digits, so close floats can share a text: 0.1f gives "0.1", 12345678 gives
    // "1.234568e+07", whose "e" is then capitalised.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    for (char* p = buf; p != end; ++p)
        if (*p == 'e') *p = 'E';
    out.append(buf, end);
}

std::string formatFloat32(float value) {
    std::string s;
    appendFloat32(s, value);
    return s;
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate as a negative number: its range holds the smallest int32.
    std::int64_t value = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 - (c - '0');
        // Checking after each digit also keeps the 64-bit sum from overflowing on long input.
        if (value < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    }
    if (!negative) {
        // "2147483648" passes the check in the loop as -2147483648 but is refused here, as it has
        // no positive int32 form.
        if (-value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        value = -value;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<float> parseFloat32(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes no "+", hence the removal above, but it does take "-", so "+-5" would
        // otherwise pass as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    // Drop grouping commas of the whole part ("1,234.5"); a comma anywhere else is no number.
    char buf[64];
    std::size_t n = 0;
    bool inWholePart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            const bool between =
                inWholePart && i > 0 && isDigit(text[i - 1]) && i + 1 < text.size() && isDigit(text[i + 1]);
            // Group sizes are not checked: "1,2" reads as 12, while "1.2,3" and ",5" are refused.
            if (!between) return std::nullopt;
            continue;
        }
        if (!isDigit(c) && c != '-') inWholePart = false;
        if (n == sizeof buf) return std::nullopt;
        buf[n++] = c;
    }
    float value = 0;
    auto [end, ec] = std::from_chars(buf, buf + n, value, std::chars_format::general);
    // Refuses out-of-range values and trailing text such as "5x". "inf" and "nan" do parse, so
    // callers needing a finite number must check, as readLevelText does for the spawn.
    if (ec != std::errc() || end != buf + n) return std::nullopt;
    return value;
}

}  // namespace game
