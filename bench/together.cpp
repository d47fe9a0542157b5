// Playing together over loopback, host and guests in this one process (each a game of its
// own, the network on its threads), on the full six-layer bench level of frames.cpp:
//
//   N1  joining the level (from connect to the guest's first frame of the level) against
//       loading the same level from its file (from the scene's build to its first frame).
//   N2  a guest's 20-cell stamp showing on another guest's layers: the 95th percentile of
//       1,000 stamps (one a frame, frames paced at 60 a second) against two frames plus the
//       loopback round trip measured in the same run.
//   N3  a host frame (drawn on the software renderer) with 7 guests each stamping the twenty-
//       point brush every frame against the host's frame alone, the game's thread's time.
//   N4  bytes on the wire (ENet's packets and 28 bytes of IP and UDP headers each) from the
//       host to a guest for each 20-cell stamp, over 1,000 stamps, less the same number of
//       frames without stamps.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LevelSession.h"
#include "RatioReport.h"
#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "game/together/GuestSession.h"
#include "game/together/HostSession.h"
#include "game/world/Level.h"
#include "game/world/LevelDataManager.h"
#include "game/world/TileAssets.h"
#include "net/Endpoint.h"
#include "scenes/SceneRegistry.h"

namespace {

constexpr int W = 540, H = 960;
constexpr const char* code = "246810";

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The full six-layer level: grass everywhere, a lake, rooms of walls, fireplaces, a cliff
// band, waterfalls and cliff edges, so every layer holds tiles.
std::string benchLevel() {
    const game::TileAssets& t = game::tileAssets();
    game::Level level;
    level.levelName = "Bench";
    level.levelDescription = "six layers";
    level.spawnPlayerPos = {0, 0, -10};
    level.spawnCamScale = 15;
    auto add = [](std::vector<game::SavedTile>& list, int x, int y, const game::LevelTile& tile) {
        list.push_back({{x, y, 0}, &tile});
    };
    for (int y = -100; y <= 100; ++y)
        for (int x = -100; x <= 100; ++x) {
            const bool lake = (x - 20) * (x - 20) + (y + 10) * (y + 10) < 120;
            const bool cliff = y >= 60 && y < 70;
            if (lake)
                add(level.liquidTiles, x, y, t.WaterBase);
            else
                add(level.baseTiles, x, y, (x * 7 + y * 3) % 11 ? t.Grass : t.GrassSparseTufts);
            if (cliff) add(level.cliffFaceTiles, x, y, t.CliffFace);
            if (y == 70) add(level.cliffEdgeTiles, x, y, t.CliffUpperEdge);
            if (cliff && x % 20 == 0) add(level.waterfallTiles, x, y, t.Waterfall);
            const bool wall = (x % 12 == 0 || y % 9 == 0) && std::abs(x) < 40 && std::abs(y) < 30 && (x + y) % 5 != 0;
            if (wall && !lake) add(level.colliderTiles, x, y, t.GreyWallPlaceholderTile);
            if (!wall && !lake && x % 12 == 6 && y % 9 == 4)
                add(level.colliderTiles, x, y, t.FireplaceFullPlaceholderTile);
        }
    return level.Serialize();
}

// One running game with its own data directory and scenes.
class Game {
public:
    explicit Game(bool drawn = false) {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/tilegarden-together-XXXXXX";
        dir_ = ::mkdtemp(tmpl.data());
        runtime_ = std::make_unique<engine::Runtime>(dir_, 1);
        scenes::registerAll(runtime_->scenes);
        if (drawn)
            backend_ = std::make_unique<bench::DrawingBackend>();
        else
            backend_ = std::make_unique<engine::HeadlessBackend>(W, H, 1.0 / 60);
        engine_ = std::make_unique<engine::Engine>(*runtime_, *backend_);
    }
    ~Game() {
        engine_.reset();
        backend_.reset();
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void writeLevel() { engine::Files::writeWhole(runtime_->files.path("SaveFileSlot0_json.txt"), benchLevel()); }
    void start(int scene) { engine_->start(scene); }
    // One frame; its time on the thread's clock.
    double frame() {
        const double t0 = bench::seconds(bench::Clock::Cpu);
        engine_->runFrame();
        return bench::seconds(bench::Clock::Cpu) - t0;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    engine::Runtime& runtime() { return *runtime_; }
    engine::Scene& scene() { return *runtime_->activeScene(); }
    game::together::HostSession& host() { return *scene().findComponent<game::together::HostSession>(); }
    engine::CellLayer& ground() { return *scene().findComponent<game::LevelDataManager>()->layers()[0]; }

private:
    std::string dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::unique_ptr<engine::Engine> engine_;
};

// A host of the bench level, its start panel lifted.
std::unique_ptr<Game> hostingGame(bool drawn = false) {
    auto g = std::make_unique<Game>(drawn);
    g->writeLevel();
    g->start(1);
    g->frames(90);
    game::together::HostSettings s;
    s.port = 0;
    s.code = code;
    s.discoveryPort = 0;
    g->host().startHosting(s);
    return g;
}

// A guest's session that has joined `host` (the host's frames run meanwhile).
std::unique_ptr<game::together::GuestSession> joined(Game& host, const std::string& from = "127.0.0.1") {
    game::together::JoinTarget t{"127.0.0.1", host.host().port(), code, "bench", {}, from};
    std::string error;
    auto s = game::together::GuestSession::join(t, error);
    for (int i = 0; s && i < 100000 && !s->playing() && !s->ended(); ++i) {
        host.frame();
        s->pump(now());
    }
    return s;
}

// A guest's game in the host's level.
std::unique_ptr<Game> guestGame(Game& host) {
    auto g = std::make_unique<Game>();
    g->runtime().runObjects.keep(joined(host));
    g->start(scenes::guestLevelScene);
    g->frame();
    return g;
}

// The twenty cells of a twenty-point stamp at `i`: a grid of centres five cells apart.
net::CellXY centreOf(int i) { return {-95 + (i % 38) * 5, -95 + ((i / 38) % 30) * 5}; }

// --- N1 -------------------------------------------------------------------------------------

void JoinAgainstLoad(benchmark::State& state) {
    auto host = hostingGame();
    bench::alternate(state, {[&] {
                         auto guest = std::make_unique<Game>();
                         guest->runtime().runObjects.keep(joined(*host));
                         guest->start(scenes::guestLevelScene);
                         guest->frame();
                         host->frame();  // the guest's place in the host's game is given back
                     }},
                     {[&] {
                         Game loader;
                         loader.writeLevel();
                         loader.start(1);
                         loader.frame();
                     }},
                     {.batch = 1, .clock = bench::Clock::Real});
}
BENCHMARK(JoinAgainstLoad)->Iterations(12);

// --- N2 and N4 ------------------------------------------------------------------------------

double loopbackRoundTrip() {
    net::EndpointOptions o;
    o.bindAddress = "127.0.0.1";
    std::string error;
    auto a = net::Endpoint::listen(o, error);
    auto b = net::Endpoint::connect("127.0.0.1", a->port(), {}, error);
    std::uint32_t peer = 0;
    while (!peer)
        for (auto& e : a->poll())
            if (e.type == net::NetEvent::Type::connected) peer = e.peer;
    std::vector<double> trips;
    for (int i = 0; i < 200; ++i) {
        const double t0 = now();
        b->send(1, net::Channel::ordered, {1});
        for (bool back = false; !back;) {
            for (auto& e : a->poll())
                if (e.type == net::NetEvent::Type::received) a->send(peer, net::Channel::ordered, {2});
            for (auto& e : b->poll()) back |= e.type == net::NetEvent::Type::received;
        }
        trips.push_back(now() - t0);
    }
    return bench::medianOf(trips);
}

struct StampFigures {
    double p95Seconds = 0, roundTrip = 0, bytesPerStamp = 0;
};

StampFigures stampFigures() {
    constexpr int stamps = 1000;
    constexpr double frameSeconds = 1.0 / 60;
    auto host = hostingGame();
    auto painter = joined(*host);
    auto watcher = guestGame(*host);
    const net::Endpoint* wire = watcher->runtime().runObjects.find<game::together::GuestSession>()->endpoint();
    const game::TileAssets& t = game::tileAssets();
    std::vector<double> sentAt(stamps, -1), seenAt(stamps, -1);
    // Every game's frame in turn, then what the painting guest's frame sends, then the wait to
    // the next sixtieth of a second.
    auto paced = [&](int frames, const std::function<void(int)>& each) {
        double next = now();
        for (int f = 0; f < frames; ++f) {
            host->frame();
            painter->pump(now());
            painter->takeMessages();
            watcher->frame();
            each(f);
            next += frameSeconds;
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, next - now())));
        }
    };
    auto bytes = [&] { return double(wire->bytesReceived() + 28 * wire->datagramsReceived()); };
    // The same frames without stamps first: what the host sends anyway (positions, pings).
    paced(60, [](int) {});
    const double quiet0 = bytes();
    paced(stamps, [](int) {});
    const double quiet = bytes() - quiet0;
    const double busy0 = bytes();
    paced(stamps + 30, [&](int f) {
        // The watcher's frame has just run: what it shows now, it shows from this moment.
        for (int i = 0; i < f && i < stamps; ++i)
            if (seenAt[i] < 0) {
                const net::CellXY c = centreOf(i);
                const engine::TileAsset* want = i % 2 ? &t.Sand : &t.DirtFloor;
                if (watcher->ground().get({c.x, c.y, 0}) == want) seenAt[i] = now();
            }
        if (f < stamps) {
            sentAt[f] = now();
            painter->send(net::Stamp{static_cast<std::uint32_t>(f), 1, 3, f % 2 ? 10 : 72, {centreOf(f)}});
        }
    });
    const double busy = bytes() - busy0;
    std::vector<double> latency;
    for (int i = 0; i < stamps; ++i) latency.push_back(seenAt[i] < 0 ? 1e9 : seenAt[i] - sentAt[i]);
    std::sort(latency.begin(), latency.end());
    StampFigures f;
    f.p95Seconds = latency[static_cast<std::size_t>(0.95 * (stamps - 1))];
    f.roundTrip = loopbackRoundTrip();
    f.bytesPerStamp = (busy - quiet) / stamps;
    return f;
}

