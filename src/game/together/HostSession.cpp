/*
 * Walks each connected peer through hello, proof and playing, and turns a playing guest's messages
 * into painter, tap and history calls on the host's own layers. update() drains the network events
 * and applies what they carry; flush(), resumed by an endless routine, later collects the changed
 * cells and sends them to the playing guests, whoever made the change. The endpoint is the switch
 * for all of it: while it is null, hosting() is false and update(), flush() and stopHosting()
 * return at once. startHosting() fills the feed and the tap rules before the next update, and
 * admit() gives a guest its tools before play() can use them.
 */
#include "game/together/HostSession.h"

#include <algorithm>
#include <charconv>

#include "engine/audio/Audio.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/BrushOffsets.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/FillRegion.h"
#include "game/painting/painters/PainterTiles.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/play/taps/InteractWithTilemapScript.h"
#include "game/play/taps/TapTiles.h"
#include "game/together/OtherPlayers.h"
#include "game/together/Overloaded.h"
#include "game/world/LevelDataManager.h"
#include "game/world/LevelReach.h"
#include "game/world/WorldBounds.h"
#include "net/Compression.h"
#include "net/HostAddress.h"

namespace game::together {

using engine::Log;

namespace {

// A missing key, text that does not start with a number, and a value above 65535 all give the
// fallback. The range is checked before the cast: 65537 would otherwise wrap to port 1. A 0 passes
// through as a real setting.
std::uint16_t portSetting(const std::map<std::string, std::string>& settings, const char* key, std::uint16_t fallback) {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    unsigned v = 0;
    auto [p, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return ec == std::errc() && v <= 65535 ? static_cast<std::uint16_t>(v) : fallback;
}

// The layers that tell a fill's region apart, as the painters have them.
std::array<const engine::CellLayer*, 3> regionLayers(const LevelLayers& l, int group) {
    // The array always has three places, so a group with fewer layers fills the rest with null,
    // and fillRegion() is handed those nulls. The default case serves the cliff group, matching
    // the default in applyStamp().
    auto at = [&](TileLayer t) -> const engine::CellLayer* { return l[static_cast<int>(t)]; };
    switch (group) {
        case backgroundGroup:
            return {at(TileLayer::ground), at(TileLayer::liquid), at(TileLayer::waterfall)};
        case colliderGroup:
            return {at(TileLayer::collider), nullptr, nullptr};
        default:
            return {at(TileLayer::cliffFace), at(TileLayer::cliffEdge), nullptr};
    }
}

}  // namespace

// The text is a clause that startHosting() puts in brackets after its own sentence, so it has no
// capital or full stop. Without levelData the answer is empty too, which lets such a session host.
std::string HostSession::whyNotSaved() const {
    if (!levelData) return "";
    if (levelData->slotHeldElsewhere()) return "its slot is open in another game";
    if (!levelData->unreadableReason().empty()) return "its slot file could not be read";
    return "";
}

// Seconds since this component was made, from a steady clock, so a change of the device's date
// cannot shorten a ban or a handshake. The times given to the bans, the rate limits and discovery
// come from here and must stay on this one scale.
double HostSession::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

// The 1 is the host. Peers still in hello or proof are not counted: two guests playing and one
// proving its code make 3.
int HostSession::players() const {
    return 1 + static_cast<int>(std::count_if(guests_.begin(), guests_.end(),
                                              [](const Guest& g) { return g.state == Guest::State::playing; }));
}

bool HostSession::guestStrokeOpen() const {
    return std::any_of(guests_.begin(), guests_.end(), [](const Guest& g) { return g.strokeOpen; });
}

void HostSession::start() {
    const auto& settings = runtime().settings;
    if (settings.count("hostAtStart")) PlayTogetherButton();
}

void HostSession::PlayTogetherButton() {
    const auto& settings = runtime().settings;
    HostSettings s;
    s.port = portSetting(settings, "port", net::defaultGamePort);
    s.discoveryPort = portSetting(settings, "discoveryPort", net::defaultDiscoveryPort);
    // Without a "joinCode" setting the code stays empty, which asks startHosting() for a new one.
    if (auto it = settings.find("joinCode"); it != settings.end()) s.code = it->second;
    if (auto it = settings.find("playerName"); it != settings.end()) s.playerName = cleanPlayerName(it->second);
    startHosting(s);
}

void HostSession::StopHostingButton() { stopHosting(); }

// Calling this while already hosting returns true and ignores the new settings. Each failing
// return comes before endpoint_ holds a live endpoint, so hosting() stays false and the next press
// can try again.
bool HostSession::startHosting(const HostSettings& settings) {
    if (hosting()) return true;
    // The host's save keeps what everyone builds; a level that saves nothing is not offered.
    if (const std::string why = whyNotSaved(); !why.empty()) {
        Log::error("cannot host: this level cannot be saved here (" + why + ")");
        if (infoLabel) {
            infoLabel->text = "Cannot host: this level cannot be saved here (" + why + ")";
            infoLabel->object().setActive(true);
        }
        return false;
    }
    code_ = settings.code;
    // A failure to make a code becomes an empty string here, so the one check below catches both
    // that and a badly formed code from the settings.
    if (code_.empty()) code_ = net::newJoinCode().value_or("");
    if (!net::isJoinCode(code_)) {
        Log::error("cannot host: no join code could be made");
        return false;
    }
    net::EndpointOptions o;
    o.port = settings.port;
    // Room for every guest and a few more that are turned away with a word why.
    o.peers = net::maxPlayers - 1 + 4;
    o.timeoutSeconds = timeoutSeconds;
    std::string error;
    // From here on hosting() tells whether this worked, and the rest of the method no longer
    // fails.
    endpoint_ = net::Endpoint::listen(o, error);
    if (!endpoint_) {
        Log::error("cannot host: " + error);
        if (infoLabel) {
            infoLabel->text = "Cannot host: " + error;
            infoLabel->object().setActive(true);
        }
        return false;
    }
    // Being listed is a convenience: without the responder guests can still join by typing the
    // address, so a failure is only logged. The session then runs with discovery_ null, which
    // update() checks.
    discovery_ = net::DiscoveryResponder::open(settings.discoveryPort, error);
    if (!discovery_) Log::warning("games on the network will not list this one: " + error);
    name_ = settings.playerName.empty() ? "Host" : settings.playerName;
    addresses_ = net::localAddresses();
    // The feed is made anew for each hosting and needs its snapshot before flush() first collects
    // from it. Cells as they stand now reach a guest through sendLevel() instead.
    feed_ = std::make_unique<LayerChangeFeed>(layers);
    feed_->snapshot();
    // stopHosting() leaves this component in place, so hosting a second time reuses it rather than
    // adding another to the object.
    if (!taps_) {
        // The game's own tap rules, for the guests' taps and harvests; never driven by input here.
        taps_ = &object().addComponent<InteractWithTilemapScript>();
        taps_->setEnabled(false);
        taps_->colliderTilemap = layers[static_cast<int>(TileLayer::collider)];
        taps_->grid = grid;
        useCatalogueTapTiles(*taps_);
    }
    // The routine never ends and outlives stopHosting(). Starting it again at the next hosting
    // would run flush() twice a frame and count frames_ twice as fast.
    if (!routineStarted_) {
        routineStarted_ = true;
        startRoutine(afterEveryFrame());
    }
    // Kept as the last known name and description: flush() compares against them to notice a
    // change, and discovery answers show the name.
    const Level head = levelData ? levelData->levelHead() : Level{};
    levelName_ = head.levelName;
    levelDescription_ = head.levelDescription;
    std::string where;
    for (const std::string& a : addresses_) where += (where.empty() ? "" : ", ") + a;
    Log::info("hosting " + (levelName_.empty() ? std::string("the level") : "\"" + levelName_ + "\"") + " on port " +
              std::to_string(port()) + " with join code " + code_ + " (" + where + ")");
    showInfo();
    return true;
}

// The goodbye goes first, while the guests are still listed as playing and the endpoint is open.
// Both onDestroy() and onApplicationQuit() come here, so a second call has to do nothing, which
// the hosting() check sees to.
void HostSession::stopHosting() {
    if (!hosting()) return;
    sendToPlaying(net::Goodbye{net::GoodbyeReason::hostLeft});
    endpoint_->setCloseReason(hostLeftReason);
    // The guests' tools are scene objects that the list does not own. Clearing the list alone
    // would leave them in the scene and the guests' avatars on show.
    for (Guest& g : guests_) endGuest(g);
    guests_.clear();
    // This is what turns hosting() false, so showInfo() must come after it to swap the buttons and
    // hide the label.
    endpoint_.reset();
    discovery_.reset();
    feed_.reset();
    Log::info("stopped hosting");
    showInfo();
}

void HostSession::onDestroy() { stopHosting(); }

void HostSession::onApplicationQuit() { stopHosting(); }

// Reads the current state afresh rather than taking arguments, so call it after the guest list or
// the endpoint has changed, not before.
void HostSession::showInfo() {
    if (playTogetherButton) playTogetherButton->setActive(!hosting());
    if (stopHostingButton) stopHostingButton->setActive(hosting());
    if (!infoLabel) return;
    if (!hosting()) {
        infoLabel->object().setActive(false);
        return;
    }
    std::string where;
    for (const std::string& a : addresses_) where += (where.empty() ? "" : ", ") + a;
    const int n = players();
    infoLabel->text = "Hosting on " + where + ", port " + std::to_string(port()) + "\nJoin code " + code_ + " - " +
                      std::to_string(n) + (n == 1 ? " player" : " players");
    infoLabel->object().setActive(true);
}

// The pointer leads into the guests_ vector. Adding or erasing a guest can make it dangle, so use
// it within the handling of one event and do not store it. Null means the peer is not, or no
// longer, listed.
HostSession::Guest* HostSession::guestOf(std::uint32_t peer) {
    auto it = std::find_if(guests_.begin(), guests_.end(), [&](const Guest& g) { return g.peer == peer; });
    return it == guests_.end() ? nullptr : &*it;
}

// Uses endpoint_ without a check, so call it only while hosting. sendToPlaying() makes that check
// itself.
void HostSession::send(const Guest& g, const net::HostMessage& m) {
    endpoint_->send(g.peer, net::channelOf(m), net::encode(m));
}

std::vector<std::uint32_t> HostSession::playingPeers() const {
    std::vector<std::uint32_t> peers;
    for (const Guest& g : guests_)
        if (g.state == Guest::State::playing) peers.push_back(g.peer);
    return peers;
}

void HostSession::sendToPlaying(const net::HostMessage& m) {
    if (!endpoint_) return;
    const std::vector<std::uint32_t> peers = playingPeers();
    if (peers.empty()) return;
    // The message is encoded once and the peers share the one buffer, so the cost of encoding does
    // not grow with the number of guests.
    endpoint_->send(peers, net::channelOf(m), std::make_shared<const std::vector<std::uint8_t>>(net::encode(m)));
}

void HostSession::update() {
    if (!hosting()) return;
    const double t = now();
    // The guests' strokes, taps and undos sound on their own devices, not here.
    const engine::Audio::Hush othersPlay(runtime().audio);
    for (net::NetEvent& e : endpoint_->poll()) {
        switch (e.type) {
            case net::NetEvent::Type::connected:
                onConnected(e);
                break;
            case net::NetEvent::Type::received:
                // A packet from a peer that is no longer in the list is ignored.
                if (Guest* g = guestOf(e.peer)) onPacket(*g, e);
                break;
            case net::NetEvent::Type::disconnected:
                onLeft(e.peer);
                break;
        }
        // If handling an event ended the hosting, endpoint_ is null and the steps below would use
        // it.
        if (!hosting()) return;
    }
    // A stranger that does not join in time gives its place back.
    for (Guest& g : guests_)
        if (g.state != Guest::State::playing && t - g.since > handshakeSeconds && g.peer) {
            // `since` is set once, on connecting, so the ten seconds cover hello and proof
            // together: a peer that connected at 14 and has not joined is cut off just after 24.
            // Setting it to 1e18 makes the elapsed time hugely negative, so the disconnect is not
            // asked for again each frame. The entry itself goes in onLeft().
            endpoint_->disconnect(g.peer, 0);
            g.since = 1e18;
        }
    if (discovery_) {
        // Built anew on each update, so the answer carries the current number of players.
        net::DiscoveryAnswer answer{port(), players(), net::maxPlayers, levelName_};
        discovery_->answer(answer, t);
    }
}

// The peer is listed even when its address is banned, because refuse() marks the entry and
// onLeft() later removes it.
void HostSession::onConnected(const net::NetEvent& e) {
    Guest g;
    g.peer = e.peer;
    g.address = e.address;
    g.since = now();
    guests_.push_back(g);
    Guest& added = guests_.back();
    if (const double left = bans_.refusedFor(e.address.ip, now()); left > 0) {
        // Adding 0.999 before the cast rounds a part of a second up: 12.3 s left is told as 13,
        // and exactly 12 stays 12.
        refuse(added, {net::RefusalReason::refusedForNow, static_cast<std::uint16_t>(left + 0.999)});
        return;
    }
}

// The reason is sent before the disconnect, or there would be no connection left to carry it. Back
// in hello with `since` at 1e18, the entry is one that onPacket() no longer answers, so a refused
// peer must connect again for another try.
void HostSession::refuse(Guest& g, net::Refused why) {
    send(g, why);
    endpoint_->disconnect(g.peer, 0);
    g.state = Guest::State::hello;
    g.since = 1e18;  // no second refusal at the handshake's end
}

// Whether the guest played is read before the entry is erased. The others hear of it only in that
// case, since a peer that never got in was never in their list.
void HostSession::onLeft(std::uint32_t peer) {
    auto it = std::find_if(guests_.begin(), guests_.end(), [&](const Guest& g) { return g.peer == peer; });
    if (it == guests_.end()) return;
    const bool played = it->state == Guest::State::playing;
    if (played) Log::info(it->name + " left the game");
    endGuest(*it);
    guests_.erase(it);
    if (played) {
        sendPlayers();
        showInfo();
    }
}

void HostSession::endGuest(Guest& g) {
    // Its strokes stay in the level, as far as they arrived; only its undo history goes.
    if (g.tools) scene().destroy(*g.tools);
    g.tools = nullptr;
    g.painter = nullptr;
    g.history = nullptr;
    // Id 0 is a guest that was never admitted and so was never shown.
    if (others && g.id) others->remove(g.id);
}

void HostSession::onPacket(Guest& g, const net::NetEvent& e) {
    // Counted before anything is judged, so messages that are unreadable or over the limit are
    // acknowledged too. The guest can then match the count against what it sent, whether or not
    // the host acted on it.
    if (e.channel == net::Channel::ordered) ++g.received;
    const std::optional<net::GuestMessage> m = net::readGuestMessage(e.data);
    if (!m) {
        // Before a guest is in, unreadable data is ignored without a word; the handshake's time
        // limit deals with that peer.
        if (g.state == Guest::State::playing) drop(g);
        return;
    }
    switch (g.state) {
        case Guest::State::hello: {
            const auto* hello = std::get_if<net::Hello>(&*m);
            // Past 1e17 means refused or out of time: see refuse() and update(). A message other
            // than a hello is ignored here rather than refused.
            if (!hello || g.since > 1e17) return;
            if (hello->version != net::protocolVersion) {
                refuse(g, {net::RefusalReason::otherVersion});
                return;
            }
            g.name = cleanPlayerName(hello->name);
            g.colour = hello->colour;
            const std::optional<net::Nonce> nonce = net::newNonce();
            // Without a nonce there is nothing to prove against. The guest stays in hello and may
            // send another hello until its time is up.
            if (!nonce) return;
            g.challenge = *nonce;
            g.state = Guest::State::proof;
            send(g, net::Challenge{g.challenge});
            return;
        }
        case Guest::State::proof: {
            const auto* proof = std::get_if<net::Proof>(&*m);
            if (!proof) return;
            if (!net::proofHolds(code_, g.challenge, proof->guestNonce, proof->proof)) {
                Log::warning("refused " + g.address.ipText() + " (\"" + g.name + "\"): wrong join code");
                // wrongCode() records the failure and its answer tells whether to log the ban. The
                // guest is refused either way, so one connection gets one try at the code.
                if (bans_.wrongCode(g.address.ip, now()))
                    Log::warning(g.address.ipText() + " is refused for " +
                                 std::to_string(static_cast<int>(net::AddressBans::banSeconds)) + " s after " +
                                 std::to_string(net::AddressBans::strikes) + " wrong codes");
                refuse(g, {net::RefusalReason::wrongCode});
                return;
            }
            bans_.rightCode(g.address.ip);
            // Asked only after the code has proved right, so a stranger without it is not told
            // that the game is full. This guest is still in proof and not yet in the count, hence
            // >= rather than >.
            if (players() >= net::maxPlayers) {
                refuse(g, {net::RefusalReason::full});
                return;
            }
            admit(g);
            return;
        }
        case Guest::State::playing:
            // Only the ordered channel draws on this allowance. A message refused here has no
            // effect, yet it is already in `received`.
            if (e.channel == net::Channel::ordered && !g.rates.messages.take(1, now())) {
                drop(g);
                return;
            }
            play(g, *m);
            return;
    }
}

// Expects a proved guest and a free place, both checked in onPacket(). The tools must be complete
// before this returns, because the guest's next message goes straight to play(), which uses them
// unchecked.
void HostSession::admit(Guest& g) {
    // The lowest player number no one has.
    for (std::uint8_t id = 1; id < net::maxPlayers; ++id)
        if (std::none_of(guests_.begin(), guests_.end(), [&](const Guest& o) { return o.id == id; })) {
            // Number 0 is the host's, so guests get 1 to maxPlayers - 1. With 1 and 3 taken the
            // next guest becomes 2. Peers not yet admitted hold 0 and block no number.
            g.id = id;
            break;
        }
    g.state = Guest::State::playing;
    g.tools = &scene().createObject("GuestTools" + std::to_string(g.id), &object());
    g.painter = &g.tools->addComponent<CreateTilesScript>();
    // Painted by messages, never by this device's pointer.
    g.painter->setEnabled(false);
    useCatalogueTiles(*g.painter);
    connectToLayers(*g.painter, grid, layers);
    g.history = &g.tools->addComponent<StrokeHistory>();
    // The history component itself stays enabled, so this flag is what keeps the host's keyboard
    // from undoing a guest's strokes.
    g.history->keyboardShortcuts = false;
    g.history->layers.assign(layers.begin(), layers.end());
    if (hostHistory) g.history->shareOrderWith(*hostHistory);
    // The guest stands where the host does until its first position arrives.
    if (hostAvatar) g.position = {hostAvatar->position().x, hostAvatar->position().y};
    if (others) {
        others->show(g.id, g.name, g.colour);
        others->place(g.id, g.position);
    }
    Log::info(g.name + " joined from " + g.address.ipText() + " as player " + std::to_string(g.id));
    // The welcome tells the guest its number, so the level goes out before the list of players.
    // The state is already playing, so that list includes the newcomer.
    sendLevel(g);
    sendPlayers();
    showInfo();
}

void HostSession::sendLevel(const Guest& g) {
    // The level as it is now; every change from here on follows it on the same channel.
    std::string text;
    appendLiveLevelText(levelData ? levelData->levelHead() : Level{}, layers, text);
    const std::vector<std::uint8_t> packed = net::deflateText(text);
    // Gives the size of the text and of its packed form ahead of the pieces, which themselves
    // carry only bytes.
    send(g, net::Welcome{g.id, static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(packed.size())});
    for (std::size_t at = 0; at < packed.size(); at += net::levelPieceBytes) {
        net::LevelPiece piece;
        // The last piece holds what is left: if a piece were 1000 bytes, 2500 packed bytes would
        // go as 1000, 1000 and 500.
        piece.bytes.assign(
            packed.begin() + static_cast<std::ptrdiff_t>(at),
            packed.begin() + static_cast<std::ptrdiff_t>(std::min(packed.size(), at + net::levelPieceBytes)));
        send(g, piece);
    }
}

// Sends the whole list each time rather than the difference. The host leads it as player 0, in its
// avatar's colour, or in the default one if there is no avatar or sprite.
void HostSession::sendPlayers() {
    net::Players list;
    const engine::SpriteView* look = hostAvatar ? hostAvatar->getComponent<engine::SpriteView>() : nullptr;
    list.players.push_back({0, name_, look ? OtherPlayers::rgbOf(look->color) : net::Rgb{}});
    for (const Guest& g : guests_)
        if (g.state == Guest::State::playing) list.players.push_back({g.id, g.name, g.colour});
    sendToPlaying(list);
}

// Counts what was thrown away but speaks at most once per warnEverySeconds, in the log and to the
// guest. One message dropped is reported at once, as warnedAt starts far in the past; four more
// within the interval stay silent, and the next one after it reports 5.
void HostSession::drop(Guest& g, int count) {
    g.dropped += count;
    const double t = now();
    if (t - g.warnedAt < RateLimits::warnEverySeconds) return;
    g.warnedAt = t;
    Log::warning(g.name + " sends faster than the host takes: dropped " + std::to_string(g.dropped) +
                 (g.dropped == 1 ? " message" : " messages"));
    g.dropped = 0;
    send(g, net::Warning{net::WarningKind::slowDown});
}

// Stroke numbers are the guest's own. The same number while the stroke is open continues it;
// another number, or the same one after its end or an undo, begins a new step in the guest's
// history and allows one fill again.
void HostSession::openStroke(Guest& g, std::uint32_t stroke) {
    if (g.strokeOpen && g.stroke == stroke) return;
    g.history->beginStroke();
    g.stroke = stroke;
    g.strokeOpen = true;
    g.strokeFilled = false;
}

void HostSession::applyStamp(Guest& g, const net::Stamp& s) {
    const LevelTile* tile = nullptr;
    // Checked before openStroke(), so a message with a bad tile or brush leaves no empty stroke
    // behind. stampTile() also looks up the tile.
    if (!stampTile(s.group, s.tile, tile) || !validBrush(s.brush)) {
        drop(g);
        return;
    }
    openStroke(g, s.stroke);
    CreateTilesScript& p = *g.painter;
    // The painter takes its input from these fields rather than from arguments, so tile, group,
    // brush and coordinate must be set before the Input and Fill calls below.
    p.chosenTile = tile;
    p.tilesLayer = s.group;
    p.brushSize = s.brush;
    // One time for the whole message, so the allowance does not refill between its centres.
    const double t = now();
    int dropped = 0;
    for (const net::CellXY& c : s.centres) {
        const engine::CellCoord centre{c.x, c.y, 0};
        // As the guest's own painter: a press outside the world paints nothing.
        if (!insideWorld(centre)) continue;
        p.latestCoordinate = centre;
        if (s.brush == brush::fill) {
            // A fill stroke fills once, at its press, as on the guest's own screen.
            if (g.strokeFilled) continue;
            // The region is measured before it is painted, and its size is the price: a fill
            // reaching 300 cells costs 300.
            const double cost = static_cast<double>(fillRegion(centre, regionLayers(layers, s.group)).size());
            if (!g.rates.cells.take(cost, t)) {
                ++dropped;
                continue;
            }
            // Set only once the fill is paid for, so a fill refused for cost can still happen at a
            // later centre of the same stroke.
            g.strokeFilled = true;
            const StrokeHistory::Recording recording(g.history);
            p.FillTilesAtInputPoint(static_cast<PlacementGroup>(s.group));
            continue;
        }
        if (!g.rates.cells.take(brushCells(s.brush), t)) {
            ++dropped;
            continue;
        }
        const StrokeHistory::Recording recording(g.history);
        switch (s.group) {
            case backgroundGroup:
                p.InputBackgroundTiles();
                break;
            case colliderGroup:
                p.InputColliderTiles();
                break;
            default:
                p.InputCliffTiles();
                break;
        }
    }
    // Reported once for all refused centres, so the count grows by centres here, not by messages.
    if (dropped) drop(g, dropped);
}

// All or nothing, unlike a stamp: one bad write, or too little allowance for the full number, and
// no cell is set. Forty writes cost 40 at once.
void HostSession::applyWrites(Guest& g, const net::CellWrites& w) {
    if (!std::all_of(w.writes.begin(), w.writes.end(), validCellWrite)) {
        drop(g);
        return;
    }
    if (!g.rates.cells.take(static_cast<double>(w.writes.size()), now())) {
        drop(g);
        return;
    }
    openStroke(g, w.stroke);
    const StrokeHistory::Recording recording(g.history);
    // Every write has passed validCellWrite() before its layer number indexes the array. A layer
    // that is not wired up is skipped.
    for (const net::CellValue& c : w.writes)
        if (engine::CellLayer* layer = layers[c.layer]) layer->set({c.x, c.y, 0}, tileOfWrite(c));
}

// Reached only in the playing state, so the tools exist. Each handler does its own checks; most
// refusals go through drop(), which also warns the guest.
void HostSession::play(Guest& g, const net::GuestMessage& m) {
    std::visit(Overloaded{
                   [&](const net::Stamp& s) { applyStamp(g, s); },
                   [&](const net::CellWrites& w) { applyWrites(g, w); },
                   [&](const net::StrokeEnd& s) {
                       // An end for any other stroke is ignored: with stroke 7 open, a late end
                       // for 6 must not close it.
                       if (g.strokeOpen && g.stroke == s.stroke) {
                           g.history->endStroke();
                           g.strokeOpen = false;
                       }
                   },
                   [&](const net::Tap& tap) {
                       // Reach is tested first, so a tap outside it does not use up the tap
                       // allowance, though it still counts as dropped.
                       if (!withinLevelReach(tap.cell.x, tap.cell.y) || !g.rates.taps.take(1, now())) return drop(g);
                       taps_->ChangeTilemapFromTap({tap.cell.x, tap.cell.y, 0});
                   },
                   [&](const net::Harvest& h) {
                       if (!withinLevelReach(h.cell.x, h.cell.y) || !g.rates.taps.take(1, now())) return drop(g);
                       taps_->OnLongClick({h.cell.x, h.cell.y, 0});
                   },
                   [&](const net::Undo&) {
                       if (!g.rates.undos.take(1, now())) return drop(g);
                       // Closes the stroke on this side, so a stamp that arrives after the undo
                       // begins a new history step even if it carries the old number.
                       g.strokeOpen = false;
                       g.history->UndoButton();
                   },
                   [&](const net::Redo&) {
                       if (!g.rates.undos.take(1, now())) return drop(g);
                       g.strokeOpen = false;
                       g.history->RedoButton();
                   },
                   [&](const net::Position& pos) {
                       if (!g.rates.positions.take(1, now())) return;  // a newer one follows
                       // A position out of reach is pulled back to the edge rather than dropped:
                       // with a reach of 100, x = 250 becomes 100.
                       const float reach = static_cast<float>(levelReach);
                       g.position = {std::clamp(pos.x, -reach, reach), std::clamp(pos.y, -reach, reach)};
                       g.placed = true;
                       if (others) others->place(g.id, g.position);
                   },
                   [&](const net::Look& look) {
                       // Only the colour can change after joining; the name stays as given in the
                       // hello.
                       g.colour = look.colour;
                       if (others) others->show(g.id, g.name, g.colour);
                       sendPlayers();
                   },
                   // A second hello or proof from a guest already in says nothing new.
                   [&](const net::Hello&) {},
                   [&](const net::Proof&) {},
               },
               m);
}

engine::Routine HostSession::afterEveryFrame() {
    // Keeps going while nothing is hosted, when flush() returns at once.
    for (;;) {
        co_await engine::nextFrame();
        flush();
    }
}

void HostSession::flush() {
    if (!hosting()) return;
    ++frames_;
    changes_.clear();
    // Collected even when nobody is playing, so that edits made while alone do not pile up and go
    // to the first guest, who gets them in the level text anyway.
    feed_->collect(changes_);
    const std::vector<std::uint32_t> peers = playingPeers();
    if (peers.empty()) return;
    for (std::size_t at = 0; at < changes_.size(); at += net::maxCellChanges) {
        net::CellChanges part;
        part.changes.assign(
            changes_.begin() + static_cast<std::ptrdiff_t>(at),
            changes_.begin() + static_cast<std::ptrdiff_t>(std::min(changes_.size(), at + net::maxCellChanges)));
        // Sent to the list gathered above instead of through sendToPlaying(), which would gather
        // it again for each part.
        endpoint_->send(peers, net::Channel::ordered,
                        std::make_shared<const std::vector<std::uint8_t>>(net::encode(net::HostMessage{part})));
    }
    // Each guest learns how far its messages are handled only after the changes they made.
    for (Guest& g : guests_) {
        if (g.state != Guest::State::playing) continue;
        const int undo = g.history->undoSteps(), redo = g.history->redoSteps();
        // Nothing is sent if the guest already knows all three numbers. The step counts start at
        // -1, so the first flush after joining sends an acknowledgement.
        if (g.received == g.acked && undo == g.undoSteps && redo == g.redoSteps) continue;
        g.acked = g.received;
        g.undoSteps = undo;
        g.redoSteps = redo;
        // The wire has 16 bits for each count. Capped, 70000 steps are told as 65535; a bare cast
        // would give 4464.
        send(g, net::Ack{g.received, static_cast<std::uint16_t>(std::min(undo, 65535)),
                         static_cast<std::uint16_t>(std::min(redo, 65535))});
    }
    // Where everyone stands, thirty times a second.
    if (frames_ % 2 == 0) {
        // Tied to frames, not to the clock: every second flush, which makes thirty only at 60
        // frames a second. The whole list goes out each time, the host as 0.
        net::Positions where;
        if (hostAvatar) where.positions.push_back({0, hostAvatar->position().x, hostAvatar->position().y});
        for (const Guest& g : guests_)
            if (g.state == Guest::State::playing) where.positions.push_back({g.id, g.position.x, g.position.y});
        sendToPlaying(where);
    }
    // The host renamed or described the level.
    if (levelData && frames_ % 15 == 0) {
        // Polled every fifteenth frame, so a new name reaches the guests within 15 frames without
        // reading the level head on each one.
        const Level head = levelData->levelHead();
        if (head.levelName != levelName_ || head.levelDescription != levelDescription_) {
            levelName_ = head.levelName;
            levelDescription_ = head.levelDescription;
            sendToPlaying(net::LevelHead{levelName_, levelDescription_});
        }
    }
}

}  // namespace game::together
