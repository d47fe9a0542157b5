#include "game/world/LevelTextReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "game/world/LevelReach.h"
#include "game/world/NumberForms.h"

namespace game {

namespace {

constexpr int levelPieces = 5;

// A short, printable quote of a bad piece for the fault line.
std::string quote(std::string_view s) {
    constexpr std::size_t limit = 40;
    std::string q = "\"";
    for (std::size_t i = 0; i < s.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        q += c < 0x20 ? '?' : static_cast<char>(c);
    }
    if (s.size() > limit) q += "...";
    q += '"';
    return q;
}

class FaultNote {
public:
    explicit FaultNote(LevelTextReport& report) : report_(report) {}
    void note(int piece, int entry, bool stopped, const std::string& what) {
        report_.stopped |= stopped;
        if (report_.fault) return;
        std::string where = "piece " + std::to_string(piece);
        if (entry > 0) where += " entry " + std::to_string(entry);
        report_.fault = LevelTextFault{piece, entry, stopped, where + ": " + what};
    }

private:
    LevelTextReport& report_;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool readInt(const char* b, const char* e, std::int32_t& out) {
    if (auto v = parseInt32(std::string_view(b, static_cast<std::size_t>(e - b)))) {
        out = *v;
        return true;
    }
    return false;
}

// One entry "code.x.y" (without its comma). False when it lacks three integers; `extra` is set
// when more "."-pieces follow the third.
bool readEntry(const char* b, const char* e, std::int32_t v[3], bool& extra) {
    auto dotIn = [e](const char* from) {
        return static_cast<const char*>(std::memchr(from, '.', static_cast<std::size_t>(e - from)));
    };
    const char* d1 = dotIn(b);
    if (!d1) return false;
    const char* d2 = dotIn(d1 + 1);
    if (!d2) return false;
    const char* d3 = dotIn(d2 + 1);
    extra = d3 != nullptr;
    return readInt(b, d1, v[0]) && readInt(d1 + 1, d2, v[1]) && readInt(d2 + 1, d3 ? d3 : e, v[2]);
}

bool allSpace(std::string_view s) {
    for (char c : s)
        if (!isSpace(c)) return false;
    return true;
}

// A plain number at p, as the game writes one (an optional minus, one to nine digits), and the
// `stop` right after it: where the stop stands, or null when the text there is in any other
// form. A level is mostly such numbers, so this loop is most of a load.
inline const char* plainNumber(const char* p, const char* end, char stop, std::int32_t& out) {
    const bool negative = p != end && *p == '-';
    p += negative;
    const char* const digits = p;
    std::uint32_t v = 0;
    unsigned d;
    while (p != end && (d = static_cast<unsigned>(*p - '0')) <= 9) {
        v = v * 10 + d;
        ++p;
    }
    if (p == digits || p - digits > 9 || p == end || *p != stop) return nullptr;
    out = negative ? -static_cast<std::int32_t>(v) : static_cast<std::int32_t>(v);
    return p;
}

// One entry in the form the game writes, "code.x.y," with plain numbers. False when the entry
// is in any other form; the general reader then takes it. `dots` receives where the two "."
// stand.
inline const char* plainEntry(const char* p, const char* end, LevelEntry& e, const char* dots[2]) {
    std::int32_t f[3];
    for (int k = 0; k < 3; ++k) {
        p = plainNumber(p, end, k < 2 ? '.' : ',', f[k]);
        if (!p) return nullptr;
        if (k < 2) dots[k] = p;
        ++p;
    }
    e = {f[0], f[1], f[2]};
    return p;
}

// The text of a piece of the previous entry ("11." or ".-57,") and its value: entries come in
// runs along a row that share code and y, so most entries only need their x read.
class RepeatedPiece {
public:
    static constexpr std::ptrdiff_t window = 8;
    // Remembers the `length` bytes at p (p has `window` readable bytes); false when too long.
    bool remember(const char* p, std::ptrdiff_t length, std::int32_t value) {
        valid_ = length <= window;
        if (!valid_) return false;
        mask_ = length == window ? ~0ull : (1ull << (8 * length)) - 1;
        bytes_ = load(p) & mask_;
        length_ = length;
        value_ = value;
        return true;
    }
    void forget() { valid_ = false; }
    // Whether the bytes at p repeat the piece (p has `window` readable bytes).
    bool repeatsAt(const char* p) const { return valid_ && (load(p) & mask_) == bytes_; }
    std::ptrdiff_t length() const { return length_; }
    std::int32_t value() const { return value_; }

private:
    static std::uint64_t load(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
        return w;
    }
    std::uint64_t bytes_ = 0, mask_ = 0;
    std::ptrdiff_t length_ = 0;
    std::int32_t value_ = 0;
    bool valid_ = false;
};

// A piece of an entry's text in one machine word as memcpy loads it, with a mask of its bytes.
struct TextPiece {
    std::uint64_t word = 0, mask = 0;
    std::ptrdiff_t length = 0;