// --- N3 -------------------------------------------------------------------------------------

void SevenGuestsAgainstAlone(benchmark::State& state) {
    auto busy = hostingGame(/*drawn=*/true);
    auto alone = hostingGame(/*drawn=*/true);
    std::vector<std::unique_ptr<game::together::GuestSession>> guests;
    for (int i = 0; i < 7; ++i) guests.push_back(joined(*busy, "127.0.0." + std::to_string(10 + i)));
    int frame = 0;
    // Untimed before each busy frame: every guest's stamp of this frame on the wire, and the
    // moment a real frame's wait gives the network threads to carry them.
    auto stampAll = [&] {
        ++frame;
        for (std::size_t g = 0; g < guests.size(); ++g) {
            guests[g]->pump(now());
            guests[g]->takeMessages();
            guests[g]->send(net::Stamp{static_cast<std::uint32_t>(frame),
                                       1,
                                       3,
                                       frame % 2 ? 10 : 72,
                                       {centreOf(frame * 7 + static_cast<int>(g))}});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    auto rest = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    bench::alternate(state, {[&] { busy->frame(); }, stampAll}, {[&] { alone->frame(); }, rest},
                     {.batch = 1, .clock = bench::Clock::Cpu});
}
BENCHMARK(SevenGuestsAgainstAlone)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    const int status = bench::runAndReport(
        argc, argv,
        {{"N1 join/load", "JoinAgainstLoad", 3.0}, {"N3 host frame 7 guests/alone", "SevenGuestsAgainstAlone", 1.3}});
    const StampFigures f = stampFigures();
    const double allowed = 2.0 / 60 + f.roundTrip;
    std::printf("N2 p95 stamp to another guest/(2 frames + round trip): %.3f (target <= 1)\n", f.p95Seconds / allowed);
    std::printf("   (%.1f ms against %.1f ms, the round trip %.3f ms)\n", f.p95Seconds * 1e3, allowed * 1e3,
                f.roundTrip * 1e3);
    std::printf("N4 bytes host to guest a 20-cell stamp: %.1f (target <= 200)\n", f.bytesPerStamp);
    return status;
}
