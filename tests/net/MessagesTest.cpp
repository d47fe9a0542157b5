// The messages a guest and a host send each other: each reads back as it was written, and a
// packet that is not exactly a message of the side that reads it (cut short, too long, a count
// past its limit, a position that is no number, a step that wraps a coordinate) reads as none.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "net/Bytes.h"
#include "net/Messages.h"

namespace {

using namespace net;

// Samples shared by the read-back test and the cut-short test. A new kind of guest message is
// covered by both once it is added here.
std::vector<GuestMessage> everyGuestMessage() {
    // The centres make the steps between them go both ways: x goes up by 1 and then by 139, y
    // stays and then drops by 107.
    Stamp stamp{7, 1, 3, 11, {{-100, 100}, {-99, 100}, {40, -7}}};
    // The first two cells differ only in x, by one, while the later ones change the first field,
    // the tile or both. The list so holds neighbours that can share a run and neighbours that
    // cannot.
    CellWrites writes{8, {{0, 11, 5, 5}, {0, 11, 6, 5}, {5, emptyTile, 6, 5}, {5, 120, -512, 512}}};
    return {Hello{protocolVersion, "Ada ✿", {10, 200, 30}},
            Proof{*newNonce(), joinProof("654321", *newNonce(), *newNonce())},
            stamp,
            writes,
            StrokeEnd{9},
            Tap{{3, -4}},
            Harvest{{-100, -100}},
            Undo{},
            Redo{},
            Position{2.5f, -99.75f},
            Look{{1, 2, 3}}};
}

// The host's side of the same samples. The values must lie within the reader's limits, such as a
// welcome with a number other than 0, or the read-back test fails.
std::vector<HostMessage> everyHostMessage() {
    return {Challenge{*newNonce()},
            Refused{RefusalReason::refusedForNow, 60},
            Welcome{3, 5, 4},
            LevelPiece{{1, 2, 3, 4}},
            Players{{{0, "Host", {255, 0, 0}}, {3, "Guest", {0, 0, 255}}}},
            CellChanges{{{0, 11, 1, 1}, {0, 11, 2, 1}, {1, emptyTile, 2, 1}}},
            Ack{42, 3, 0},
            Positions{{{0, 1.5f, 2}, {7, -3, 4}}},
            Warning{WarningKind::slowDown},
            LevelHead{"My farm", "Two walls and a fire"},
            Goodbye{GoodbyeReason::hostLeft}};
}

TEST(Messages, EveryMessageReadsBackAsItWasWritten) {
    for (const GuestMessage& m : everyGuestMessage()) {
        const std::vector<std::uint8_t> bytes = encode(m);
        const std::optional<GuestMessage> back = readGuestMessage(bytes);
        ASSERT_TRUE(back) << "guest message " << m.index();
        // Comparing the variants checks the kind as well as the fields. The index in the failure
        // text is the message's place in the variant's list of types.
        EXPECT_EQ(*back, m) << "guest message " << m.index();
        // The other side takes none of them.
        EXPECT_FALSE(readHostMessage(bytes)) << "guest message " << m.index();
    }
    for (const HostMessage& m : everyHostMessage()) {
        const std::vector<std::uint8_t> bytes = encode(m);
        const std::optional<HostMessage> back = readHostMessage(bytes);
        ASSERT_TRUE(back) << "host message " << m.index();
        EXPECT_EQ(*back, m) << "host message " << m.index();
        // Together with the same check in the loop above, this keeps the two sides' messages
        // apart: a packet sent to the wrong side must not pass as some other message there.
        EXPECT_FALSE(readGuestMessage(bytes)) << "host message " << m.index();
    }
}

TEST(Messages, APacketCutShortOrWithABytePastItsEndIsNoMessage) {
    for (const GuestMessage& m : everyGuestMessage()) {
        std::vector<std::uint8_t> bytes = encode(m);
        // Tries each shorter length, from no bytes up to one byte less than the whole. For a level
        // piece this means that its size cannot simply be taken from where the packet ends.
        for (std::size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(readGuestMessage(std::span(bytes).first(n)))
                << "guest message " << m.index() << " cut to " << n;
        bytes.push_back(0);
        EXPECT_FALSE(readGuestMessage(bytes)) << "guest message " << m.index() << " with a byte more";
    }
    for (const HostMessage& m : everyHostMessage()) {
        std::vector<std::uint8_t> bytes = encode(m);
        for (std::size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(readHostMessage(std::span(bytes).first(n))) << "host message " << m.index() << " cut to " << n;
        bytes.push_back(0);
        EXPECT_FALSE(readHostMessage(bytes)) << "host message " << m.index() << " with a byte more";
    }
}

TEST(Messages, FieldsPastTheirLimitsAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // One centre past the limit. The largest list that is still allowed is read back in
    // TheLargestListsFitAPacket, so the two tests hold the limit from both sides.
    Stamp many{1, 1, 1, 11, std::vector<CellXY>(maxStampCentres + 1)};
    CellWrites tooMany{1, std::vector<CellValue>(maxCellWrites + 1)};
    const struct {
        const char* what;
        GuestMessage message;
    } guest[] = {
        {"a stamp without a centre", Stamp{1, 1, 1, 11, {}}},
        {"a stamp of too many centres", many},
        {"cell writes of none", CellWrites{1, {}}},
        {"cell writes of too many", tooMany},
        {"a name past its bytes", Hello{protocolVersion, std::string(maxTextBytes + 1, 'a'), {}}},
        {"a position that is no number", Position{nan, 0}},
        {"a position at infinity", Position{0, -inf}},
    };
    // The values are plain structs that can hold anything, so it is the reader's answer that is
    // checked after encoding. A limit kept only by the sender would not protect the side that
    // reads.
    for (const auto& c : guest) EXPECT_FALSE(readGuestMessage(encode(c.message))) << c.what;

    Players crowd;
    // The loop includes maxPlayers itself, which makes one player too many. The remainder keeps
    // each number below maxPlayers, so no entry is refused for a number past the last; the final
    // entry repeats number 0.
    for (int i = 0; i <= maxPlayers; ++i) crowd.players.push_back({static_cast<std::uint8_t>(i % maxPlayers), "p"});
    const struct {
        const char* what;
        HostMessage message;
    } host[] = {
        {"more players than a game holds", crowd},
        {"a player number past the last", Players{{{maxPlayers, "p", {}}}}},
        {"a welcome as the host's own number", Welcome{0, 1, 1}},
        {"a welcome of a level past the limit", Welcome{1, maxLevelTextBytes + 1, 1}},
        {"an empty level piece", LevelPiece{}},
        {"a level piece past its size", LevelPiece{std::vector<std::uint8_t>(levelPieceBytes + 1, 1)}},
        {"more changes than a message holds", CellChanges{std::vector<CellValue>(maxCellChanges + 1)}},
        {"a position that is no number", Positions{{{1, 0, nan}}}},
    };
    for (const auto& c : host) EXPECT_FALSE(readHostMessage(encode(c.message))) << c.what;
}

TEST(Messages, HandMadePacketsThatNoWriterMakesAreRefused) {
    // Writes the head bytes as they are and lets the callback add the rest through the writer, so
    // a packet can hold counts, steps and number forms that encode would not produce.
    auto packet = [](std::initializer_list<std::uint8_t> head, auto&& more) {
        ByteWriter w;
        for (std::uint8_t b : head) w.u8(b);
        more(w);
        return w.take();
    };
    // The kind is taken from the first byte of a real message, so these packets still reach the
    // stamp reader if the kinds are renumbered. Otherwise they could be refused for an unknown
    // kind and prove nothing about their bodies.
    const std::uint8_t stampKind = encode(GuestMessage{Stamp{1, 1, 1, 1, {{0, 0}}}})[0];
    const std::uint8_t changesKind = encode(HostMessage{CellChanges{}})[0];
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool guest;
    } cases[] = {
        {"no bytes at all", {}, true},
        {"a kind no one sends", {0xEE}, true},
        // A count of a million centres in a packet of a few bytes reserves nothing.
        {"a count far past what the packet holds",
         packet({stampKind}, [](ByteWriter& w) { w.varuint(1), w.u8(1), w.u8(1), w.varint(11), w.varuint(200); }),
         true},
        {"a step that would wrap a coordinate",
         packet({stampKind},
                [](ByteWriter& w) {
                    // The last number on this line is the count, two centres, and the next line
                    // holds their two pairs of steps. The x steps add up to 4294967294, which a
                    // 32-bit coordinate cannot hold.
                    w.varuint(1), w.u8(1), w.u8(1), w.varint(11), w.varuint(2);
                    w.varint(INT32_MAX), w.varint(0), w.varint(INT32_MAX), w.varint(0);
                }),
         true},
        {"a number in a longer form than it needs",
         packet({stampKind}, [](ByteWriter& w) { w.u8(0x81), w.u8(0x00), w.u8(1), w.u8(1), w.varint(11); }), true},
        {"a run of no cells",
         packet({changesKind}, [](ByteWriter& w) { w.varuint(1), w.u8(0), w.varint(11), w.varuint(0); }), false},
        {"a packet past the largest either side sends", std::vector<std::uint8_t>(maxPacketBytes + 1, 0), true},
    };
    for (const auto& c : cases) {
        if (c.guest)
            EXPECT_FALSE(readGuestMessage(c.bytes)) << c.what;
        else
            EXPECT_FALSE(readHostMessage(c.bytes)) << c.what;
    }
}

TEST(Messages, TheLargestListsFitAPacket) {
    // Every cell in a run of its own, each as far from the last as a step reaches: each step
    // takes the five bytes of the longest number, and the lists still read back.
    constexpr std::int32_t low = INT32_MIN / 2, high = INT32_MAX / 2;
    // low is -1073741824 and high is 1073741823, so going from one to the other is a step of
    // 2147483647 up or down, and both fit 32 bits.
    static_assert(std::int64_t{high} - low == INT32_MAX, "the widest step a message carries");
    CellChanges worst;
    // Neighbours differ in the first field, in the tile and in both coordinates, so no two of them
    // can share a run.
    for (std::uint32_t i = 0; i < maxCellChanges; ++i)
        worst.changes.push_back({static_cast<std::uint8_t>(i % 6), static_cast<std::int32_t>(i % 2 ? 999999 : -999999),
                                 i % 2 ? high : low, i % 2 ? low : high});
    const std::vector<std::uint8_t> changes = encode(HostMessage{worst});
    EXPECT_LE(changes.size(), maxPacketBytes);
    // The lower bound guards the test itself: two steps of five bytes a cell show that the list
    // really is the costly case and that the size check above means something.
    EXPECT_GE(changes.size(), maxCellChanges * 10) << "ten bytes of steps a cell";
    EXPECT_EQ(readHostMessage(changes), std::optional<HostMessage>(worst));
    // The same cells in a guest's message, with the number before them at its largest as well.
    // Reading it back needs maxCellWrites to be no smaller than maxCellChanges.
    CellWrites writes{UINT32_MAX, worst.changes};
    const std::vector<std::uint8_t> writesBytes = encode(GuestMessage{writes});
    EXPECT_LE(writesBytes.size(), maxPacketBytes);
    EXPECT_EQ(readGuestMessage(writesBytes), std::optional<GuestMessage>(writes));
    Stamp stamp{UINT32_MAX, 3, 4, INT32_MIN, {}};
    for (std::uint32_t i = 0; i < maxStampCentres; ++i)
        stamp.centres.push_back({i % 2 ? high : low, i % 2 ? low : high});
    const std::vector<std::uint8_t> stampBytes = encode(GuestMessage{stamp});
    EXPECT_LE(stampBytes.size(), maxPacketBytes);
    EXPECT_EQ(readGuestMessage(stampBytes), std::optional<GuestMessage>(stamp));
}

TEST(Messages, CellsTooFarApartForAStepAreWrittenAsAStepTheReaderRefuses) {
    // Farther apart than any level reaches: the step wraps (without overflowing in the writer)
    // and the list reads as no message, never as other cells.
    Stamp stamp{1, 3, 4, 11, {{INT32_MIN, 0}, {INT32_MAX, 0}}};
    // The x step from INT32_MIN to INT32_MAX is 4294967295, which wraps to -1 in 32 bits. Added to
    // INT32_MIN it falls below the range, and the reader refuses it.
    EXPECT_FALSE(readGuestMessage(encode(GuestMessage{stamp})));
    // The same on y and in the other direction: the step wraps to +1, and INT32_MAX plus 1 is out
    // of range.
    CellChanges changes{{{0, 11, 0, INT32_MAX}, {0, 11, 0, INT32_MIN}}};
    EXPECT_FALSE(readHostMessage(encode(HostMessage{changes})));
}

TEST(Messages, ATwentyCellStampsChangesTakeAFewBytesACell) {
    // The changes of a twenty-point stamp of grass on the ground layer, as the host sends them.
    CellChanges changes;
    const int offsets[][2] = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1},  {-1, 1},  {-1, -1}, {1, -1}, {2, 0},
                              {2, 1}, {1, 2}, {0, 2}, {-1, 2}, {-2, 1}, {-2, 0}, {-2, -1}, {-1, -2}, {0, -2}, {1, -2}};
    for (const auto& o : offsets) changes.changes.push_back({0, 11, 37 + o[0], -58 + o[1]});
    // Puts the cells in rows, so that most steps are one to the right: the row at y -60 holds x
    // 36, 37 and 38, and the next row starts at 35.
    std::sort(changes.changes.begin(), changes.changes.end(),
              [](const CellValue& a, const CellValue& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    // At one byte a step, the twenty cells take 40 bytes, which leaves ten for the rest. Repeating
    // the tile for each cell would add at least twenty and break the limit.
    const std::size_t bytes = encode(HostMessage{changes}).size();
    EXPECT_LE(bytes, 50u) << "twenty cells of one tile took " << bytes << " bytes";
}

TEST(Bytes, NumbersReadBackAndBadFormsFail) {
    // Each byte carries seven bits, so these sit on the edges: 127 fits one byte and 128 needs
    // two, 16383 fits two and 16384 needs three, and the largest takes five.
    for (std::uint32_t v : {0u, 1u, 127u, 128u, 16383u, 16384u, 0xFFFFFFFFu}) {
        ByteWriter w;
        w.varuint(v);
        ByteReader r(w.data());
        EXPECT_EQ(r.varuint(), v);
        EXPECT_TRUE(r.doneCleanly()) << v;
    }
    for (std::int32_t v : {0, -1, 1, -64, 64, INT32_MIN, INT32_MAX}) {
        ByteWriter w;
        w.varint(v);
        ByteReader r(w.data());
        EXPECT_EQ(r.varint(), v);
        EXPECT_TRUE(r.doneCleanly()) << v;
    }
    // A set top bit promises another byte. Four bytes carry 28 bits, so the fifth may add only
    // four: 0x1F sets one too many, and 0x8F promises a sixth byte that no 32-bit number needs.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {0x80},                          // no last byte
        {0xFF, 0xFF, 0xFF, 0xFF, 0x1F},  // past 32 bits
        {0xFF, 0xFF, 0xFF, 0xFF, 0x8F, 0x01},
        {0x80, 0x80, 0x00},  // zero in a longer form
    };
    for (const auto& b : bad) {
        ByteReader r(b);
        // The returned number is ignored, since a bad form shows only in failed(). Code that reads
        // numbers must ask for that before it trusts them.
        r.varuint();
        EXPECT_TRUE(r.failed());
    }
}

}  // namespace
