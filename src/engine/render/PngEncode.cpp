/*
 * Cuts the picture into strips of rows, filters and deflates each on its own thread, then joins
 * the results in order into one zlib stream inside a PNG. Each strip carries its own Adler-32 and
 * filtered length, from which the checksum of the whole stream is combined without reading the
 * rows again. If a strip fails, the result is an empty string.
 */
#include "engine/render/PngEncode.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace engine {

namespace {

void putBig32(std::string& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void chunk(std::string& out, const char type[4], const char* data, std::size_t size) {
    putBig32(out, static_cast<std::uint32_t>(size));
    const std::size_t at = out.size();
    out.append(type, 4);
    out.append(data, size);
    // Runs from the type to the end of the data; the length before them is not part of a PNG
    // chunk's checksum.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + at), static_cast<uInt>(size + 4));
    putBig32(out, static_cast<std::uint32_t>(crc));
}

// One strip of rows: filtered (a filter byte, then each byte less the byte four to its left)
// and deflated as raw blocks that end on a byte, the last strip closing the stream.
struct Strip {
    int y0 = 0, y1 = 0;
    std::string deflated;
    uLong adler = 1;
    std::size_t length = 0;  // filtered bytes
    bool ok = true;
};

void deflateStrip(const std::uint32_t* pixels, int width, Strip& s, bool last) {
    const std::size_t rowBytes = 1 + 4 * static_cast<std::size_t>(width);
    std::vector<unsigned char> row(rowBytes);
    z_stream z{};
    // Negative window bits ask for raw deflate, without a zlib header or trailer: encodeRgbaPng
    // writes one of each around all the strips.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        s.ok = false;
        return;
    }
    // The output gets one buffer that is never refilled, so it is sized for the worst case, with
    // 64 bytes to spare for the flush marker.
    s.deflated.resize(deflateBound(&z, static_cast<uLong>(rowBytes) * static_cast<uLong>(s.y1 - s.y0)) + 64);
    z.next_out = reinterpret_cast<Bytef*>(s.deflated.data());
    z.avail_out = static_cast<uInt>(s.deflated.size());
    s.adler = adler32(0L, Z_NULL, 0);
    for (int y = s.y0; y < s.y1; ++y) {
        const unsigned char* src = reinterpret_cast<const unsigned char*>(pixels + static_cast<std::size_t>(y) * width);
        row[0] = 1;  // Sub
        // The first pixel has no left neighbour, so its four bytes go in unchanged. Later
        // differences wrap at 256: 3 after 250 is stored as 9.
        std::memcpy(&row[1], src, 4);
        for (std::size_t i = 4; i < rowBytes - 1; ++i) row[1 + i] = static_cast<unsigned char>(src[i] - src[i - 4]);
        s.adler = adler32(s.adler, row.data(), static_cast<uInt>(rowBytes));
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowBytes);
        const bool end = y + 1 == s.y1;
        // A sync flush ends an inner strip on a whole byte without marking the stream's end, so
        // the next strip can be appended; only the last strip finishes it. Input left over means
        // the buffer ran full.
        if (deflate(&z, end ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH) == Z_STREAM_ERROR || z.avail_in != 0) {
            s.ok = false;
            break;
        }
    }
    s.length = rowBytes * static_cast<std::size_t>(s.y1 - s.y0);
    s.deflated.resize(s.deflated.size() - z.avail_out);
    deflateEnd(&z);
}

}  // namespace

std::string encodeRgbaPng(const std::uint32_t* pixels, int width, int height, int threads) {
    if (width <= 0 || height <= 0) return {};
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // Strips of at least 64 rows, so that small pictures stay on one thread.
    const int count = std::clamp(height / 64, 1, threads);
    std::vector<Strip> strips(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each strip begins where the one before ends: 200 rows in 3 strips give 0-66, 66-133 and
        // 133-200, upper ends excluded. The long long keeps the product from overflowing.
        strips[i].y0 = static_cast<int>(static_cast<long long>(height) * i / count);
        strips[i].y1 = static_cast<int>(static_cast<long long>(height) * (i + 1) / count);
    }
    // No lock is needed: each thread writes only its own Strip, and `strips` is not resized while
    // they run.
    std::vector<std::thread> workers;
    for (int i = 1; i < count; ++i)
        workers.emplace_back([&, i] { deflateStrip(pixels, width, strips[i], i + 1 == count); });
    deflateStrip(pixels, width, strips[0], count == 1);
    for (std::thread& t : workers) t.join();

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, static_cast<std::uint32_t>(width));
    putBig32(header, static_cast<std::uint32_t>(height));
    // The explicit length matters, as the string would otherwise stop at the first zero byte.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filters, no interlace
    chunk(out, "IHDR", header.data(), header.size());

    std::string stream("\x78\x01", 2);  // zlib header: deflate, 32 KB window, fastest
    uLong adler = 1;
    for (const Strip& s : strips) {
        if (!s.ok) return {};
        stream += s.deflated;
        // Needs the strips in row order and the count of filtered bytes, not deflated ones. The
        // running value starts at 1, the Adler-32 of no data.
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.length));
    }
    putBig32(stream, static_cast<std::uint32_t>(adler));
    // IDAT chunks of at most a megabyte, as readers expect of large pictures.
    constexpr std::size_t most = 1 << 20;
    for (std::size_t at = 0; at < stream.size(); at += most)
        chunk(out, "IDAT", stream.data() + at, std::min(most, stream.size() - at));
    chunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace engine