    static std::uint64_t load(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    // The first `length` bytes (1 to 8) of the 8 at p.
    static TextPiece at(const char* p, std::ptrdiff_t length) {
        std::uint64_t mask = ~0ull;
        if (length < 8)
            mask = std::endian::native == std::endian::little ? (1ull << (8 * length)) - 1 : ~(~0ull >> (8 * length));
        return {load(p) & mask, mask, length};
    }
    // Whether the 8 bytes at p begin with the piece.
    bool beginsAt(const char* p) const { return ((load(p) ^ word) & mask) == 0; }
};

// ".x." for every x within the reach of the world: the middle of an entry.
const TextPiece& xPiece(std::int32_t x) {
    static const std::vector<TextPiece> pieces = [] {
        std::vector<TextPiece> all;
        for (std::int32_t x = -levelReach; x <= levelReach; ++x) {
            char text[16] = {};
            text[0] = '.';
            char* e = writeInt32(text + 1, x);
            *e++ = '.';
            all.push_back(TextPiece::at(text, e - text));
        }
        return all;
    }();
    return pieces[static_cast<std::size_t>(x + levelReach)];
}

// The entries that go on along a row after the last two: y the same, x one further each
// time. Most entries of a level are such; their text is compared with the expected pieces
// ("code." from the last entry, ".x." from a table, "y,") instead of read. An entry whose
// code changes (a collider's tiles change from cell to cell, lava breaks a run of water) has
// only its code read. Only cells within the reach of the world are expected (the others are
// refused anyway), so every piece fits a word.
class RowRun {
public:
    static constexpr int maxCodeDigits = 7;          // "code." in a word
    static constexpr std::ptrdiff_t window = 3 * 8;  // bytes readable at p for take()

