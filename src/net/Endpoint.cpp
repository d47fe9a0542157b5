/*
 * Runs ENet on a thread of its own and trades work with the game's thread through two queues under
 * one mutex: send and disconnect fill `outgoing`, poll empties `incoming`. listen and connect
 * create the ENet host and pass it to the constructor, which starts run; that loop hands queued
 * work to ENet, then turns ENet's events into NetEvents. Callers know a peer by number, and the
 * map from number to ENetPeer belongs to the network thread. ENet takes packets only for an
 * established connection, so send to a peer after its connected event.
 */
#include "net/Endpoint.h"

#include <enet/enet.h>

#include <chrono>
#include <map>
#include <mutex>

namespace net {

namespace {

// A function-local static is initialised once even when two threads arrive together, so listen and
// connect can both call this each time.
void initialiseEnetOnce() {
    static const bool initialised = [] { return enet_initialize() == 0; }();
    (void)initialised;
}

PeerAddress addressOf(const ENetAddress& a) {
    // ENet keeps the address in network order.
    const std::uint32_t ip = ntohl(a.host);
    return {ip, a.port};
}

enet_uint32 millis(double seconds) { return static_cast<enet_uint32>(seconds * 1000); }

}  // namespace

std::string PeerAddress::ipText() const {
    // In host order the first number of the address sits in the top eight bits, hence the shifts
    // from 24 down to 0.
    return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 255) + "." + std::to_string((ip >> 8) & 255) +
           "." + std::to_string(ip & 255);
}

std::string PeerAddress::text() const { return ipText() + ":" + std::to_string(port); }

struct Endpoint::Impl {
    EndpointOptions options;
    ENetHost* host = nullptr;
    bool client = false;
    std::string connectHost;
    std::uint16_t connectPort = 0;

    // One piece of work for the network thread: a packet for some peers, or a disconnect. A
    // disconnect entry has exactly one peer and null `bytes`, so `disconnect` must be tested
    // before `bytes` is used.
    struct Outgoing {
        std::vector<std::uint32_t> peers;
        Channel channel = Channel::ordered;
        Packet bytes;
        bool disconnect = false;
        std::uint32_t reason = 0;
    };
    std::mutex mutex;
    std::vector<Outgoing> outgoing;
    std::vector<NetEvent> incoming;
    // Bytes of each peer's packets waiting in `incoming`.
    std::map<std::uint32_t, std::size_t> queued;

    // Network thread only: peers by their id, and the next id to give.
    std::map<std::uint32_t, ENetPeer*> peers;
    // Starts at 1 because 0 stands for no peer: it is what idOf gives for a slot without an id,
    // and what a failed connect reports.
    std::uint32_t nextId = 1;

    ~Impl() {
        if (host) enet_host_destroy(host);
    }

    // The id is stored in ENet's user pointer as a plain number; it points at nothing and must not
    // be dereferenced or freed.
    static std::uint32_t idOf(const ENetPeer* peer) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(peer->data));
    }
    // For events without packet data. They do not count towards `queued`, so a peer at its byte
    // limit still has its disconnect reported.
    void push(NetEvent e) {
        std::lock_guard lock(mutex);
        incoming.push_back(std::move(e));
    }
};

Endpoint::Endpoint(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    ENetAddress bound{};
    // A requested port of 0 lets the system choose, so the real one is asked of the socket. This
    // happens before the thread starts, which lets port() read a plain field without a lock.
    if (enet_socket_get_address(impl_->host->socket, &bound) == 0) port_ = bound.port;
    thread_ = std::thread([this] { run(); });
}

