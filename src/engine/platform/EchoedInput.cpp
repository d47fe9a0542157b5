/*
 * Copies the input byte by byte through appendEscaped, counting a character at every byte that
 * does not continue a UTF-8 sequence, and adds the total if it had to cut.
 */
#include "engine/platform/EchoedInput.h"

#include <cstdio>

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80.
bool continues(unsigned char c) { return (c & 0xC0) == 0x80; }

void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\0':
            out += "\\0";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (c < 0x20 || c == 0x7F) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
        return;
    }
    out += static_cast<char>(c);
}

}  // namespace

std::string echoed(std::string_view input) {
    std::string out;
    std::size_t characters = 0, i = 0;
    for (; i < input.size(); ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        if (!continues(c)) {
            // Tested only where a character starts, so the last one keeps all its bytes, and an
            // input of exactly echoLimit characters gets no note.
            if (characters == echoLimit) break;
            ++characters;
        }
        appendEscaped(out, c);
    }
    if (i == input.size()) return out;
    // The rest is only counted, however long it is.
    for (; i < input.size(); ++i) characters += !continues(static_cast<unsigned char>(input[i]));
    return out + "... [" + std::to_string(characters) + " characters in all]";
}

}  // namespace engine
