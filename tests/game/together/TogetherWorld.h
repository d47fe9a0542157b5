// A game played together inside one test: the host's real single-player level scene of slot 0
// and any number of guests' real level scenes, each a headless game of its own, talking over
// loopback. Frames of all of them run in turns; the network runs on its own threads, so a test
// waits for what it expects with until(), a bounded number of frames.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/scene/Scene.h"
#include "engine/tiles/CellLayer.h"
#include "game/together/GuestSession.h"
#include "game/together/HostSession.h"
#include "game/world/LevelDataManager.h"
#include "game/world/LevelLayers.h"
#include "game/world/TileAssets.h"
#include "game/world/TileLayer.h"
#include "support/TestHost.h"

namespace together_test {

using testing_support::TestHost;

// The level the host opens: grass around a closed wooden door at (3, 3).
inline constexpr const char* hostLevel = "Farm|Sheep|0Q0Q-10|15|11.0.0,11.1.0,11.0.1,11.1.1,130.3.3,";
inline constexpr const char* code = "424242";

inline double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The game's tiles, and one of a game's six layers.
inline const game::TileAssets& tiles = game::tileAssets();

inline engine::CellLayer& layerOf(TestHost& h, game::TileLayer which) {
    return *h.scene().findComponent<game::LevelDataManager>()->layers()[static_cast<int>(which)];
}

// The tiles of the six layers, as a save would write them.
inline std::string entriesOf(TestHost& h) {
    const game::LevelDataManager* data = h.scene().findComponent<game::LevelDataManager>();
    std::string text;
    game::appendLiveLevelText(game::Level{}, data->layers(), text);
    return text.substr(text.rfind('|') + 1);
}

class TogetherWorld : public ::testing::Test {
protected:
    void SetUp() override {
        host.writeFile("SaveFileSlot0_json.txt", hostLevel);
        host.load(1);
        host.wait(1.2);  // the black start panel lifts
        session = host.scene().findComponent<game::together::HostSession>();
        ASSERT_TRUE(session);
        game::together::HostSettings s;
        s.port = 0;
        s.code = code;
        ASSERT_TRUE(session->startHosting(s));
    }

    // Frames of every game in turns, until `done` or `maxFrames` have run.
    bool until(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            host.frame();
            for (auto& g : guests) g->frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void frames(int n) {
        until([] { return false; }, n);
    }

    // A guest that joins with `withCode`; the session it ended with when it could not.
    std::unique_ptr<game::together::GuestSession> tryJoin(const std::string& withCode, std::string from = "127.0.0.1",
                                                          std::string name = "Guest") {
        game::together::JoinTarget t{"127.0.0.1", session->port(), withCode, std::move(name), {}, std::move(from)};
        std::string error;
        std::unique_ptr<game::together::GuestSession> s = game::together::GuestSession::join(t, error);
        EXPECT_TRUE(s) << error;
        if (!s) return s;
        until([&] {
            s->pump(realSeconds());
            return s->playing() || s->ended();
        });
        return s;
    }

    // A guest in the host's level, its black panel lifted.
    TestHost& join(std::string name = "Guest") {
        auto g = std::make_unique<TestHost>();
        std::unique_ptr<game::together::GuestSession> s = tryJoin(code, "127.0.0.1", std::move(name));
        EXPECT_TRUE(s && s->playing()) << (s ? s->endReason() : "no session");
        g->rt().runObjects.keep(std::move(s));
        g->load(15);
        guests.push_back(std::move(g));
        TestHost& guest = *guests.back();
        until([&] { return guest.scene().find("BlackPanel") && !guest.scene().find("BlackPanel")->activeSelf(); }, 120);
        return guest;
    }

    bool sameLevel(TestHost& g) { return entriesOf(g) == entriesOf(host); }

    // A press and release on a cell through the camera on `camera`.
    void tapCell(TestHost& h, const char* camera, int x, int y) {
        const engine::Vec2 p = h.cellToScreen(camera, x, y);
        h.mouseDown(p);
        frames(1);
        h.mouseUp(p);
        frames(1);
    }

    TestHost host;
    game::together::HostSession* session = nullptr;
    std::vector<std::unique_ptr<TestHost>> guests;
};

}  // namespace together_test
