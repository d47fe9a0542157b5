// The level text: the writer, the layer walk and the reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "WorldLayers.h"
#include "game/world/Level.h"
#include "game/world/LevelLayers.h"
#include "game/world/LevelTextReader.h"

using namespace game;
using engine::CellCoord;

namespace {

// Checks the level text in both directions. Saving goes from tile layers through collectLayers()
// or appendLiveLevelText() to a string, and loading goes through readLevelText() into a sink.
// Recorder stands in as the sink where a test looks at the raw calls, and TilePlacer where tiles
// have to land on layers. The fast ways of writing and reading runs of entries are held against
// text built with std::to_string, so a shortcut that changes one byte or number shows up.
const TileAssets& A() { return tileAssets(); }

// Records everything the reader hands over.
struct Recorder : LevelTextSink {
    // A value that differs from an empty string, so a name that was never handed over can be told
    // from one that was handed over empty.
    std::string name = "<unset>", description = "<unset>";
    std::optional<engine::Vec3> spawn;
    bool noEntries = false;
    std::vector<std::array<int, 3>> entries;
    // The assignment copies the characters, so the recorder stays usable after the text that was
    // read is gone.
    void onName(std::string_view n) override { name = n; }
    void onDescription(std::string_view d) override { description = d; }
    void onSpawn(engine::Vec3 p) override { spawn = p; }
    void onNoEntries() override { noEntries = true; }
    void onEntry(std::int32_t c, std::int32_t x, std::int32_t y) override { entries.push_back({c, x, y}); }
};

// Builds the record first and serializes it last: the four head fields, then the tiles
// collectLayers() takes from the layers. The text comes out as
// name|description|spawn|camera|entries, with "Q" between the spawn's numbers.
std::string saveText(WorldLayers& w, std::string name, std::string description, engine::Vec3 spawn, float cam) {
    Level level;
    level.levelName = std::move(name);
    level.levelDescription = std::move(description);
    level.spawnPlayerPos = spawn;
    level.spawnCamScale = cam;
    collectLayers(level, w.ptrs());
    return level.Serialize();
}

// An entry is code.x.y, so Sand at (0, -1) becomes "10.0.-1". Lower rows come first and lower x
// first within a row, whatever order the cells were set in: the wall at (5, 5) is set before the
// fire at (4, 5) yet is written after it. Code 0 is a real tile, not a mark for "none".
TEST(LevelText, WorkedExampleByteForByte) {
    WorldLayers w;
    w[TileLayer::ground].set({0, -1, 0}, &A().Sand);
    w[TileLayer::ground].set({-1, 0, 0}, &A().Grass);
    w[TileLayer::ground].set({0, 0, 0}, &A().Grass);
    w[TileLayer::liquid].set({2, 1, 0}, &A().LavaAniTile);
    w[TileLayer::collider].set({5, 5, 0}, &A().GreyWallRuleTile);
    w[TileLayer::collider].set({4, 5, 0}, &A().FireplaceFullAniTile);
    EXPECT_EQ(saveText(w, "My farm", "Two walls and a fire", {2.5f, -1, -10}, 12),
              "My farm|Two walls and a fire|2.5Q-1Q-10|12|10.0.-1,11.-1.0,11.0.0,74.2.1,120.4.5,0.5.5,");

    // With no tiles the text still ends in the "|" after the camera size. The reader needs that
    // bar: without it piece 4 counts as missing and reading stops.
    WorldLayers empty;
    EXPECT_EQ(saveText(empty, "My farm", "Two walls and a fire", {0, 0, -10}, 15),
              "My farm|Two walls and a fire|0Q0Q-10|15|");
    EXPECT_EQ(saveText(empty, "", "", {0, 0, -10}, 15), "||0Q0Q-10|15|");
}

TEST(LevelText, WalkIsRowsBeforeColumnsAndSkipsUnsavedTiles) {
    WorldLayers w;
    engine::CellLayer& ground = w[TileLayer::ground];
    ground.set({5, 0, 0}, &A().Grass);
    ground.set({-5, 1, 0}, &A().Sand);
    ground.set({0, 0, 0}, &A().FlameBlueAniTile);  // decoration: not saved
    // A tile that does not come from the asset table, so it has no code to save and the walk has
    // to pass over it.
    engine::PlainTile foreign;
    ground.set({1, 0, 0}, &foreign);
    const std::vector<SavedTile> tiles = getTilesFromMap(ground);
    // Row 0 comes before row 1 although its x is larger, 5 against -5. The count is asserted
    // because the lines below index both records.
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].Position, (CellCoord{5, 0, 0}));
    EXPECT_EQ(tiles[0].Tile->Type, 11);
    EXPECT_EQ(tiles[1].Position, (CellCoord{-5, 1, 0}));
    EXPECT_EQ(tiles[1].Tile->Type, 10);
}

