/*
 * Turns guest and host messages into packets and back. A packet is one kind byte followed by the
 * fields in a fixed order, so each encode lambda and its case in the matching read function must
 * change together. The readers do not stop at every bad field: they mark the ByteReader as failed,
 * and finished turns that into nullopt at the end. Lists are bounded while they are read, and cell
 * coordinates travel as steps from the cell before.
 */
#include "net/Messages.h"

#include <cmath>

#include "net/Bytes.h"

namespace net {

namespace {

// The kind bytes. Guests' and the host's are told apart, so a packet read by the wrong side
// is no message at all.
enum GuestKind : std::uint8_t {
    // The values count up from 1, so kLook is 11. A name put in the middle would renumber those
    // after it, and two ends built differently would misread each other; new kinds belong at the
    // end.
    kHello = 1,
    kProof,
    kStamp,
    kCellWrites,
    kStrokeEnd,
    kTap,
    kHarvest,
    kUndo,
    kRedo,
    kPosition,
    kLook,
};
enum HostKind : std::uint8_t {
    // Counts up from 65 to kLevelPiece at 75, clear of the guests' 1 to 11. As there, the order of
    // the names is part of the format.
    kChallenge = 65,
    kRefused,
    kWelcome,
    kPlayers,
    kCellChanges,
    kAck,
    kPositions,
    kWarning,
    kLevelHead,
    kGoodbye,
    kLevelPiece,
};

// Joins several lambdas into one callable for std::visit, which picks the one that fits the
// message's type. A type that no lambda takes does not compile, so a new message cannot be
// forgotten in encode.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void writeRgb(ByteWriter& w, Rgb c) {
    w.u8(c.r);
    w.u8(c.g);
    w.u8(c.b);
}
Rgb readRgb(ByteReader& r) {
    Rgb c;
    c.r = r.u8();
    c.g = r.u8();
    c.b = r.u8();
    return c;
}

// The step from one coordinate to the next as the writer sends it: the difference taken modulo
// 2^32, the bytes a plain subtraction gives wherever it does not overflow, and defined where it
// would (two cells farther apart than an int holds, which the reader refuses).
std::int32_t stepBetween(std::int32_t from, std::int32_t to) {
    // From -2147483648 to 2147483647 this gives -1. The reader adds that to the first value, lands
    // below the range and refuses it in stepTo.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from));
}

// The first cell is written as a step from a default CellXY, the same start readCells uses. Cells
// next to each other give small steps: (10,5), (11,5), (11,6) go out after the first as (1,0) and
// (0,1).
void writeCells(ByteWriter& w, const std::vector<CellXY>& cells) {
    w.varuint(static_cast<std::uint32_t>(cells.size()));
    CellXY last;
    for (const CellXY& c : cells) {
        w.varint(stepBetween(last.x, c.x));
        w.varint(stepBetween(last.y, c.y));
        last = c;
    }
}

// Steps are added in 64 bits: a hostile step cannot wrap a coordinate around.
bool stepTo(ByteReader& r, std::int32_t& x, std::int32_t& y) {
    const std::int64_t nx = std::int64_t{x} + r.varint(), ny = std::int64_t{y} + r.varint();
    // An out-of-range step leaves x and y as they were. At x = 2147483647 a step of 1 gives
    // 2147483648, which fails the packet.
    if (nx < INT32_MIN || nx > INT32_MAX || ny < INT32_MIN || ny > INT32_MAX) {
        r.fail();
        return false;
    }
    x = static_cast<std::int32_t>(nx);
    y = static_cast<std::int32_t>(ny);
    return !r.failed();
}

// An empty result may be a valid empty list or a failure; only the reader's state tells them
// apart, so callers end with finished. With 9 bytes left, a count of 5 is refused because at most
// 4 cells could follow.
std::vector<CellXY> readCells(ByteReader& r, std::uint32_t min, std::uint32_t max) {
    const std::uint32_t n = r.count(max);
    if (n < min) r.fail();
    std::vector<CellXY> cells;
    // Each cell takes at least two bytes: a count the packet cannot hold reserves nothing.
    if (r.failed() || n > r.left() / 2) {
        r.fail();
        return cells;
    }
    cells.reserve(n);
    CellXY at;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!stepTo(r, at.x, at.y)) return {};
        cells.push_back(at);
    }
    return cells;
}

