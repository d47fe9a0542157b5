// The outer form of a PNG file, read and written without decoding a pixel: its header (size
// and pixel format, from the IHDR chunk that must come first) and its text chunks. A picture
// is checked against what its reader expects before any decoder sees it, so a file that
// claims 30000 x 30000 pixels costs the few bytes of its header, not gigabytes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0;
    int colourType = 0;  // 6: red, green, blue and alpha
    int interlace = 0;
};

// The header of the PNG in `bytes`: nullopt when they do not start with a PNG signature and a
// whole IHDR chunk with a correct checksum.
std::optional<PngHeader> readPngHeader(std::string_view bytes);

// Whether `bytes` are whole PNG chunks end to end: the header first, every chunk inside the
// bytes with a true checksum, the end chunk last and nothing after it. A decoder is handed
// nothing else, so no chunk can claim more bytes than the file holds. With `only`, every chunk
// must also be of those types (no compressed text or profile that could inflate without end).
bool pngChunksWhole(std::string_view bytes, std::initializer_list<std::string_view> only = {});

// `png` with a tEXt chunk (`keyword`, then `text`) put right after its header. Keywords are 1
// to 79 Latin-1 characters; `png` must start with a header.
std::string withPngText(std::string_view png, std::string_view keyword, std::string_view text);
// The text of the first tEXt chunk with this keyword before the pixels begin; nullopt when
// there is none, or when the chunks up to it are cut short or fail their checksums.
std::optional<std::string> pngText(std::string_view png, std::string_view keyword);

// The CRC-32 of PNG chunks (ISO 3309), over a chunk's type and data.
std::uint32_t pngCrc(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace engine