// Reads the very text the writer's worked example produces, which ties writer and reader to one
// form.
TEST(LevelText, ReadsTheWorkedExample) {
    Recorder r;
    const LevelTextReport report =
        readLevelText("My farm|Two walls and a fire|2.5Q-1Q-10|12|10.0.-1,11.-1.0,11.0.0,74.2.1,120.4.5,0.5.5,", r);
    EXPECT_TRUE(report.followsGrammar());
    EXPECT_EQ(r.name, "My farm");
    EXPECT_EQ(r.description, "Two walls and a fire");
    ASSERT_TRUE(r.spawn);
    EXPECT_EQ(*r.spawn, (engine::Vec3{2.5f, -1, -10}));
    const std::vector<std::array<int, 3>> expected = {{10, 0, -1}, {11, -1, 0}, {11, 0, 0},
                                                      {74, 2, 1},  {120, 4, 5}, {0, 5, 5}};
    EXPECT_EQ(r.entries, expected);
    EXPECT_FALSE(r.noEntries);
}

// One text and what the reader must make of it. Pieces are numbered from 0 and entries from 1 in
// the fault text, so "piece 4 entry 2" is the second tile entry after the fourth "|".
struct ReaderCase {
    const char* text;
    std::vector<std::array<int, 3>> entries;  // handed over, in order
    // True where nothing stands in piece 4, as in "15|" or "15||". A lone "," is different: it is
    // one empty entry, which is a fault.
    bool noEntries;
    // False for a malformed spawn such as "1Q2", which stops the reading, and also for a
    // well-formed one out of range such as "0Q-513Q-10", after which the reading goes on.
    bool spawnRead;
    const char* fault;  // nullptr: follows the grammar; else the start of the fault text
    // Compared only where a fault is expected. A fault need not stop the reader: a camera size of
    // "big" is reported and the entries after it still arrive.
    bool stopped;
};