// Runs of cells that share layer and tile: the run count, then each run's layer, tile, cell
// count and cells.
void writeCellValues(ByteWriter& w, const std::vector<CellValue>& values) {
    // The run count goes out before the runs, so it is found in a first pass with the same test
    // the second pass uses. Only neighbours are joined, which keeps the order of the writes: tiles
    // 5, 5, 7, 5 on one layer make three runs, not two.
    std::uint32_t runs = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (i == 0 || values[i].layer != values[i - 1].layer || values[i].tile != values[i - 1].tile) ++runs;
    w.varuint(runs);
    // These carry on from one run to the next, as in readCellValues. Starting again at zero for
    // each run on one side only would shift the cells of every run after the first.
    std::int32_t x = 0, y = 0;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j < values.size() && values[j].layer == values[i].layer && values[j].tile == values[i].tile) ++j;
        w.u8(values[i].layer);
        w.varint(values[i].tile);
        w.varuint(static_cast<std::uint32_t>(j - i));
        // Moves i up to j, which is also what advances the outer loop to the next run.
        for (; i < j; ++i) {
            w.varint(stepBetween(x, values[i].x));
            w.varint(stepBetween(y, values[i].y));
            x = values[i].x;
            y = values[i].y;
        }
    }
}

// On failure this may return the runs read so far, so the result means something only if the
// reader has not failed.
std::vector<CellValue> readCellValues(ByteReader& r, std::uint32_t max) {
    std::vector<CellValue> values;
    // No run may be empty, so there can be no more runs than cells, and the same `max` serves for
    // both.
    const std::uint32_t runs = r.count(max);
    std::int32_t x = 0, y = 0;
    for (std::uint32_t k = 0; k < runs && !r.failed(); ++k) {
        CellValue v;
        v.layer = r.u8();
        v.tile = r.varint();
        // The limit is for all runs together: with a `max` of 100 and 60 cells already read, this
        // run may have 40.
        const std::uint32_t n = r.count(max - static_cast<std::uint32_t>(values.size()));
        // An empty run says nothing, and two bytes a cell bound what the packet can hold.
        if (n == 0 || n > r.left() / 2) r.fail();
        if (r.failed()) break;
        values.reserve(values.size() + n);
        for (std::uint32_t i = 0; i < n; ++i) {
            if (!stepTo(r, x, y)) return {};
            v.x = x;
            v.y = y;
            values.push_back(v);
        }
    }
    return values;
}

float readFinite(ByteReader& r) {
    const float v = r.f32();
    // NaN compares false with everything and could slip through a later range check, so it is
    // refused here along with the infinities.
    if (!std::isfinite(v)) r.fail();
    return v;
}

// The single place where a read is accepted or refused, so every case has to return through it.
// Callers name the variant as Message, which turns the plain struct into a GuestMessage or
// HostMessage on the way in.
template <class Message>
std::optional<Message> finished(ByteReader& r, Message m) {
    if (!r.doneCleanly()) return std::nullopt;
    return m;
}

}  // namespace

