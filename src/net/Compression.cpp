#include "net/Compression.h"

#include <zlib.h>

namespace net {

namespace {
// The fastest level: a level's text is runs of the same few words, which even it packs
// tightly, and the join waits for it.
constexpr int compressionLevel = 1;
}  // namespace

std::vector<std::uint8_t> deflateText(std::string_view text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  compressionLevel) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::optional<std::string> inflateText(std::span<const std::uint8_t> compressed, std::size_t length,
                                       std::size_t maxLength) {
    if (length > maxLength) return std::nullopt;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::string out(length, '\0');
    z.next_in = const_cast<Bytef*>(compressed.data());
    z.avail_in = static_cast<uInt>(compressed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&z, Z_FINISH);
    // A text of exactly `length` bytes ends the stream with all the input used.
    const bool whole = status == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace net