TEST(LevelText, ReaderEdges) {
    // The report keeps the first fault, while stopped may come from a later one. In the case with
    // "11.513.0", entry 2 gives the fault text and is merely left out, "12.1.1" is still handed
    // over, and "11.0.x" in entry 5 is what stops the reading.
    const ReaderCase cases[] = {
        {"a|b|0Q0Q-10|15|", {}, true, true, nullptr, false},
        {"a|b|0Q0Q-10|15|11.-1.0,", {{11, -1, 0}}, false, true, nullptr, false},
        {"a|b|0Q0Q-10|15|-7.-100.-100,", {{-7, -100, -100}}, false, true, nullptr, false},
        // The text after the last "," is never placed.
        {"a|b|0Q0Q-10|15|11.0.0,12.1.0", {{11, 0, 0}}, false, true, "piece 4 entry 2: \"12.1.0\" after", false},
        // Skipped codes are still entries of the grammar; the reader hands them over.
        {"a|b|0Q0Q-10|15|29.0.0,999.1.1,11.2.2,", {{29, 0, 0}, {999, 1, 1}, {11, 2, 2}}, false, true, nullptr, false},
        {"a|b|0Q0Q-10|15|11.0.0,12.0.0,", {{11, 0, 0}, {12, 0, 0}}, false, true, nullptr, false},
        // Pieces after the entries are ignored, but the text no longer follows the grammar.
        {"a|b|0Q0Q-10|15|11.0.0,|extra|more", {{11, 0, 0}}, false, true, "piece 5: the text has 7 pieces", false},
        {"a|b|0Q0Q-10|15||", {}, true, true, "piece 5: the text has 6 pieces", false},
        {"a|b|0Q0Q-10|15|11.0.0.9,12.0.1,",
         {{11, 0, 0}, {12, 0, 1}},
         false,
         true,
         "piece 4 entry 1: \"11.0.0.9\" holds more",
         false},
        {"a|b|0Q0Q-10|15|11.0.0,11.x.0,12.0.1,", {{11, 0, 0}}, false, true, "piece 4 entry 2: \"11.x.0\" is not", true},
        {"a|b|0Q0Q-10|15|11.0,", {}, false, true, "piece 4 entry 1:", true},
        {"a|b|0Q0Q-10|15|,", {}, false, true, "piece 4 entry 1: \"\" is not", true},
        {"a|b|0Q0Q-10|15|99999999999.0.0,", {}, false, true, "piece 4 entry 1:", true},
        {"a|b|0Q0Q-10|big|11.0.0,", {{11, 0, 0}}, false, true, "piece 3: \"big\" is not a camera size", false},
        {"a|b|1Q2|15|11.0.0,", {}, false, false, "piece 2: \"1Q2\" is not a spawn", true},
        {"a|b|1Q2Q3Q4|15|11.0.0,", {{11, 0, 0}}, false, true, "piece 2: \"1Q2Q3Q4\" holds more", false},
        {"a|b|0Q0Q-10|15", {}, false, true, "piece 4: missing: the text has 4 pieces", true},
        {"a|b|nanQ0Q-10|15|11.0.0,", {{11, 0, 0}}, false, false, "piece 2: \"nanQ0Q-10\" is not a position", false},
        {"a|b|1Q-infQ-10|15|11.0.0,", {{11, 0, 0}}, false, false, "piece 2: \"1Q-infQ-10\" is not a position", false},
        // Nothing beyond the reach of the world is used: not the avatar, not a cell near the
        // ends of the int range. The rest still loads.
        {"a|b|1e30Q0Q-10|15|11.0.0,", {{11, 0, 0}}, false, false, "piece 2: \"1e30Q0Q-10\" is not a position", false},
        {"a|b|0Q-513Q-10|15|", {}, true, false, "piece 2: \"0Q-513Q-10\" is not a position in the world (-512", false},
        {"a|b|512Q-512Q-10|15|11.512.-512,11.-512.512,",
         {{11, 512, -512}, {11, -512, 512}},
         false,
         true,
         nullptr,
         false},
        {"a|b|0Q0Q-10|15|11.0.0,11.513.0,11.2147483647.-2147483648,12.1.1,11.0.x,",
         {{11, 0, 0}, {12, 1, 1}},
         false,
         true,
         "piece 4 entry 2: cell (513, 0) lies beyond the reach of the world (-512 to 512); left out",
         true},
        {"", {}, false, false, "piece 1: missing: the text has 1 piece", true},
        {"just a name", {}, false, false, "piece 1: missing", true},
        {" 1 . -2 . 3 ,", {}, false, false, "piece 1: missing", true},
        {"a|b|0Q0Q-10|15| 11 . -2 . 3 ,", {{11, -2, 3}}, false, true, nullptr, false},
        // Runs of entries sharing code and row, broken by near-misses of the same text.
        {"a|b|0Q0Q-10|15|11.5.3,11.6.3,110.5.3,11.5.30,11.7.3,1.7.3,11.-7.-3,11.8.-3,11.9.-30,11.9.-3,011.9.-3,",
         {{11, 5, 3},
          {11, 6, 3},
          {110, 5, 3},
          {11, 5, 30},
          {11, 7, 3},
          {1, 7, 3},
          {11, -7, -3},
          {11, 8, -3},
          {11, 9, -30},
          {11, 9, -3},
          {11, 9, -3}},
         false,
         true,
         nullptr,
         false},
        {"a|b|0Q0Q-10|15|11.5.3,11.6.3,11.7.3,11.8.3,11.x.3,11.9.3,",
         {{11, 5, 3}, {11, 6, 3}, {11, 7, 3}, {11, 8, 3}},
         false,
         true,
         "piece 4 entry 5: \"11.x.3\"",
         true},
        {"a|b|0Q0Q-10|15|11.5.3,11.6.3,11.7.3,11.8.3,11.9.3.1,11.10.3,",
         {{11, 5, 3}, {11, 6, 3}, {11, 7, 3}, {11, 8, 3}, {11, 9, 3}, {11, 10, 3}},
         false,
         true,
         "piece 4 entry 5: \"11.9.3.1\" holds more",
         false},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.text);
        Recorder r;
        const LevelTextReport report = readLevelText(c.text, r);
        EXPECT_EQ(r.entries, c.entries);
        EXPECT_EQ(r.noEntries, c.noEntries);
        EXPECT_EQ(r.spawn.has_value(), c.spawnRead);
        // Counts the entries handed to the sink, so one refused for lying beyond the world's reach
        // is not among them.
        EXPECT_EQ(report.entries, static_cast<int>(c.entries.size()));
        if (!c.fault) {
            EXPECT_TRUE(report.followsGrammar()) << report.fault->what;
        } else {
            ASSERT_TRUE(report.fault);
            // rfind() with position 0 can match only at the start, which makes this a prefix test;
            // the cases give just the beginning of the fault text.
            EXPECT_EQ(report.fault->what.rfind(c.fault, 0), 0u) << report.fault->what;
            EXPECT_EQ(report.stopped, c.stopped);
        }
    }
}