// Writes the fields as they are and checks no limits. A message beyond what readGuestMessage
// allows is still encoded, and is then refused at the other end.
std::vector<std::uint8_t> encode(const GuestMessage& message) {
    ByteWriter w;
    std::visit(Overloaded{
                   [&](const Hello& m) {
                       w.u8(kHello);
                       w.u16(m.version);
                       w.text(m.name);
                       writeRgb(w, m.colour);
                   },
                   [&](const Proof& m) {
                       w.u8(kProof);
                       // Written without lengths, since both have a fixed size; the reader takes
                       // exactly 16 and 32 bytes.
                       w.bytes(m.guestNonce);
                       w.bytes(m.proof);
                   },
                   [&](const Stamp& m) {
                       w.u8(kStamp);
                       w.varuint(m.stroke);
                       w.u8(m.group);
                       w.u8(m.brush);
                       w.varint(m.tile);
                       writeCells(w, m.centres);
                   },
                   [&](const CellWrites& m) {
                       w.u8(kCellWrites);
                       w.varuint(m.stroke);
                       writeCellValues(w, m.writes);
                   },
                   [&](const StrokeEnd& m) {
                       w.u8(kStrokeEnd);
                       w.varuint(m.stroke);
                   },
                   [&](const Tap& m) {
                       w.u8(kTap);
                       w.varint(m.cell.x);
                       w.varint(m.cell.y);
                   },
                   [&](const Harvest& m) {
                       w.u8(kHarvest);
                       w.varint(m.cell.x);
                       w.varint(m.cell.y);
                   },
                   [&](const Undo&) { w.u8(kUndo); },
                   [&](const Redo&) { w.u8(kRedo); },
                   [&](const Position& m) {
                       w.u8(kPosition);
                       w.f32(m.x);
                       w.f32(m.y);
                   },
                   [&](const Look& m) {
                       w.u8(kLook);
                       writeRgb(w, m.colour);
                   },
               },
               message);
    return w.take();
}

// The counterpart of readHostMessage, built like the guest version. Here too limits are the
// sender's to keep: a player list or level piece that is too long is refused only on reading.
std::vector<std::uint8_t> encode(const HostMessage& message) {
    ByteWriter w;
    std::visit(Overloaded{
                   [&](const Challenge& m) {
                       w.u8(kChallenge);
                       w.bytes(m.nonce);
                   },
                   [&](const Refused& m) {
                       w.u8(kRefused);
                       w.u8(static_cast<std::uint8_t>(m.reason));
                       w.u16(m.seconds);
                   },
                   [&](const Welcome& m) {
                       w.u8(kWelcome);
                       w.u8(m.playerId);
                       w.u32(m.levelTextBytes);
                       w.u32(m.compressedBytes);
                   },
                   [&](const LevelPiece& m) {
                       w.u8(kLevelPiece);
                       // Pieces vary in size, so the length goes first, unlike the nonce and
                       // proof, whose sizes are fixed.
                       w.varuint(static_cast<std::uint32_t>(m.bytes.size()));
                       w.bytes(m.bytes);
                   },
                   [&](const Players& m) {
                       w.u8(kPlayers);
                       w.varuint(static_cast<std::uint32_t>(m.players.size()));
                       for (const PlayerEntry& p : m.players) {
                           w.u8(p.id);
                           w.text(p.name);
                           writeRgb(w, p.colour);
                       }
                   },
                   [&](const CellChanges& m) {
                       w.u8(kCellChanges);
                       writeCellValues(w, m.changes);
                   },
                   [&](const Ack& m) {
                       w.u8(kAck);
                       w.varuint(m.handled);
                       w.varuint(m.undoSteps);
                       w.varuint(m.redoSteps);
                   },
                   [&](const Positions& m) {
                       w.u8(kPositions);
                       w.varuint(static_cast<std::uint32_t>(m.positions.size()));
                       for (const PlayerPosition& p : m.positions) {
                           w.u8(p.id);
                           w.f32(p.x);
                           w.f32(p.y);
                       }
                   },
                   [&](const Warning& m) {
                       w.u8(kWarning);
                       w.u8(static_cast<std::uint8_t>(m.kind));
                   },
                   [&](const LevelHead& m) {
                       w.u8(kLevelHead);
                       w.text(m.name);
                       w.text(m.description);
                   },
                   [&](const Goodbye& m) {
                       w.u8(kGoodbye);
                       w.u8(static_cast<std::uint8_t>(m.reason));
                   },
               },
               message);
    return w.take();
}

