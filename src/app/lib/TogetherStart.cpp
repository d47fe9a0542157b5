/*
 * Turns the parsed together options into the start of a run, either as settings entries or as a
 * guest session joined on the spot. The join pumps its session in its own loop because no frame is
 * running yet, then leaves it in the run's objects, where playsTogether looks for it. The join's
 * deadline and the frame pacing read one steady clock, so a change of system time disturbs
 * neither.
 */
#include "app/lib/TogetherStart.h"

#include <chrono>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/menu/PrefsColorScript.h"
#include "game/together/GuestSession.h"
#include "game/together/HostSession.h"
#include "game/together/OtherPlayers.h"
#include "game/together/TogetherRules.h"
#include "net/Discovery.h"
#include "net/HostAddress.h"
#include "scenes/SceneRegistry.h"

namespace app {

namespace {
double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

void applyTogetherSettings(const Options& o, engine::Runtime& rt) {
    const Options::Together& t = o.together;
    // An option that was not given writes nothing, so a value already in the settings stays.
    if (t.host) rt.settings["hostAtStart"] = "1";
    if (t.port) rt.settings["port"] = std::to_string(*t.port);
    if (!t.joinCode.empty()) rt.settings["joinCode"] = t.joinCode;
    if (!t.playerName.empty()) rt.settings["playerName"] = t.playerName;
    if (!t.discoveryAddress.empty()) rt.settings["discoveryAddress"] = t.discoveryAddress;
    if (!t.join.empty() && !o.headless) rt.settings["joinAddress"] = t.join;
}

int joinBeforeFirstFrame(const Options& o, engine::Runtime& rt, std::string& error) {
    const Options::Together& t = o.together;
    const std::uint16_t defaultPort = t.port ? static_cast<std::uint16_t>(*t.port) : net::defaultGamePort;
    const std::optional<net::HostAndPort> where = net::parseHostAndPort(t.join, defaultPort);
    game::together::JoinTarget target;
    target.host = where->host;
    target.port = where->port;
    target.code = t.joinCode;
    target.playerName = game::together::cleanPlayerName(t.playerName.empty() ? "Guest" : t.playerName);
    // Without a stored colour the target keeps its default.
    if (rt.prefs.has("p1PrefsColorR"))
        target.colour = game::together::OtherPlayers::rgbOf(game::PrefsColorScript::ColorFromStored(
            rt.prefs.get("p1PrefsColorR"), rt.prefs.get("p1PrefsColorG"), rt.prefs.get("p1PrefsColorB")));
    const std::string at = target.host + ":" + std::to_string(target.port);
    std::unique_ptr<game::together::GuestSession> session = game::together::GuestSession::join(target, error);
    if (!session) {
        error = "cannot join " + at + ": " + error;
        return -1;
    }
    // Bounded: the session gives up by itself after its answer time.
    const double giveUp = now() + game::together::GuestSession::answerSeconds + 2;
    // The deadline lies 2 seconds past the session's own limit, so normally the session ends first
    // and its endReason is reported.
    while (!session->playing() && !session->ended() && now() < giveUp) {
        session->pump(now());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!session->playing()) {
        error = "cannot join " + at + ": " + (session->ended() ? session->endReason() : std::string("no answer"));
        return -1;
    }
    // The run takes ownership here; `session` is empty afterwards.
    rt.runObjects.keep(std::move(session));
    return scenes::guestLevelScene;
}

bool playsTogether(const engine::Runtime& rt) {
    // A kept guest session counts by its presence alone, while a host component must also be
    // hosting.
    if (rt.runObjects.find<game::together::GuestSession>()) return true;
    const engine::Scene* scene = rt.activeScene();
    const auto* host = scene ? scene->findComponent<game::together::HostSession>() : nullptr;
    return host && host->hosting();
}

void FramePacer::waitFor(int frame) {
    // A negative start_ means no call yet; the first frame's number may be above 0.
    if (start_ < 0) {
        start_ = now();
        firstFrame_ = frame;
    }
    // Measured from the first call, so sleep errors don't add up and late frames catch up. With
    // 0.02 s frames starting at 100, frame 150 is due after 1 s.
    const double due = start_ + (frame - firstFrame_) * frameSeconds_;
    const double wait = due - now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace app