TEST(LevelText, ACellBeyondReachIsNamedByItsEntryAmongThousands) {
    // Entries come to the sink in batches; the refused one is still named by its own number,
    // after the fast path and after the general one (" 11" takes the general reader).
    for (const char* lead : {"11.0.0,", " 11.0.0,"}) {
        std::string text = "a|b|0Q0Q-10|15|";
        for (int i = 0; i < 700; ++i) text += lead;
        text += "11.-600.0,12.0.0,";
        Recorder r;
        const LevelTextReport report = readLevelText(text, r);
        ASSERT_TRUE(report.fault) << lead;
        EXPECT_EQ(report.fault->what,
                  "piece 4 entry 701: cell (-600, 0) lies beyond the reach of the world (-512 to "
                  "512); left out");
        EXPECT_EQ(report.beyondReach, 1);
        // The 700 leading entries plus "12.0.0" make 701. The refused cell is counted in
        // beyondReach instead, and it is entry 701 by its place in the text.
        EXPECT_EQ(report.entries, 701);
        EXPECT_EQ(r.entries.back(), (std::array<int, 3>{12, 0, 0}));
    }
}

TEST(LevelText, RunsAlongRowsWriteAndReadBackWhateverTheirDigits) {
    // Entries that go on along a row are written and read as a run; its x crosses every
    // change in the number of digits and the sign, and runs break where a code, a row or a
    // gap changes.
    std::vector<std::array<int, 3>> expected;
    for (int y : {-512, -100, -10, -1, 0, 7, 99, 512})
        for (int x = -512; x <= 512; ++x) {
            // Row 7 goes from x = -1 straight to x = 1, and from 12 to 14, so a writer or reader
            // that just counted x up would be wrong there.
            if (y == 7 && (x == 0 || x == 13)) continue;  // gaps
            // Row -1 changes code once, from 11 to 120 at x = 50. Rows 7 and -10 replace this
            // value below; in row 7, adding 512 keeps the index from going negative, so x = -512
            // takes code 0 and x = -510 takes 54.
            int code = y == -1 && x >= 50 ? 120 : (y == 99 ? 1 : 11);
            // Rows whose code changes from cell to cell (codes of one to nine digits, as on a
            // collider layer) or every seventh cell (lava in water).
            if (y == 7) code = std::array{0, 307, 54, 120, 123456789}[(x + 512) % 5];
            // A negative remainder also counts as true, so code 74 falls exactly on the multiples
            // of seven, such as x = -511, and 13 on the rest.
            if (y == -10) code = x % 7 ? 13 : 74;
            expected.push_back({code, x, y});
        }
    std::string text = "a|b|0Q0Q-10|15|", plain = text;
    {
        // No flush() is called here, so the writer has to have delivered its last entries by the
        // end of the block. Comparing the text inside the block could miss some of them.
        LevelEntryWriter writer(text);
        for (const auto& e : expected) writer.add(e[0], e[1], e[2]);
    }
    for (const auto& e : expected)
        plain += std::to_string(e[0]) + "." + std::to_string(e[1]) + "." + std::to_string(e[2]) + ",";
    EXPECT_EQ(text, plain) << "the writer counts x up as plain numbers read";
    Recorder r;
    const LevelTextReport report = readLevelText(text, r);
    EXPECT_FALSE(report.fault);
    EXPECT_EQ(r.entries, expected);
}