// Gives nullopt for a packet that is too large, has an unknown kind or fails in any field; a
// caller never gets part of a message. Host kinds end in the default case.
std::optional<GuestMessage> readGuestMessage(std::span<const std::uint8_t> packet) {
    if (packet.size() > maxPacketBytes) return std::nullopt;
    ByteReader r(packet);
    switch (r.u8()) {
        case kHello: {
            Hello m;
            m.version = r.u16();
            m.name = r.text(maxTextBytes);
            m.colour = readRgb(r);
            return finished<GuestMessage>(r, m);
        }
        case kProof: {
            Proof m;
            m.guestNonce = r.fixed<16>();
            m.proof = r.fixed<32>();
            return finished<GuestMessage>(r, m);
        }
        case kStamp: {
            Stamp m;
            m.stroke = r.varuint();
            m.group = r.u8();
            m.brush = r.u8();
            m.tile = r.varint();
            // The minimum of 1 refuses a stamp without centres.
            m.centres = readCells(r, 1, maxStampCentres);
            return finished<GuestMessage>(r, std::move(m));
        }
        case kCellWrites: {
            CellWrites m;
            m.stroke = r.varuint();
            m.writes = readCellValues(r, maxCellWrites);
            // readCellValues accepts zero runs, so a write with no cells is refused here.
            // CellChanges from the host has no such test and may be empty.
            if (m.writes.empty()) r.fail();
            return finished<GuestMessage>(r, std::move(m));
        }
        case kStrokeEnd: {
            StrokeEnd m;
            m.stroke = r.varuint();
            return finished<GuestMessage>(r, m);
        }
        case kTap: {
            Tap m;
            m.cell.x = r.varint();
            m.cell.y = r.varint();
            return finished<GuestMessage>(r, m);
        }
        case kHarvest: {
            Harvest m;
            m.cell.x = r.varint();
            m.cell.y = r.varint();
            return finished<GuestMessage>(r, m);
        }
        case kUndo:
            // The kind byte is the whole message, but finished must still see the reader's state.
            return finished<GuestMessage>(r, Undo{});
        case kRedo:
            return finished<GuestMessage>(r, Redo{});
        case kPosition: {
            Position m;
            m.x = readFinite(r);
            m.y = readFinite(r);
            return finished<GuestMessage>(r, m);
        }
        case kLook: {
            Look m;
            m.colour = readRgb(r);
            return finished<GuestMessage>(r, m);
        }
        default:
            return std::nullopt;
    }
}