    // Expects the entry after `e` along its row.
    void expectAfter(const LevelEntry& e) {
        valid_ = withinLevelReach(e.x, e.y) && e.x < levelReach && e.code >= 0;
        if (!valid_) return;
        char text[16] = {};
        char* end = writeInt32(text, e.code);
        const std::ptrdiff_t digits = end - text;
        valid_ = digits <= maxCodeDigits;
        if (!valid_) return;
        *end++ = '.';
        code_ = TextPiece::at(text, end - text);
        std::memset(text, 0, sizeof text);
        end = writeInt32(text, e.y);
        *end++ = ',';
        y_ = TextPiece::at(text, end - text);
        codeValue_ = e.code, x_ = e.x + 1, yValue_ = e.y;
    }
    void forget() { valid_ = false; }
    // Takes the expected entries at p into `out` (at most `room`, and only while p is at most
    // `last`, which leaves `window` bytes readable); p moves past them.
    std::size_t take(const char*& p, const char* last, LevelEntry* out, std::size_t room) {
        if (!valid_) return 0;
        // Locals, which the stores of the entries cannot change.
        TextPiece code = code_;
        const TextPiece y = y_;
        std::int32_t codeValue = codeValue_;
        const std::int32_t x0 = x_, yValue = yValue_;
        const TextPiece* const middles = &xPiece(x0);
        // Up to the end of the world's reach.
        const std::size_t most = std::min(room, static_cast<std::size_t>(levelReach - x0) + 1);
        std::size_t taken = 0;
        for (; taken < most && p <= last; ++taken) {
            const TextPiece& middle = middles[taken];
            const char* q = p + code.length - 1;  // the "." after the code
            if (!code.beginsAt(p)) [[unlikely]] {
                std::uint32_t value = 0;
                int digits = 0;
                for (unsigned d; digits < maxCodeDigits && (d = static_cast<unsigned>(p[digits] - '0')) <= 9; ++digits)
                    value = value * 10 + d;
                q = p + digits;
                if (digits == 0 || !middle.beginsAt(q) || !y.beginsAt(q + middle.length)) break;
                code = TextPiece::at(p, digits + 1);
                codeValue = static_cast<std::int32_t>(value);
            } else if (!middle.beginsAt(q) || !y.beginsAt(q + middle.length)) {
                break;
            }
            out[taken] = {codeValue, x0 + static_cast<std::int32_t>(taken), yValue};
            p = q + middle.length + y.length;
        }
        code_ = code;
        codeValue_ = codeValue;
        x_ = x0 + static_cast<std::int32_t>(taken);
        valid_ = x_ <= levelReach;
        return taken;
    }

private:
    TextPiece code_, y_;
    std::int32_t codeValue_ = 0, x_ = 0, yValue_ = 0;
    bool valid_ = false;
};

}  // namespace

void readLevelEntries(std::string_view entries, LevelTextSink& sink, LevelTextReport& report) {
    FaultNote faults(report);
    // Entries reach the sink in batches: one call per few hundred entries, not one per entry.
    constexpr std::size_t batchSize = 512;
    LevelEntry batch[batchSize];
    std::size_t n = 0;
    // `last` is the number of the batch's last entry, for naming a refused one.
    auto flush = [&](int last) {
        if (n == 0) return;
        bool allWithinReach = true;
        for (std::size_t i = 0; i < n; ++i) allWithinReach &= withinLevelReach(batch[i].x, batch[i].y);
        if (!allWithinReach) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const LevelEntry& e = batch[i];
                if (withinLevelReach(e.x, e.y)) {
                    batch[kept++] = e;
                    continue;
                }
                ++report.beyondReach;
                faults.note(4, last - static_cast<int>(n - 1 - i), false,
                            "cell (" + std::to_string(e.x) + ", " + std::to_string(e.y) +
                                ") lies beyond the reach of the world (-" + std::to_string(levelReach) + " to " +
                                std::to_string(levelReach) + "); left out");
            }
            n = kept;
        }
        if (n > 0) sink.onEntries(batch, n);
        report.entries += static_cast<int>(n);
        n = 0;
    };
    const char* p = entries.data();
    const char* const end = p + entries.size();
    int number = 0;
    RepeatedPiece code, y;
    RowRun run;
    LevelEntry last{0, 0, 0};
    bool haveLast = false;
    // Room for a whole entry's window reads past p.
    constexpr std::ptrdiff_t margin = 4 * RepeatedPiece::window;
    static_assert(margin >= RowRun::window);
    for (;;) {
        for (;;) {
            LevelEntry& e = batch[n];
            if (end - p >= margin) {
                if (const std::size_t taken = run.take(p, end - margin, batch + n, batchSize - n)) {
                    number += static_cast<int>(taken);
                    n += taken;
                    if (n == batchSize) flush(number);
                    continue;
                }
            }
            const char* next = nullptr;
            if (end - p >= margin && code.repeatsAt(p)) {
                // x of an entry whose code repeats ends at the "." that starts the y piece.
                const char* yAt = plainNumber(p + code.length(), end, '.', e.x);
                if (yAt && end - yAt >= RepeatedPiece::window && y.repeatsAt(yAt)) {
                    e.code = code.value();
                    e.y = y.value();
                    next = yAt + y.length();
                }
            }
            if (!next) {
                const char* dots[2];
                next = plainEntry(p, end, e, dots);
                if (!next) break;
                if (end - p >= margin) {
                    // Learn the pieces of this entry for the ones that follow it.
                    code.remember(p, dots[0] + 1 - p, e.code);
                    y.remember(dots[1], next - dots[1], e.y);
                } else {
                    code.forget();
                    y.forget();
                }
            }
            // Two entries side by side on a row begin a run worth expecting (its codes may change).
            if (haveLast && e.y == last.y && last.x != INT32_MAX && e.x == last.x + 1)
                run.expectAfter(e);
            else
                run.forget();
            last = e;
            haveLast = true;
            p = next;
            ++number;
            if (++n == batchSize) flush(number);
        }
        const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
        if (!comma) break;
        ++number;
        bool extra = false;
        std::int32_t v[3];
        const std::string_view piece(p, static_cast<std::size_t>(comma - p));
        if (!readEntry(p, comma, v, extra)) {
            flush(number - 1);
            faults.note(4, number, true, quote(piece) + " is not an entry code.x.y of three whole numbers");
            return;
        }
        if (extra) {
            flush(number - 1);
            faults.note(4, number, false, quote(piece) + " holds more than three numbers");
        }
        batch[n] = {v[0], v[1], v[2]};
        if (++n == batchSize) flush(number);
        p = comma + 1;
    }
    flush(number);
    const std::string_view tail(p, static_cast<std::size_t>(end - p));
    if (!tail.empty() && !allSpace(tail))
        faults.note(4, number + 1, false, quote(tail) + " after the last \",\" is not a finished entry");
}

LevelTextReport readLevelText(std::string_view text, LevelTextSink& sink) {
    LevelTextReport report;
    FaultNote faults(report);

    // Only the first five pieces matter; find their ends without splitting the entries.
    std::size_t bars[levelPieces];
    int found = 0;
    for (std::size_t at = 0; found < levelPieces; ++at) {
        at = text.find('|', at);
        if (at == std::string_view::npos) break;
        bars[found++] = at;
    }
    auto piece = [&](int i) {
        const std::size_t begin = i == 0 ? 0 : bars[i - 1] + 1;
        const std::size_t end = i < found ? bars[i] : text.size();
        return text.substr(begin, end - begin);
    };
    const int pieces = found + 1;  // at least, once all five bars are there
    auto missing = [&](int i) {
        faults.note(i, 0, true,
                    "missing: the text has " + std::to_string(pieces) + (pieces == 1 ? " piece" : " pieces") +
                        " where a level has " + std::to_string(levelPieces));
    };

    sink.onName(piece(0));
    if (pieces < 2) return missing(1), report;
    sink.onDescription(piece(1));
    if (pieces < 3) return missing(2), report;

    const std::string_view spawnText = piece(2);
    std::string_view spawnRest = spawnText;
    std::optional<float> xyz[3];
    bool morePieces = true;
    for (int i = 0; i < 3 && morePieces; ++i) {
        const std::size_t q = spawnRest.find('Q');
        morePieces = q != std::string_view::npos;
        xyz[i] = parseFloat32(spawnRest.substr(0, q));
        if (morePieces) spawnRest.remove_prefix(q + 1);
    }
    if (!xyz[0] || !xyz[1] || !xyz[2]) {
        faults.note(2, 0, true, quote(spawnText) + " is not a spawn xQyQz of three numbers");
        return report;
    }
    // An avatar put at "nan", "inf" or a million cells away would be lost to the player (and
    // every camera and cell sum that follows it would run off the ends of its numbers); the
    // tiles still load.
    auto near = [](float v) { return std::isfinite(v) && std::fabs(v) <= static_cast<float>(levelReach); };
    if (near(*xyz[0]) && near(*xyz[1]) && near(*xyz[2]))
        sink.onSpawn({*xyz[0], *xyz[1], *xyz[2]});
    else
        faults.note(2, 0, false,
                    quote(spawnText) + " is not a position in the world (-" + std::to_string(levelReach) + " to " +
                        std::to_string(levelReach) + ")");
    if (morePieces) faults.note(2, 0, false, quote(spawnText) + " holds more than three numbers");
    if (pieces < 4) return missing(3), report;
    if (!parseFloat32(piece(3))) faults.note(3, 0, false, quote(piece(3)) + " is not a camera size");
    if (pieces < 5) return missing(4), report;

    const std::string_view entries = piece(4);
    // Everything after the "|" that ends the entries piece, if one does.
    const std::optional<std::string_view> rest =
        found == levelPieces ? std::optional(text.substr(bars[levelPieces - 1] + 1)) : std::nullopt;
    if (entries.empty()) {
        sink.onNoEntries();
    } else {
        sink.onEntriesStart();
        readLevelEntries(entries, sink, report);
        if (report.stopped) return report;
    }
    if (rest) {
        const int extraPieces = static_cast<int>(std::count(rest->begin(), rest->end(), '|')) + 1;
        faults.note(levelPieces, 0, false,
                    "the text has " + std::to_string(levelPieces + extraPieces) + " pieces where a level has " +
                        std::to_string(levelPieces) + "; a \"|\" in the name or description splits it");
    }
    return report;
}

std::string_view cutToLevelTextLength(std::string_view text) {
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (++characters > maxLevelTextCharacters) return text.substr(0, i);
    }
    return text;
}

}  // namespace game