TEST(LevelText, EveryTargetGetsThePlainTextWhateverTheNumbers) {
    // x within the world's reach comes from a table, x beyond it is formatted; a target may
    // take pieces or lend the writer room of its own, up to a few entries at a time.
    struct Pieces : LevelEntryWriter::Target {
        // Takes pieces and lends no room, so the writer has to work from storage of its own.
        std::string text;
        void take(std::string_view piece) override { text += piece; }
    };
    // Lends the writer a buffer through space() and learns through filled() how much of it was
    // used. Text arriving by take() joins the same string, so the order of the two kinds of call
    // is checked as well.
    struct Lender : LevelEntryWriter::Target {
        std::size_t lent;
        std::string text, room;
        explicit Lender(std::size_t bytes) : lent(bytes) {}
        void take(std::string_view piece) override { text += piece; }
        std::span<char> space() override {
            // The room is filled with '#' anew for each loan, so bytes that the writer reports but
            // did not write would show in the text. Its size is exactly what was lent, which
            // bounds the span.
            room.assign(lent, '#');
            return room;
        }
        void filled(std::size_t bytes) override {
            // A failed assertion leaves only this method. The text then lacks those bytes and the
            // comparison in the test fails too.
            ASSERT_LE(bytes, lent);
            text.append(room, 0, bytes);
        }
    };
    // Values on both sides of the reach of 512, around changes in the number of digits, and at
    // both ends of the int range, where negating INT32_MIN would overflow.
    const std::int32_t xs[] = {INT32_MIN, -100000, -1000, -513, -512, -511, -100, -99, -10,  -9,    -1,       0,
                               1,         9,       10,    99,   100,  511,  512,  513, 1000, 99999, INT32_MAX};
    std::vector<std::array<std::int32_t, 3>> entries;
    // Gives 300 times 23, or 6900 entries. Every third i takes the ten-digit code and every fifth
    // the lowest y, so long and short entries alternate and buffers fill up at varying points
    // within an entry.
    for (int i = 0; i < 300; ++i)
        for (std::int32_t x : xs) entries.push_back({i % 3 ? 11 : 2000000000, x, i % 5 ? i : INT32_MIN});
    std::string plain;
    for (const auto& e : entries)
        plain += std::to_string(e[0]) + "." + std::to_string(e[1]) + "." + std::to_string(e[2]) + ",";
    // Flushes while the writer still exists, so the explicit call is exercised here, unlike in the
    // run test above, which leaves it to the end of the writer's life.
    auto write = [&](LevelEntryWriter& writer) {
        for (const auto& e : entries) writer.add(e[0], e[1], e[2]);
        writer.flush();
    };
    std::string text;
    {
        LevelEntryWriter writer(text);
        write(writer);
    }
    EXPECT_TRUE(text == plain) << "into a text";
    Pieces pieces;
    {
        LevelEntryWriter writer(pieces);
        write(writer);
    }
    EXPECT_TRUE(pieces.text == plain) << "in pieces";
    // The longest entry here, "2000000000.-2147483648.-2147483648,", has 35 characters. Room for
    // 20 cannot hold it, 43 holds one, 100 holds two, and even 70000 is less than the whole text,
    // so the writer has to cope with room running out in each case.
    for (std::size_t lent : {std::size_t{20}, std::size_t{43}, std::size_t{100}, std::size_t{70000}}) {
        Lender lender(lent);
        {
            LevelEntryWriter writer(lender);
            write(writer);
        }
        EXPECT_TRUE(lender.text == plain) << "in the target's room of " << lent << " bytes";
    }
}