// Works like readGuestMessage for the other direction. Values a guest would use as ids, sizes or
// enum values are checked here against their limits, so code that receives the message need not
// repeat those tests.
std::optional<HostMessage> readHostMessage(std::span<const std::uint8_t> packet) {
    if (packet.size() > maxPacketBytes) return std::nullopt;
    ByteReader r(packet);
    switch (r.u8()) {
        case kChallenge: {
            Challenge m;
            m.nonce = r.fixed<16>();
            return finished<HostMessage>(r, m);
        }
        case kRefused: {
            Refused m;
            const std::uint8_t reason = r.u8();
            // Tested before the cast, since an enum can hold a number that none of its names has.
            // The cast is still made for a bad value, but finished then discards the message.
            if (reason < 1 || reason > 4) r.fail();
            m.reason = static_cast<RefusalReason>(reason);
            m.seconds = r.u16();
            return finished<HostMessage>(r, m);
        }
        case kWelcome: {
            Welcome m;
            m.playerId = r.u8();
            m.levelTextBytes = r.u32();
            m.compressedBytes = r.u32();
            // A newcomer is never given id 0, though 0 passes as an id in Players and Positions.
            // The largest id is maxPlayers - 1.
            if (m.playerId == 0 || m.playerId >= maxPlayers || m.levelTextBytes > maxLevelTextBytes ||
                m.compressedBytes > maxCompressedLevelBytes)
                r.fail();
            return finished<HostMessage>(r, m);
        }
        case kLevelPiece: {
            LevelPiece m;
            const std::uint32_t n = r.count(static_cast<std::uint32_t>(levelPieceBytes));
            if (n == 0) r.fail();
            const std::span<const std::uint8_t> piece = r.bytes(n);
            // `piece` is a view of bytes held elsewhere, so they are copied and the message owns
            // its data.
            m.bytes.assign(piece.begin(), piece.end());
            return finished<HostMessage>(r, std::move(m));
        }
        case kPlayers: {
            Players m;
            const std::uint32_t n = r.count(maxPlayers);
            // Testing the reader each round ends the loop at the first bad entry. That entry is
            // still added, but finished drops the whole list.
            for (std::uint32_t i = 0; i < n && !r.failed(); ++i) {
                PlayerEntry p;
                p.id = r.u8();
                if (p.id >= maxPlayers) r.fail();
                p.name = r.text(maxTextBytes);
                p.colour = readRgb(r);
                m.players.push_back(std::move(p));
            }
            return finished<HostMessage>(r, std::move(m));
        }
        case kCellChanges: {
            CellChanges m;
            m.changes = readCellValues(r, maxCellChanges);
            return finished<HostMessage>(r, std::move(m));
        }
        case kAck: {
            Ack m;
            m.handled = r.varuint();
            // The declarators are evaluated from left to right, so undo is read first, as encode
            // wrote it. The limit of 65535 is what keeps the casts below from cutting a larger
            // number short.
            const std::uint32_t undo = r.count(UINT16_MAX), redo = r.count(UINT16_MAX);
            m.undoSteps = static_cast<std::uint16_t>(undo);
            m.redoSteps = static_cast<std::uint16_t>(redo);
            return finished<HostMessage>(r, m);
        }
        case kPositions: {
            Positions m;
            const std::uint32_t n = r.count(maxPlayers);
            for (std::uint32_t i = 0; i < n && !r.failed(); ++i) {
                PlayerPosition p;
                p.id = r.u8();
                if (p.id >= maxPlayers) r.fail();
                p.x = readFinite(r);
                p.y = readFinite(r);
                m.positions.push_back(p);
            }
            return finished<HostMessage>(r, std::move(m));
        }
        case kWarning: {
            Warning m;
            // Only one kind is accepted. The byte is compared and not stored, so a second kind
            // would need m.kind to be set here.
            if (r.u8() != static_cast<std::uint8_t>(WarningKind::slowDown)) r.fail();
            return finished<HostMessage>(r, m);
        }
        case kLevelHead: {
            LevelHead m;
            m.name = r.text(maxTextBytes);
            m.description = r.text(maxTextBytes);
            return finished<HostMessage>(r, std::move(m));
        }
        case kGoodbye: {
            Goodbye m;
            const std::uint8_t reason = r.u8();
            // The accepted numbers are written out here, so a new GoodbyeReason is refused until
            // this range is widened; the same holds for RefusalReason above.
            if (reason < 1 || reason > 2) r.fail();
            m.reason = static_cast<GoodbyeReason>(reason);
            return finished<HostMessage>(r, m);
        }
        default:
            return std::nullopt;
    }
}

// Position alone takes the channel that Endpoint sends without the reliable flag. A message that
// has to arrive, or to keep its order with others, must stay on the ordered one, where a new type
// lands by default.
Channel channelOf(const GuestMessage& message) {
    return std::holds_alternative<Position>(message) ? Channel::positions : Channel::ordered;
}

// The same split for the host, with Positions as the exception.
Channel channelOf(const HostMessage& message) {
    return std::holds_alternative<Positions>(message) ? Channel::positions : Channel::ordered;
}

}  // namespace net
