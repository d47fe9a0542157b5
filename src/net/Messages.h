// The messages of a game played together, as they travel: what a guest sends the host and
// what the host sends its guests. A message is one packet: a kind byte, then its fields (see
// Bytes.h for the number forms). This layer knows the shapes and the limits of messages, not
// the game: whether a tile code, a cell or a brush makes sense is for the game to judge.
//
// Reading trusts nothing: a packet is a message only when its kind is one the reader takes
// from that side, every field is there and within its limits (counts, text lengths, finite
// positions) and no byte is left over. Anything else reads as no message.
//
// Cell lists (a guest's cell writes, the host's cell changes) travel as runs of cells with the
// same layer and tile, each cell as its step from the one before (usually a byte or two a
// cell), in the order given: a later value for the same cell wins.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "net/JoinProof.h"

namespace net {

// Both ends must speak the same version; a guest of another is refused with a word why.
inline constexpr std::uint16_t protocolVersion = 1;

// The ordered channel carries everything that must arrive, in order (cell changes, strokes,
// taps, the level); positions go on the other, where a late one is dropped for a newer one.
enum class Channel : std::uint8_t { ordered = 0, positions = 1 };
inline constexpr int channelCount = 2;

// The most players in one game: the host and seven guests.
inline constexpr int maxPlayers = 8;
// No packet either way is larger; the transport refuses larger ones before they are read, so
// no peer can make the other gather a huge packet. The level travels in pieces.
inline constexpr std::size_t maxPacketBytes = 16 * 1024;
inline constexpr std::size_t levelPieceBytes = 12 * 1024;
// A player's name or a level's text, in bytes: a thousand characters of up to four bytes.
inline constexpr std::size_t maxTextBytes = 4000;
// The level text a host may send, before and after compression.
inline constexpr std::size_t maxLevelTextBytes = std::size_t{64} << 20;
inline constexpr std::size_t maxCompressedLevelBytes = maxLevelTextBytes + (maxLevelTextBytes >> 8) + 1024;
// Centres of one stamp message, writes of one cell-writes message, changes of one message
// (a cell takes at most 17 bytes, so each fits a packet).
inline constexpr std::uint32_t maxStampCentres = 256;
inline constexpr std::uint32_t maxCellWrites = 900;
inline constexpr std::uint32_t maxCellChanges = 900;
// A tile code or the empty cell; layers are numbered from 0.
inline constexpr std::int32_t emptyTile = -1;

struct Rgb {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct CellXY {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const CellXY&, const CellXY&) = default;
};

// One cell of one layer and the tile it takes (emptyTile clears it).
struct CellValue {
    std::uint8_t layer = 0;
    std::int32_t tile = emptyTile;
    std::int32_t x = 0, y = 0;
    friend bool operator==(const CellValue&, const CellValue&) = default;
};

// --- from a guest --------------------------------------------------------------------------

// The first message: who joins.
struct Hello {
    std::uint16_t version = protocolVersion;
    std::string name;
    Rgb colour;
    friend bool operator==(const Hello&, const Hello&) = default;
};
// The answer to the host's challenge (see JoinProof.h).
struct Proof {
    Nonce guestNonce{};
    Digest proof{};
    friend bool operator==(const Proof&, const Proof&) = default;
};
// The brush stamped at each centre, as the guest's own painter does: placement group, brush
// size code and the chosen tile's code (emptyTile: the eraser of the group). Stamps of one
// stroke carry its number; they are undone together.
struct Stamp {
    std::uint32_t stroke = 0;
    std::uint8_t group = 0;
    std::uint8_t brush = 0;
    std::int32_t tile = emptyTile;
    std::vector<CellXY> centres;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};
// A set of cell writes as one stroke (a pasted selection, a tool that sets cells itself).
struct CellWrites {
    std::uint32_t stroke = 0;
    std::vector<CellValue> writes;
    friend bool operator==(const CellWrites&, const CellWrites&) = default;
};
struct StrokeEnd {
    std::uint32_t stroke = 0;
    friend bool operator==(const StrokeEnd&, const StrokeEnd&) = default;
};
struct Tap {
    CellXY cell;
    friend bool operator==(const Tap&, const Tap&) = default;
};
struct Harvest {
    CellXY cell;
    friend bool operator==(const Harvest&, const Harvest&) = default;
};
struct Undo {
    friend bool operator==(const Undo&, const Undo&) = default;
};
struct Redo {
    friend bool operator==(const Redo&, const Redo&) = default;
};
// Where the guest's avatar stands, in world units (finite).
struct Position {
    float x = 0, y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};
// The guest chose another avatar colour.
struct Look {
    Rgb colour;
    friend bool operator==(const Look&, const Look&) = default;
};

using GuestMessage = std::variant<Hello, Proof, Stamp, CellWrites, StrokeEnd, Tap, Harvest, Undo, Redo, Position, Look>;

// --- from the host -------------------------------------------------------------------------

struct Challenge {
    Nonce nonce{};
    friend bool operator==(const Challenge&, const Challenge&) = default;
};
enum class RefusalReason : std::uint8_t { wrongCode = 1, full = 2, refusedForNow = 3, otherVersion = 4 };
struct Refused {
    RefusalReason reason = RefusalReason::wrongCode;
    std::uint16_t seconds = 0;  // refusedForNow: how long the host will not hear this address
    friend bool operator==(const Refused&, const Refused&) = default;
};
// The guest is in: its player number, then (in level pieces that follow) the whole level, its
// text compressed.
struct Welcome {
    std::uint8_t playerId = 0;
    std::uint32_t levelTextBytes = 0;   // the text's length once inflated
    std::uint32_t compressedBytes = 0;  // the pieces' bytes together
    friend bool operator==(const Welcome&, const Welcome&) = default;
};
struct LevelPiece {
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const LevelPiece&, const LevelPiece&) = default;
};
struct PlayerEntry {
    std::uint8_t id = 0;
    std::string name;
    Rgb colour;
    friend bool operator==(const PlayerEntry&, const PlayerEntry&) = default;
};
// Everyone in the game now, the host (player 0) first.
struct Players {
    std::vector<PlayerEntry> players;
    friend bool operator==(const Players&, const Players&) = default;
};
// Cells that took another tile on the host, in the order they are to be applied.
struct CellChanges {
    std::vector<CellValue> changes;
    friend bool operator==(const CellChanges&, const CellChanges&) = default;
};
// The host has handled this many of the guest's ordered messages (after sending the cell
// changes they made), and the guest's own strokes it could undo and redo now.
struct Ack {
    std::uint32_t handled = 0;
    std::uint16_t undoSteps = 0, redoSteps = 0;
    friend bool operator==(const Ack&, const Ack&) = default;
};
struct PlayerPosition {
    std::uint8_t id = 0;
    float x = 0, y = 0;
    friend bool operator==(const PlayerPosition&, const PlayerPosition&) = default;
};
struct Positions {
    std::vector<PlayerPosition> positions;
    friend bool operator==(const Positions&, const Positions&) = default;
};
enum class WarningKind : std::uint8_t { slowDown = 1 };
// Some of the guest's messages were dropped: it sends faster than the host takes.
struct Warning {
    WarningKind kind = WarningKind::slowDown;
    friend bool operator==(const Warning&, const Warning&) = default;
};
// The host renamed or described the level.
struct LevelHead {
    std::string name, description;
    friend bool operator==(const LevelHead&, const LevelHead&) = default;
};
enum class GoodbyeReason : std::uint8_t { hostLeft = 1, removed = 2 };
struct Goodbye {
    GoodbyeReason reason = GoodbyeReason::hostLeft;
    friend bool operator==(const Goodbye&, const Goodbye&) = default;
};

using HostMessage = std::variant<Challenge, Refused, Welcome, LevelPiece, Players, CellChanges, Ack, Positions, Warning,
                                 LevelHead, Goodbye>;

std::vector<std::uint8_t> encode(const GuestMessage& message);
std::vector<std::uint8_t> encode(const HostMessage& message);
std::optional<GuestMessage> readGuestMessage(std::span<const std::uint8_t> packet);
std::optional<HostMessage> readHostMessage(std::span<const std::uint8_t> packet);

// The channel a message travels on.
Channel channelOf(const GuestMessage& message);
Channel channelOf(const HostMessage& message);

}  // namespace net
