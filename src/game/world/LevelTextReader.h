// Reads level text the way a level scene loads it: name, description, spawn, then every entry
// in text order. The camera size is checked but never applied (the scene keeps its own).
//
// A text that breaks the grammar is read as far as it can be: a fault that leaves no sensible
// way on (too few pieces, a spawn or an entry without its numbers) stops the reading there,
// with everything before it already handed over; a fault that loses only what it covers (text
// after the last ",", an entry or spawn with extra numbers, pieces after the entries, an
// unreadable camera size, an entry or a spawn beyond the reach of the world, which is left out)
// is noted and the reading goes on. Either way the first fault is reported, so the caller can
// keep the original file safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "game/world/LevelReach.h"

namespace game {

// The longest slot file a level scene or the checker reads. A full world of six layers is
// about 3 MB of text; the largest level the game can write at all, every cell within its
// reach on all six layers (largestWritableLevel, LargestLevel.h), is 74,016,133 bytes, and
// this leaves a third more above it, so every level the game saves reads back. A longer file
// holds no level the game wrote, and is left unread (and untouched) rather than allowed to
// take the device's memory.
inline constexpr std::size_t maxLevelFileBytes = std::size_t{96} << 20;

// The longest level name or description, in characters. Far more than any screen shows (the
// menu shows 30 of them); a longer text in a file is cut to this on load, reported, and the
// file kept, so a file of one huge name cannot take the device's memory.
inline constexpr int maxLevelTextCharacters = 1000;
// `text` cut to at most maxLevelTextCharacters characters (a UTF-8 character is one lead byte
// and the bytes that continue it).
std::string_view cutToLevelTextLength(std::string_view text);

struct LevelEntry {
    std::int32_t code, x, y;
};

class LevelTextSink {
public:
    virtual ~LevelTextSink() = default;
    virtual void onName(std::string_view /*name*/) {}
    virtual void onDescription(std::string_view /*description*/) {}
    virtual void onSpawn(engine::Vec3 /*position*/) {}
    // The entries piece is empty: a level that has no tiles yet.
    virtual void onNoEntries() {}
    // The entries piece holds something; its entries follow.
    virtual void onEntriesStart() {}
    virtual void onEntry(std::int32_t /*code*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
    // Entries come in batches, in text order; by default one by one to onEntry.
    virtual void onEntries(const LevelEntry* entries, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) onEntry(entries[i].code, entries[i].x, entries[i].y);
    }
};

struct LevelTextFault {
    int piece = 0;         // 0 name, 1 description, 2 spawn, 3 camera size, 4 entries, 5.. extra
    int entry = 0;         // 1-based entry number within the entries piece, 0 when not an entry
    bool stopped = false;  // the reading ended here
    std::string what;      // "piece 4 entry 3: ..." ready for a log line
};

struct LevelTextReport {
    int entries = 0;                      // entries handed to the sink
    int beyondReach = 0;                  // entries refused for lying beyond levelReach
    std::optional<LevelTextFault> fault;  // the first fault in text order
    bool stopped = false;                 // a fault ended the reading early
    bool followsGrammar() const { return !fault; }
};

LevelTextReport readLevelText(std::string_view text, LevelTextSink& sink);

// Only the entries piece ("code.x.y,code.x.y,"); faults name piece 4.
void readLevelEntries(std::string_view entries, LevelTextSink& sink, LevelTextReport& report);

}  // namespace game
