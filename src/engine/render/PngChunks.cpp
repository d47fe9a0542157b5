/*
 * Walks PNG bytes chunk by chunk without inflating anything. The readers all step through chunkAt,
 * which checks a chunk's length and checksum before handing out views into the caller's bytes.
 * withPngText goes the other way and builds a chunk in the same layout: length, type, data,
 * checksum.
 */
#include "engine/render/PngChunks.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";

std::uint32_t readBigEndian(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

void appendBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// One chunk of `png` starting at `at`: its type and data, when it lies whole inside and its
// checksum holds.
struct Chunk {
    std::string_view type, data;
    std::size_t next = 0;
};
std::optional<Chunk> chunkAt(std::string_view png, std::size_t at) {
    // The 12 bytes are the length, type and checksum around the data. Testing `at` first keeps the
    // subtraction from wrapping below zero.
    if (at > png.size() || png.size() - at < 12) return std::nullopt;
    const std::uint32_t length = readBigEndian(png, at);
    // Compared with what is left rather than added to `at`, so a huge claimed length cannot
    // overflow: with 100 bytes left, the data may take at most 88.
    if (length > png.size() - at - 12) return std::nullopt;
    const std::string_view typeAndData = png.substr(at + 4, 4 + length);
    if (pngCrc(typeAndData) != readBigEndian(png, at + 8 + length)) return std::nullopt;
    return Chunk{typeAndData.substr(0, 4), typeAndData.substr(4), at + 12 + length};
}

}  // namespace

std::uint32_t pngCrc(std::string_view bytes, std::uint32_t crc) {
    // Undoes the flip made on return, so an earlier result can be passed in as `crc` to carry on
    // over more bytes.
    crc = ~crc;
    for (char ch : bytes) crc = crcTable()[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::optional<PngHeader> readPngHeader(std::string_view bytes) {
    if (!bytes.starts_with(signature)) return std::nullopt;
    const std::optional<Chunk> ihdr = chunkAt(bytes, signature.size());
    if (!ihdr || ihdr->type != "IHDR" || ihdr->data.size() != 13) return std::nullopt;
    PngHeader h;
    h.width = readBigEndian(ihdr->data, 0);
    h.height = readBigEndian(ihdr->data, 4);
    h.bitDepth = static_cast<unsigned char>(ihdr->data[8]);
    h.colourType = static_cast<unsigned char>(ihdr->data[9]);
    h.interlace = static_cast<unsigned char>(ihdr->data[12]);
    return h;
}

bool pngChunksWhole(std::string_view bytes, std::initializer_list<std::string_view> only) {
    if (!readPngHeader(bytes)) return false;
    // The walk takes in the header chunk again, so a non-empty `only` must name IHDR too. Running
    // out of bytes before an IEND is a failure.
    for (std::size_t at = signature.size(); at < bytes.size();) {
        const std::optional<Chunk> c = chunkAt(bytes, at);
        if (!c) return false;
        if (only.size() > 0 && std::find(only.begin(), only.end(), c->type) == only.end()) return false;
        if (c->type == "IEND") return c->next == bytes.size();
        at = c->next;
    }
    return false;
}

std::string withPngText(std::string_view png, std::string_view keyword, std::string_view text) {
    // 8 bytes of signature, 12 around the data and 13 of IHDR data: the header ends at byte 33.
    const std::size_t afterHeader = signature.size() + 12 + 13;
    if (!readPngHeader(png)) return std::string(png);
    std::string chunk = "tEXt";
    chunk.append(keyword).push_back('\0');
    chunk.append(text);
    std::string out(png.substr(0, afterHeader));
    // The length leaves out the type, though the checksum covers it: keyword "a" with text "bc"
    // makes 8 bytes here and a length of 4.
    appendBigEndian(out, static_cast<std::uint32_t>(chunk.size() - 4));
    out += chunk;
    appendBigEndian(out, pngCrc(chunk));
    out.append(png.substr(afterHeader));
    return out;
}

std::optional<std::string> pngText(std::string_view png, std::string_view keyword) {
    if (!readPngHeader(png)) return std::nullopt;
    for (std::size_t at = signature.size(); at < png.size();) {
        const std::optional<Chunk> c = chunkAt(png, at);
        if (!c || c->type == "IDAT" || c->type == "IEND") return std::nullopt;
        // The zero byte must follow the keyword directly, so "Title" does not match "Title2"; the
        // size test comes first so that byte exists.
        if (c->type == "tEXt" && c->data.size() > keyword.size() && c->data.starts_with(keyword) &&
            c->data[keyword.size()] == '\0')
            return std::string(c->data.substr(keyword.size() + 1));
        at = c->next;
    }
    return std::nullopt;
}

}  // namespace engine
