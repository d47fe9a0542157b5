/*
 * Ties a kept slot picture to the exact bytes of the slot file it was drawn from. A fingerprint is
 * made from a file or from bytes in memory, and encodeSlotPicture() puts it into the PNG as text.
 * On the way back, decode() compares that mark with the fingerprint it is given before it decodes
 * a picture of the right size, and readSlotPicture() sorts the outcome for the menu. Both
 * fingerprint functions must cut their input into the same pieces, because the hash depends on
 * where the cuts fall.
 */
#include "game/menu/SlotPictureFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/platform/Files.h"
#include "engine/render/PngChunks.h"
#include "engine/render/PngFile.h"
#include "game/world/LevelTextReader.h"

namespace game {

namespace {

// A fast hash for telling one file's bytes from another's (no protection against a forger:
// the picture is only a picture).
struct Hash64 {
    // The start must not be zero: from there, mixing in zero words would leave the state at zero.
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    // Each step can be undone (the multiplier is odd), so from one state two different words never
    // lead to the same next state.
    void mix(std::uint64_t v) {
        h ^= v;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    void take(const char* p, std::size_t n) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            mix(w);
        }
        // The last 0 to 7 bytes, padded with zeros, with their count in the top byte. The count
        // tells "a" from "a" followed by a zero byte. It is mixed in even when no bytes are left,
        // so every call to take() adds one such word.
        std::uint64_t tail = 0;
        std::memcpy(&tail, p + i, n - i);
        mix(tail ^ (static_cast<std::uint64_t>(n - i) << 56));
    }
};

}  // namespace

namespace {

// A multiple of 8, so a full piece has no leftover bytes. Another size would change the
// fingerprints of longer files, and pictures already kept for them would no longer match.
constexpr std::size_t pieceBytes = std::size_t{1} << 16;

// At most 20 digits, a dash, 16 hex digits and the closing zero: 38 of the 48 bytes.
std::string written(std::uint64_t length, const Hash64& hash) {
    char out[48];
    std::snprintf(out, sizeof out, "%llu-%016llx", static_cast<unsigned long long>(length),
                  static_cast<unsigned long long>(hash.h));
    return out;
}

}  // namespace

std::string slotBytesFingerprint(std::string_view bytes) {
    Hash64 hash;
    // In the pieces a file is read in, so both give the same fingerprint.
    std::size_t at = 0;
    // Ends on the first short piece, which may be empty: 65536 bytes are taken as one full piece
    // and one of length 0, just as the file reader does on reaching the end.
    do {
        const std::size_t n = std::min(pieceBytes, bytes.size() - at);
        hash.take(bytes.data() + at, n);
        at += n;
        if (n < pieceBytes) break;
    } while (true);
    return written(bytes.size(), hash);
}

std::string slotFileFingerprint(const std::string& path) {
    if (!engine::Files::check(path, maxLevelFileBytes).ok) return {};
    // O_NONBLOCK keeps open() from waiting should the path have become a pipe since the check.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    Hash64 hash;
    std::uint64_t length = 0;
    std::string piece(pieceBytes, '\0');
    for (;;) {
        std::size_t got = 0;
        // read() may return less than asked for, so the piece is filled up before it is hashed;
        // otherwise the cuts would differ from those in slotBytesFingerprint().
        while (got < pieceBytes) {
            const ssize_t n = ::read(fd, piece.data() + got, pieceBytes - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ::close(fd);
                return {};
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        hash.take(piece.data(), got);
        // Counted from the bytes actually read, so length and hash describe the same data even if
        // the file's size changes meanwhile.
        length += got;
        if (got < pieceBytes) break;
    }
    ::close(fd);
    return written(length, hash);
}

std::optional<std::string> encodeSlotPicture(const engine::Image& image, const std::string& fingerprint) {
    std::optional<std::string> png = engine::encodePng(image);
    if (!png) return std::nullopt;
    return engine::withPngText(*png, slotPictureKeyword, fingerprint);
}

namespace {

std::optional<engine::Image> decode(std::string_view png, const std::string& fingerprint, int side, std::string* why,
                                    bool* ofAnotherLevel) {
    // The header first: the size and format decide before the mark is even looked for.
    const std::optional<engine::PngHeader> header = engine::readPngHeader(png);
    // A picture with no readable header or of another size skips the mark and goes to
    // decodePngOfSize() with the wanted side, so it is never reported as drawn from another level.
    if (header && header->width == static_cast<std::uint32_t>(side) &&
        header->height == static_cast<std::uint32_t>(side)) {
        const std::optional<std::string> mark = engine::pngText(png, slotPictureKeyword);
        // A missing mark is unequal to any fingerprint, even an empty one.
        if (mark != fingerprint) {
            if (why) *why = mark ? "drawn from another level" : "not marked with the level it was drawn from";
            if (ofAnotherLevel) *ofAnotherLevel = true;
            return std::nullopt;
        }
    }
    return engine::decodePngOfSize(png, side, side, why);
}

}  // namespace

std::optional<engine::Image> decodeSlotPicture(std::string_view png, const std::string& fingerprint, int side,
                                               std::string* why) {
    return decode(png, fingerprint, side, why, nullptr);
}

KeptPictureRead readSlotPicture(const std::string& path, const std::string& fingerprint, int side) {
    KeptPictureRead r;
    const engine::ReadResult read = engine::Files::readBytes(path, engine::maxPngBytes(side, side));
    // Returned as it was built, with the kind still missing and no reason given.
    if (read.missing) return r;
    if (!read.ok) {
        r.kind = KeptPicture::unusable;
        r.why = read.reason;
        return r;
    }
    bool ofAnotherLevel = false;
    r.image = decode(read.text, fingerprint, side, &r.why, &ofAnotherLevel);
    // Without an image, the flag separates a mismatched mark from a picture that failed for
    // another reason; `why` is filled in for the mismatch too.
    r.kind = r.image ? KeptPicture::usable : ofAnotherLevel ? KeptPicture::ofAnotherLevel : KeptPicture::unusable;
    return r;
}

}  // namespace game
