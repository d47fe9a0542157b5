#include "game/world/LevelTextReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "game/world/NumberForms.h"
#include "game/world/RunEntryText.h"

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
    void note(int piece, int entry, bool stopped, std::string what) {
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

// One entry in the form the game writes, "code.x.y," with plain numbers (an optional minus,
// one to nine digits). False when the entry is in any other form; the general reader then
// takes it. A level is mostly such entries, so this loop is most of a load.
// `dots` receives where the two "." stand.
inline const char* plainEntry(const char* p, const char* end, LevelEntry& e, const char* dots[2]) {
    std::int32_t f[3];
    for (int k = 0; k < 3; ++k) {
        const bool negative = p != end && *p == '-';
        p += negative;
        const char* const digits = p;
        std::uint32_t v = 0;
        unsigned d;
        while (p != end && (d = static_cast<unsigned>(*p - '0')) <= 9) {
            v = v * 10 + d;
            ++p;
        }
        if (p == digits || p - digits > 9 || p == end || *p != (k < 2 ? '.' : ',')) return nullptr;
        f[k] = negative ? -static_cast<std::int32_t>(v) : static_cast<std::int32_t>(v);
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

// The text the next entry has when it goes on with the run along a row that the last two
// entries began: the same code and y, x one further. Most entries of a level are such.
class RunPrediction {
public:
    static constexpr int maxCodeDigits = 9;
    static constexpr std::ptrdiff_t window = RunEntryText::maxLength;  // bytes compared
    // Expects the entry after `e` in its run.
    void expectAfter(const LevelEntry& e) {
        text_.set(e.code, e.x, e.y);
        valid_ = text_.next() && text_.fits();
    }
    void forget() { valid_ = false; }
    // Whether the text at p (which has `window` readable bytes) is the expected entry.
    bool matches(const char* p) const { return valid_ && text_.matches(p); }
    LevelEntry entry() const { return {text_.code(), text_.x(), text_.y()}; }
    std::ptrdiff_t length() const { return text_.length(); }
    // The expected entry came: expect the one after it.
    void advance() { valid_ = text_.next() && text_.fits(); }
    // The entry at p when it goes on with the run after another code (the collider's tiles
    // change from cell to cell, lava breaks a run of water): its x and y are the expected
    // ones, so only the code is read. p has `codeWindow` readable bytes; it moves past the
    // entry, which is then expected to go on with its own code.
    static constexpr std::ptrdiff_t codeWindow = maxCodeDigits + 1 + window;
    bool takeOtherCode(const char*& p, LevelEntry& e) {
        if (!valid_) return false;
        std::uint32_t code = 0;
        int digits = 0;
        for (unsigned d; digits < maxCodeDigits && (d = static_cast<unsigned>(p[digits] - '0')) <= 9; ++digits)
            code = code * 10 + d;
        if (digits == 0 || p[digits] != '.' || !text_.matchesAfterCode(p + digits)) return false;
        const std::ptrdiff_t afterCode = text_.length() - (text_.xAt() - 1);
        e = {static_cast<std::int32_t>(code), text_.x(), text_.y()};
        text_.changeCode(e.code, digits, p);
        p += digits + afterCode;
        advance();
        return true;
    }
    // Takes the entries of the run that stand at p, while they come as expected, into `out`
    // (at most `room`, and only while p is at most `last`, which leaves the window readable);
    // p moves past them. Through a stretch of simple steps the expected text sits in
    // registers: no entry waits for the one before it to be stored.
    std::size_t take(const char*& p, const char* last, LevelEntry* out, std::size_t room) {
        std::size_t taken = 0;
        while (valid_) {
            const int steps = text_.simpleSteps();
            const std::uint64_t m0 = text_.mask(0), m1 = text_.mask(1);
            const std::uint64_t d0 = text_.stepDelta(0), d1 = text_.stepDelta(1);
            std::uint64_t w0 = text_.word(0), w1 = text_.word(1);
            const std::ptrdiff_t length = text_.length();
            const std::int32_t code = text_.code(), y = text_.y(), x0 = text_.x();
            int i = 0;
            for (; i <= steps && taken < room && p <= last; ++i) {
                std::uint64_t at[2];
                std::memcpy(at, p, sizeof at);
                if (((at[0] ^ w0) & m0) | ((at[1] ^ w1) & m1)) break;
                out[taken++] = {code, x0 + i, y};
                p += length;
                w0 += d0;
                w1 += d1;
            }
            if (i <= steps) {
                text_.skip(i);
                return taken;
            }
            // The whole stretch came: the next entry carries a digit or changes length.
            text_.skip(steps);
            advance();
        }
        return taken;
    }

private:
    RunEntryText text_;
    bool valid_ = false;
};

// x of an entry whose code repeats: a plain number ending at the "." that starts the y piece.
inline const char* plainX(const char* p, const char* end, std::int32_t& x) {
    const bool negative = p != end && *p == '-';
    p += negative;
    const char* const digits = p;
    std::uint32_t v = 0;
    unsigned d;
    while (p != end && (d = static_cast<unsigned>(*p - '0')) <= 9) {
        v = v * 10 + d;
        ++p;
    }
    if (p == digits || p - digits > 9 || p == end || *p != '.') return nullptr;
    x = negative ? -static_cast<std::int32_t>(v) : static_cast<std::int32_t>(v);
    return p;
}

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
    RunPrediction run;
    LevelEntry last{0, 0, 0};
    bool haveLast = false;
    // Room for a whole entry's window reads past p.
    constexpr std::ptrdiff_t margin = 4 * RepeatedPiece::window;
    static_assert(margin >= RunPrediction::window && margin >= RunPrediction::codeWindow);
    for (;;) {
        for (;;) {
            LevelEntry& e = batch[n];
            if (end - p >= margin && run.matches(p)) {
                const std::size_t taken = run.take(p, end - margin, batch + n, batchSize - n);
                number += static_cast<int>(taken);
                n += taken;
                if (n == batchSize) flush(number);
                continue;
            }
            if (end - p >= margin && run.takeOtherCode(p, e)) {
                ++number;
                if (++n == batchSize) flush(number);
                continue;
            }
            const char* next = nullptr;
            if (end - p >= margin && code.repeatsAt(p)) {
                const char* yAt = plainX(p + code.length(), end, e.x);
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

}  // namespace game