Endpoint::~Endpoint() {
    // The order matters: run sees the flag, says its goodbyes and returns, and only after the join
    // do the members go and ~Impl destroys the ENet host. Until then the network thread is still
    // using it.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

namespace {

bool setBindAddress(ENetAddress& a, const std::string& bind, std::string& error) {
    a.host = ENET_HOST_ANY;
    if (bind.empty()) return true;
    // Takes a numeric address only; a name is refused here, not looked up.
    if (enet_address_set_host_ip(&a, bind.c_str()) != 0) {
        error = "'" + bind + "' is no IPv4 address";
        return false;
    }
    return true;
}

void limitHost(ENetHost* host, const EndpointOptions& o) {
    host->maximumPacketSize = o.maxPacketBytes;
    // Bounds what ENet itself holds for a peer before delivery, such as fragments of unfinished
    // packets: four packets of the largest size plus 65536 bytes. `maxQueuedBytes` bounds the
    // separate queue that waits for poll.
    host->maximumWaitingData = o.maxPacketBytes * 4 + (std::size_t{1} << 16);
}

}  // namespace

std::unique_ptr<Endpoint> Endpoint::listen(const EndpointOptions& options, std::string& error) {
    initialiseEnetOnce();
    ENetAddress address{};
    if (!setBindAddress(address, options.bindAddress, error)) return nullptr;
    address.port = options.port;
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // The two zeros leave bandwidth unlimited in both directions. `peers` fixes the number of
    // slots for the host's whole life.
    impl->host = enet_host_create(&address, static_cast<std::size_t>(options.peers), channelCount, 0, 0);
    if (!impl->host) {
        error = "port " + std::to_string(options.port) + " cannot be used (another game may be hosting on it)";
        return nullptr;
    }
    limitHost(impl->host, options);
    return std::unique_ptr<Endpoint>(new Endpoint(std::move(impl)));
}

std::unique_ptr<Endpoint> Endpoint::connect(const std::string& host, std::uint16_t port, const EndpointOptions& options,
                                            std::string& error) {
    initialiseEnetOnce();
    ENetAddress address{};
    if (!setBindAddress(address, options.bindAddress, error)) return nullptr;
    // A guest sends from any free port; the port to reach is kept in `connectPort` for run, which
    // does the actual connecting.
    address.port = 0;
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->client = true;
    impl->connectHost = host;
    impl->connectPort = port;
    impl->host = enet_host_create(&address, 1, channelCount, 0, 0);
    if (!impl->host) {
        error = "no network socket could be opened";
        return nullptr;
    }
    limitHost(impl->host, options);
    return std::unique_ptr<Endpoint>(new Endpoint(std::move(impl)));
}

void Endpoint::send(std::uint32_t peer, Channel channel, std::vector<std::uint8_t> bytes) {
    send(std::vector<std::uint32_t>{peer}, channel,
         std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}

void Endpoint::send(const std::vector<std::uint32_t>& peers, Channel channel, Packet bytes) {
    // With no peers there is nothing to queue, and the network thread is spared making a packet
    // just to free it.
    if (peers.empty()) return;
    std::lock_guard lock(impl_->mutex);
    impl_->outgoing.push_back({peers, channel, std::move(bytes)});
}

void Endpoint::disconnect(std::uint32_t peer, std::uint32_t reason) {
    std::lock_guard lock(impl_->mutex);
    // Goes through the same queue as packets, so what was sent earlier reaches ENet before the
    // disconnect does.
    impl_->outgoing.push_back({{peer}, Channel::ordered, nullptr, true, reason});
}

std::vector<NetEvent> Endpoint::poll() {
    std::vector<NetEvent> events;
    std::lock_guard lock(impl_->mutex);
    // Swapping keeps the lock short. The byte counts describe what is in `incoming`, so they are
    // cleared under the same lock; otherwise a packet arriving in between would be held but not
    // counted.
    events.swap(impl_->incoming);
    impl_->queued.clear();
    return events;
}

void Endpoint::run() {
    Impl& m = *impl_;
    ENetHost* host = m.host;
    auto watch = [&](ENetPeer* peer, double timeout) {
        // ENet gives up on an unanswered peer somewhere between the two times, depending on its
        // resends: 5 seconds gives 2500 and 5000 ms. The 0 keeps ENet's default for the resend
        // limit.
        enet_peer_timeout(peer, 0, millis(timeout) / 2, millis(timeout));
    };
    // Gives the peer the next number and records it both ways, in the map for sending and in the
    // peer for its events. Numbers count up, so a slot used again gets a new one and a send to the
    // old peer finds nothing.
    auto remember = [&](ENetPeer* peer) {
        const std::uint32_t id = m.nextId++;
        peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        m.peers[id] = peer;
        return id;
    };

    if (m.client) {
        ENetAddress target{};
        target.port = m.connectPort;
        ENetPeer* peer = nullptr;
        if (enet_address_set_host(&target, m.connectHost.c_str()) == 0)
            peer = enet_host_connect(host, &target, channelCount, connectMark);
        if (!peer) {
            // Reported with peer 0, since no id was given. The loop below still runs until the
            // destructor stops it.
            m.push({NetEvent::Type::disconnected});
        } else {
            remember(peer);
            // The waiting time for an answer holds only until the connect event, where handle puts
            // `timeoutSeconds` in its place.
            watch(peer, m.options.connectSeconds);
        }
    }

    auto sendOutgoing = [&] {
        std::vector<Impl::Outgoing> out;
        {
            std::lock_guard lock(m.mutex);
            // Takes the whole queue at once so that the ENet calls below run without the lock and
            // the game's thread does not wait for them.
            out.swap(m.outgoing);
        }
        for (Impl::Outgoing& o : out) {
            if (o.disconnect) {
                auto it = m.peers.find(o.peers.front());
                if (it != m.peers.end()) enet_peer_disconnect_later(it->second, o.reason);
                continue;
            }
            // Without the reliable flag ENet may lose a packet and discards one that arrives after
            // a newer one. enet_packet_create copies the bytes, so the shared buffer need not
            // outlive this loop.
            const bool ordered = o.channel == Channel::ordered;
            ENetPacket* packet =
                enet_packet_create(o.bytes->data(), o.bytes->size(), ordered ? ENET_PACKET_FLAG_RELIABLE : 0);
            for (std::uint32_t id : o.peers) {
                auto it = m.peers.find(id);
                if (it != m.peers.end()) enet_peer_send(it->second, static_cast<enet_uint8>(o.channel), packet);
            }
            // A packet no peer took is ours to free.
            if (packet->referenceCount == 0) enet_packet_destroy(packet);
        }
    };

    auto handle = [&](ENetEvent& e) {
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                // A connection without this game's mark is no guest of ours.
                if (!m.client && e.data != connectMark) {
                    enet_peer_reset(e.peer);
                    return;
                }
                // A guest's peer got its id before connecting, so numbering it again would leave
                // two entries for one peer. The host meets a peer here for the first time.
                const std::uint32_t id = m.client ? Impl::idOf(e.peer) : remember(e.peer);
                watch(e.peer, m.options.timeoutSeconds);
                m.push({NetEvent::Type::connected, id, Channel::ordered, {}, addressOf(e.peer->address)});
                return;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const std::uint32_t id = Impl::idOf(e.peer);
                const std::size_t size = e.packet->dataLength;
                const Channel channel = e.channelID == 1 ? Channel::positions : Channel::ordered;
                bool keep = e.channelID < channelCount;
                {
                    std::lock_guard lock(m.mutex);
                    std::size_t& queued = m.queued[id];
                    // The test is by size, so a smaller packet can still fit after a larger one
                    // was dropped. With a limit of 1048576 and 1000000 queued, 50000 more is
                    // dropped, but 40000 after it is kept.
                    if (keep && queued + size > m.options.maxQueuedBytes) keep = false;
                    if (keep) {
                        queued += size;
                        NetEvent ev{NetEvent::Type::received, id, channel};
                        ev.data.assign(e.packet->data, e.packet->data + size);
                        ev.address = addressOf(e.peer->address);
                        m.incoming.push_back(std::move(ev));
                    }
                }
                if (!keep) ++dropped_;
                // A received packet belongs to us whether kept or not; its bytes were already
                // copied into the event.
                enet_packet_destroy(e.packet);
                return;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const std::uint32_t id = Impl::idOf(e.peer);
                if (id == 0) return;  // turned away before it was ever a peer
                m.peers.erase(id);
                NetEvent ev{NetEvent::Type::disconnected, id};
                ev.address = addressOf(e.peer->address);
                ev.reason = e.data;
                // ENet uses the slot again for later connections, so the old id is cleared and
                // idOf gives 0 until remember sets a new one.
                e.peer->data = nullptr;
                m.push(std::move(ev));
                return;
            }
            default:
                return;
        }
    };

    auto service = [&](enet_uint32 waitMs) {
        ENetEvent e;
        // Waits up to `waitMs` for the first event; enet_host_check_events then takes the rest
        // already queued without waiting again.
        int r = enet_host_service(host, &e, waitMs);
        while (r > 0) {
            handle(e);
            r = enet_host_check_events(host, &e);
        }
        bytesSent_ += host->totalSentData;
        bytesReceived_ += host->totalReceivedData;
        datagramsSent_ += host->totalSentPackets;
        datagramsReceived_ += host->totalReceivedPackets;
        // ENet's own counters are 32 bits wide and would wrap, so they are moved into the 64-bit
        // totals and set back to zero every round.
        host->totalSentData = host->totalReceivedData = host->totalSentPackets = host->totalReceivedPackets = 0;
    };

    while (!stop_) {
        sendOutgoing();
        // The wait of one millisecond is also about how long a newly queued packet can sit before
        // sendOutgoing runs again.
        service(1);
    }

    // Goodbye: what was sent still goes out first, then every peer is told we leave.
    sendOutgoing();
    // Peers already leaving through disconnect are skipped, or `closeReason_` would replace the
    // reason given there.
    for (auto& [id, peer] : m.peers)
        if (peer->state != ENET_PEER_STATE_DISCONNECT_LATER) enet_peer_disconnect_later(peer, closeReason_);
    // handle removes a peer from the map when its disconnect is confirmed, which ends the wait
    // early. A peer that does not answer costs at most about 300 ms.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!m.peers.empty() && std::chrono::steady_clock::now() < giveUp) service(5);
    enet_host_flush(host);
}

}  // namespace net
