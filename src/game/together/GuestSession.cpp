/*
 * Carries a guest from the first connection to the end of the game. The owner calls pump()
 * regularly; it turns network events into steps of the join: greeting, proof of the code, welcome,
 * level pieces, play. Until play begins, take() handles the host's messages itself; from then on
 * it queues them for takeMessages(). Every ending drops the endpoint, after which pump() and
 * send() do nothing.
 */
#include "game/together/GuestSession.h"

#include "engine/platform/Log.h"
#include "net/Compression.h"

namespace game::together {

using engine::Log;

namespace {
std::string hostText(const JoinTarget& t) { return t.host + ":" + std::to_string(t.port); }
}  // namespace

std::unique_ptr<GuestSession> GuestSession::join(const JoinTarget& target, std::string& error) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<GuestSession> s(new GuestSession(target));
    net::EndpointOptions o;
    o.bindAddress = target.bindAddress;
    o.timeoutSeconds = timeoutSeconds;
    o.connectSeconds = answerSeconds;
    s->endpoint_ = net::Endpoint::connect(target.host, target.port, o, error);
    if (!s->endpoint_) return nullptr;
    return s;
}

GuestSession::~GuestSession() { leave(); }

void GuestSession::end(std::string reason) {
    // The first reason stands; a later call cannot replace what the player is told.
    if (state_ == State::ended) return;
    state_ = State::ended;
    endReason_ = std::move(reason);
    endpoint_.reset();
}

void GuestSession::leave() {
    // After end() the endpoint is already gone, so the reason given there survives, and the
    // destructor may call this again without effect.
    if (!endpoint_) return;
    endpoint_.reset();  // says goodbye to the host
    if (state_ != State::ended) {
        state_ = State::ended;
        endReason_ = "you left the game";
    }
}

void GuestSession::send(const net::GuestMessage& m) {
    if (!endpoint_) return;
    const net::Channel channel = net::channelOf(m);
    // Only ordered messages are counted, positions in the count being what the host acknowledges.
    // It goes up even before the send, so sent() read right afterwards is this message's own
    // number.
    if (channel == net::Channel::ordered) ++sent_;
    endpoint_->send(1, channel, net::encode(m));
}

std::vector<net::HostMessage> GuestSession::takeMessages() {
    std::vector<net::HostMessage> out;
    out.swap(messages_);
    return out;
}

void GuestSession::pump(double now) {
    if (!endpoint_) return;
    // The time limit runs from the first pump, not from join(). The -1 marks a clock not yet
    // started, so now must not be negative.
    if (startedAt_ < 0) startedAt_ = now;
    for (net::NetEvent& e : endpoint_->poll()) {
        // An earlier event in this batch may have ended the session, for example a refusal; the
        // events after it are then skipped.
        if (!endpoint_) return;
        switch (e.type) {
            case net::NetEvent::Type::connected:
                connected_ = true;
                state_ = State::proving;
                send(net::Hello{net::protocolVersion, target_.playerName, target_.colour});
                break;
            case net::NetEvent::Type::received:
                // Data that cannot be read as a host message is dropped and the session goes on.
                if (std::optional<net::HostMessage> m = net::readHostMessage(e.data)) take(*m);
                break;
            case net::NetEvent::Type::disconnected:
                // The state tells three cases apart: in play the host has left, before any
                // connection there was no answer, and in between the host closed the join. Only
                // the first sets hostLeft_, which makes the level scene leave the session in place
                // for the menu.
                if (state_ == State::playing) {
                    hostLeft_ = true;
                    Log::info("the host has left");
                    end("The host has left");
                } else if (!connected_) {
                    end("no answer from " + hostText(target_) + " within " +
                        std::to_string(static_cast<int>(answerSeconds)) + " s");
                } else {
                    end("the host at " + hostText(target_) + " closed the connection");
                }
                return;
        }
    }
    // One limit covers the whole join, loading included: first pumped at 100 s and still loading
    // at 110.1 s, it ends.
    if (endpoint_ && state_ != State::playing && now - startedAt_ > answerSeconds)
        end("no answer from " + hostText(target_) + " within " + std::to_string(static_cast<int>(answerSeconds)) +
            " s");
}

void GuestSession::take(const net::HostMessage& m) {
    if (state_ == State::playing) {
        messages_.push_back(m);
        return;
    }
    if (const auto* challenge = std::get_if<net::Challenge>(&m)) {
        const std::optional<net::Nonce> nonce = net::newNonce();
        if (!nonce) return end("no random numbers for the join code's proof");
        // The code itself is not sent, only a proof worked out from it and both sides' nonces.
        send(net::Proof{*nonce, net::joinProof(target_.code, challenge->nonce, *nonce)});
    } else if (const auto* refused = std::get_if<net::Refused>(&m)) {
        switch (refused->reason) {
            case net::RefusalReason::wrongCode:
                return end("the join code is wrong");
            case net::RefusalReason::full:
                return end("the game is full (" + std::to_string(net::maxPlayers) + " players)");
            case net::RefusalReason::refusedForNow:
                return end("the host refuses this device for " + std::to_string(refused->seconds) +
                           " s after too many wrong codes");
            case net::RefusalReason::otherVersion:
                return end("the host plays another version of the game");
        }
    } else if (const auto* welcome = std::get_if<net::Welcome>(&m)) {
        playerId_ = welcome->playerId;
        levelTextBytes_ = welcome->levelTextBytes;
        compressedBytes_ = welcome->compressedBytes;
        compressed_.clear();
        // Reserves at most 1 MiB ahead, whatever size is announced; a larger level makes the
        // buffer grow as its pieces arrive.
        compressed_.reserve(std::min<std::size_t>(compressedBytes_, std::size_t{1} << 20));
        state_ = State::loading;
        // With nothing to wait for, no piece would ever complete the level.
        if (compressedBytes_ == 0) end("the host sent no level");
    } else if (const auto* piece = std::get_if<net::LevelPiece>(&m)) {
        if (state_ != State::loading) return;
        // With 1000 bytes announced and 900 here, a piece of 150 ends the join, while one of 100
        // completes the level and goes on to the unpacking.
        if (compressed_.size() + piece->bytes.size() > compressedBytes_) return end("the host sent a damaged level");
        compressed_.insert(compressed_.end(), piece->bytes.begin(), piece->bytes.end());
        if (compressed_.size() < compressedBytes_) return;
        std::optional<std::string> text = net::inflateText(compressed_, levelTextBytes_, net::maxLevelTextBytes);
        compressed_ = {};
        if (!text) return end("the host sent a damaged level");
        levelText_ = std::move(*text);
        // Set only once levelText_ is filled, since the level scene reads the text as soon as
        // playing() is true.
        state_ = State::playing;
        Log::info("joined " + hostText(target_) + " as player " + std::to_string(playerId_));
    }
}

}  // namespace game::together
