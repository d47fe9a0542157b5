/*
 * Sets a text into a box by trying sizes from the asked one downwards, breaking it into lines anew
 * at each size because widths change with it. The first size at which both the line count and the
 * line widths fit wins. When even the smallest fails, its lines are kept and, if asked, cut to the
 * box's height first and then to its width. Widths come from the caller's measure function, and
 * cuts fall between UTF-8 characters.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kEllipsis = "...";
// Sizes tried between the asked one and the floor, as shares of the asked size.
constexpr float kShrinkStep = 0.05f;
// Measurements are whole pixels; a hair of slack keeps an exact fit a fit.
constexpr float kSlack = 0.5f;

// Byte offsets where a UTF-8 character starts, and the end.
std::vector<std::size_t> characterStarts(std::string_view s) {
    // Continuation bytes (10xxxxxx) are skipped: a one-byte character followed by a two-byte one
    // gives 0, 1, 3.
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) at.push_back(i);
    at.push_back(s.size());
    return at;
}

// Bytes of the longest start of `text` (at least one character) that fits `width`.
std::size_t fittingStart(const std::string& text, float width, float size, const TextWidth& measure) {
    const std::vector<std::size_t> at = characterStarts(text);
    // Binary search, which relies on a longer start never measuring narrower. Rounding mid up
    // keeps it moving: lo 3, hi 4 tries 4, where rounding down would try 3 forever.
    std::size_t lo = 1, hi = at.size() - 1;  // characters kept
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (measure(std::string_view(text).substr(0, at[mid]), size) <= width + kSlack)
            lo = mid;
        else
            hi = mid - 1;
    }
    // An empty text has a single offset, so lo = 1 would read past the end without the min.
    return at[std::min(lo, at.size() - 1)];
}

// Gives at least one line: an empty text, or an empty paragraph between two breaks, becomes an
// empty line.
std::vector<std::string> wrapLines(std::string_view utf8, float width, float size, bool wrap,
                                   const TextWidth& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        const std::string_view para = utf8.substr(start, end - start);
        if (!wrap) {
            lines.emplace_back(para);
        } else {
            std::string current;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t j = para.find(' ', i);
                if (j == std::string_view::npos) j = para.size();
                std::string_view word = para.substr(i, j - i);
                std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
                if (!current.empty() && measure(candidate, size) > width + kSlack) {
                    lines.push_back(std::move(current));
                    candidate = std::string(word);
                }
                // A word wider than a whole line (a name without spaces) is broken where the
                // line is full.
                while (measure(candidate, size) > width + kSlack) {
                    const std::size_t cut = fittingStart(candidate, width, size, measure);
                    // A single character wider than the line cannot be cut further; it stays
                    // whole, or this loop would never end.
                    if (cut == 0 || cut >= candidate.size()) break;
                    lines.push_back(candidate.substr(0, cut));
                    candidate.erase(0, cut);
                }
                current = std::move(candidate);
                i = j + 1;
            }
            lines.push_back(std::move(current));
        }
        // This passes the size after the last paragraph and ends the loop; after a closing line
        // break it equals the size, so one more, empty line follows.
        start = end + 1;
    }
    return lines;
}

bool linesFit(const std::vector<std::string>& lines, float width, float height, float size, const TextWidth& measure) {
    if (static_cast<float>(lines.size()) * size > height + kSlack) return false;
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return measure(l, size) <= width + kSlack; });
}

// The longest start of `line` that, followed by "...", fits `width`; "..." alone at worst.
std::string shortenToFit(std::string_view line, float width, float size, const TextWidth& measure) {
    const std::vector<std::size_t> at = characterStarts(line);
    // Keeping zero characters is never measured, so the search ends there when nothing longer
    // fits.
    std::size_t lo = 0, hi = at.size() - 1;  // characters kept
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        std::string trial(line.substr(0, at[mid]));
        while (!trial.empty() && trial.back() == ' ') trial.pop_back();
        if (measure(trial + kEllipsis, size) <= width + kSlack)
            lo = mid;
        else
            hi = mid - 1;
    }
    std::string kept(line.substr(0, at[lo]));
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    return kept + kEllipsis;
}

}  // namespace

TextLines layoutText(std::string_view utf8, float width, float height, float size, const TextFit& fit,
                     const TextWidth& measure) {
    TextLines out;
    const float floor = size * std::clamp(fit.minScale, 0.05f, 1.0f);
    for (float share = 1;; share -= kShrinkStep) {
        // The max makes the last try exactly the floor: size 20 with minScale 0.92 tries 20, 19
        // and 18.4.
        const float s = std::max(floor, size * share);
        out.lines = wrapLines(utf8, width, s, fit.wrap, measure);
        out.size = s;
        if (linesFit(out.lines, width, height, s, measure)) return out;
        if (s <= floor) break;
    }
    out.fits = false;
    if (!fit.ellipsis) return out;

    const float s = out.size;
    // Whole lines the height has room for, 2 for a height of 50 at size 20, but at least one, so a
    // box lower than a line keeps its first line and ends with fits false.
    const std::size_t room = static_cast<std::size_t>(std::max(1.0f, std::floor((height + kSlack) / s)));
    if (out.lines.size() > room) {
        out.lines.resize(room);
        std::string& last = out.lines.back();
        last = shortenToFit(last + "  ", width, s, measure);  // the spaces never show: "..." follows
        out.shortened = true;
    }
    // Lines set without wrapping can still be too wide here, as can a lone character wider than
    // the box.
    for (std::string& line : out.lines)
        if (measure(line, s) > width + kSlack) {
            line = shortenToFit(line, width, s, measure);
            out.shortened = true;
        }
    out.fits = static_cast<float>(out.lines.size()) * s <= height + kSlack;
    return out;
}

}  // namespace engine