TEST(LevelText, AnEntryGoingOnAlongTheRowAfterAnotherCodeReadsAsWritten) {
    // After two entries side by side the reader expects the row to go on, whatever the next
    // code: near-misses of the expected x and y, codes in other forms or too long to expect,
    // and the end of the world's reach take the general reader. The entries after them keep
    // the cases off the end of the text.
    const std::string after = "9.0.0,9.0.0,9.0.0,9.0.0,9.0.0,";
    // Round brackets make this five copies of the entry; the number has to match the entries in
    // the text above.
    const std::vector<std::array<int, 3>> afterEntries(5, {9, 0, 0});
    struct Case {
        std::string entries;
        std::vector<std::array<int, 3>> expected;  // before the entries after the case
        const char* fault;                         // the start of the fault line, or null
        bool stopped;
    };
    // In the first case "11.5.3,12.6.3" leads the reader to expect x = 7 in row 3. "13.7.30" has
    // that x, and its y merely begins with the expected digit, so taking it as row 3 would leave a
    // stray "0". In the third, "4.513.512" gives the fault, "3.514.512" is left out as well, and
    // reading still goes on.
    const Case cases[] = {
        {"11.5.3,12.6.3,13.7.30,1.8.3,-2.9.3,0014.10.3,1234567.11.3,12345678.12.3,7.13.3,7.14.3,8.16.3,",
         {{11, 5, 3},
          {12, 6, 3},
          {13, 7, 30},
          {1, 8, 3},
          {-2, 9, 3},
          {14, 10, 3},
          {1234567, 11, 3},
          {12345678, 12, 3},
          {7, 13, 3},
          {7, 14, 3},
          {8, 16, 3}},
         nullptr,
         false},
        {"11.9.-3,12.10.-3,1234567890.11.-3,5.12.-30,5.-13.-3,5.-12.-3,5.-11.-3,5.-10.-3,5.-10.-3,",
         {{11, 9, -3},
          {12, 10, -3},
          {1234567890, 11, -3},
          {5, 12, -30},
          {5, -13, -3},
          {5, -12, -3},
          {5, -11, -3},
          {5, -10, -3},
          {5, -10, -3}},
         nullptr,
         false},
        {"3.-512.-512,3.-511.-512,4.-510.-512,3.510.512,3.511.512,4.512.512,4.513.512,3.514.512,",
         {{3, -512, -512}, {3, -511, -512}, {4, -510, -512}, {3, 510, 512}, {3, 511, 512}, {4, 512, 512}},
         "piece 4 entry 7: cell (513, 512) lies beyond the reach",
         false},
        {"11.5.3,12.6.3,.7.3,", {{11, 5, 3}, {12, 6, 3}}, "piece 4 entry 3: \".7.3\" is not an entry", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        Recorder r;
        const LevelTextReport report = readLevelText("a|b|0Q0Q-10|15|" + c.entries + after, r);
        std::vector<std::array<int, 3>> expected = c.expected;
        // A reader that stopped never gets to the trailing entries, so they are expected only
        // where it went on.
        if (!c.stopped) expected.insert(expected.end(), afterEntries.begin(), afterEntries.end());
        EXPECT_EQ(r.entries, expected);
        if (!c.fault) {
            // The message is evaluated only if the check fails, that is when there is a fault, so
            // the dereference does not touch an empty one.
            EXPECT_FALSE(report.fault) << report.fault->what;
        } else {
            ASSERT_TRUE(report.fault);
            EXPECT_EQ(report.fault->what.rfind(c.fault, 0), 0u) << report.fault->what;
            EXPECT_EQ(report.stopped, c.stopped);
        }
    }
}

TEST(LevelText, AFaultStopsAfterWhatCameBefore) {
    Recorder r;
    // Pieces are handed over as they are read, not after the whole text has been checked, so a
    // sink may hold a name and description from a text that turns out to be cut short.
    readLevelText("name only|desc", r);
    EXPECT_EQ(r.name, "name only");
    EXPECT_EQ(r.description, "desc");
    EXPECT_FALSE(r.spawn);

    Recorder r2;
    readLevelText("n|d|3Q4Q-10", r2);
    ASSERT_TRUE(r2.spawn) << "the spawn comes before the missing pieces";
    EXPECT_EQ(*r2.spawn, (engine::Vec3{3, 4, -10}));
}

TEST(LevelText, EveryLoadableCodeRoundTrips) {
    // One cell per loadable code: load it, save the layers, load the text again.
    std::string entries;
    // Goes up only for a loadable code, so the code at index k of codes lies at x = -100 + k in
    // row 7. No two share a cell, and none can overwrite another.
    int x = -100;
    std::vector<int> codes;
    for (int c = 0; c < tileCodeLimit; ++c)
        if (A().loadEntry(c)) {
            codes.push_back(c);
            entries += std::to_string(c) + "." + std::to_string(x++) + ".7,";
        }
    WorldLayers w;
    TilePlacer placer(w.ptrs());
    const LevelTextReport report = readLevelText("n|d|0Q0Q-10|15|" + entries, placer);
    ASSERT_TRUE(report.followsGrammar());
    EXPECT_EQ(placer.skipped, 0);

    // Real rule and animated tiles lie on the layers, not the placeholders.
    EXPECT_EQ(w[TileLayer::collider].get({-100, 7, 0}), &A().GreyWallRuleTile);
    // Looks up the column of code 74 by its index in codes. Were 74 not loadable, find() would
    // return the end and the cell would be the one past the last entry, which is empty, so the
    // check would fail.
    EXPECT_EQ(w[TileLayer::liquid].get(
                  {-100 + static_cast<int>(std::find(codes.begin(), codes.end(), 74) - codes.begin()), 7, 0}),
              &A().LavaAniTile);

    const std::string saved = saveText(w, "n", "d", {0, 0, -10}, 15);
    WorldLayers again;
    TilePlacer placer2(again.ptrs());
    readLevelText(saved, placer2);
    for (int i = 0; i < tileLayerCount; ++i) {
        // Compares cells and tile pointers, so the second load must yield the very same asset
        // objects in the same order, not just tiles that look alike.
        std::vector<std::pair<CellCoord, const engine::TileAsset*>> a, b;
        w.owned[i].forEachInOrder([&](CellCoord c, const engine::TileAsset* t) { a.push_back({c, t}); });
        again.owned[i].forEachInOrder([&](CellCoord c, const engine::TileAsset* t) { b.push_back({c, t}); });
        EXPECT_EQ(a, b) << tileLayerName(static_cast<TileLayer>(i));
    }
    EXPECT_EQ(saveText(again, "n", "d", {0, 0, -10}, 15), saved);
}

TEST(LevelText, LiveLayerTextEqualsTheRecordText) {
    // Saves write straight from the layers; the text must be the record's, byte for byte.
    WorldLayers w;
    const engine::TileAsset* mix[] = {&A().Grass,           &A().GreyWallRuleTile, &A().LavaAniTile,
                                      &A().FlameRedAniTile, &A().crop(5, 1),       &A().Sand,
                                      &A().WaterBase,       &A().Waterfall};
    // Spreads 3000 tiles over x from -150 to 160 and y from -140 to 156 without using a cell
    // twice. Since 7 and 8 share no factor, the index runs through the whole mix: i = 1 puts
    // Waterfall at (-113, -87). Tiles land on layers without regard to their kind.
    for (int i = 0; i < 3000; ++i) {
        const int x = (i * 37) % 311 - 150, y = (i * 53) % 297 - 140;
        w.owned[i % tileLayerCount].set({x, y, 0}, mix[(i * 7) % 8]);
    }
    Level head;
    head.levelName = "Mixed";
    head.levelDescription = "every kind";
    head.spawnPlayerPos = {-3.25f, 1e-5f, -10};
    head.spawnCamScale = 7.5f;
    // Starts with text already in it, because the live writer must append and leave what is there
    // alone.
    std::string live = "prefix:";
    appendLiveLevelText(head, w.ptrs(), live);
    Level full = head;
    collectLayers(full, w.ptrs());
    EXPECT_EQ(live, "prefix:" + full.Serialize());
    // Pins the head to fixed bytes, since the comparison above would still pass if both ways of
    // writing shared a mistake in the numbers.
    EXPECT_EQ(live.rfind("prefix:Mixed|every kind|-3.25Q1E-05Q-10|7.5|", 0), 0u);
}

TEST(LevelText, PlaceholderLyingOnALayerLoadsAsTheRealTile) {
    WorldLayers w;
    w[TileLayer::collider].set({3, 3, 0}, &A().GreyWallPlaceholderTile);
    w[TileLayer::liquid].set({4, 3, 0}, &A().lavaPlaceholderTile);
    w[TileLayer::collider].set({5, 3, 0}, &A().FireplaceFullPlaceholderTile);
    const std::string saved = saveText(w, "", "", {0, 0, -10}, 15);
    // A placeholder is saved under its real tile's code, so the loaded layers hold the real tiles.
    // The liquid entry comes first although its x lies between the other two, because layers are
    // written one after another.
    EXPECT_EQ(saved, "||0Q0Q-10|15|74.4.3,0.3.3,120.5.3,");
    WorldLayers loaded;
    TilePlacer placer(loaded.ptrs());
    readLevelText(saved, placer);
    EXPECT_EQ(loaded[TileLayer::collider].get({3, 3, 0}), &A().GreyWallRuleTile);
    EXPECT_EQ(loaded[TileLayer::liquid].get({4, 3, 0}), &A().LavaAniTile);
    EXPECT_EQ(loaded[TileLayer::collider].get({5, 3, 0}), &A().FireplaceFullAniTile);
}

TEST(LevelText, LaterEntryForACellWinsAndSkippedCodesChangeNothing) {
    WorldLayers w;
    TilePlacer placer(w.ptrs());
    // Codes 11 and 12 both go to cell (0, 0), and the later one stays. The other eight entries aim
    // at (1, 1) and are skipped.
    readLevelText("n|d|0Q0Q-10|15|11.0.0,29.1.1,50.1.1,996.1.1,997.1.1,998.1.1,999.1.1,286.1.1,1000.1.1,12.0.0,",
                  placer);
    EXPECT_EQ(w[TileLayer::ground].get({0, 0, 0}), &A().GrassFlowery);
    EXPECT_EQ(placer.skipped, 8);
    // Counts placements, not occupied cells: both entries for (0, 0) are included though one tile
    // remains.
    EXPECT_EQ(placer.placed[static_cast<int>(TileLayer::ground)], 2);
    for (auto& layer : w.owned) EXPECT_FALSE(layer.has({1, 1, 0}));
}

}  // namespace
