#include "app/lib/App.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "app/lib/CommandLine.h"
#include "app/lib/TogetherStart.h"
#include "art/AppIcon.h"
#include "engine/Engine.h"
#include "engine/Replay.h"
#include "engine/audio/NullMixingDevice.h"
#include "engine/audio/SdlMixerDevice.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/EchoedInput.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/Log.h"
#include "engine/platform/OutputPath.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SafeFileWriter.h"
#include "game/menu/StoredPrefRanges.h"
#include "game/sound/GameSound.h"
#include "game/world/LevelSharing.h"
#include "game/world/SlotFiles.h"
#include "scenes/SceneRegistry.h"
#include "scenes/common/UiFactory.h"

namespace app {

namespace {

// The window's own icon: the launcher's picture, at a size title bars and task switchers use.
constexpr int appIconPixels = 64;

// A headless run mixes into the null device, so it costs what a run with sound costs; a
// window plays on the sound card, or runs silent when there is none.
void startSound(engine::Runtime& runtime, bool headless) {
    if (headless) {
        runtime.audio.setDevice(std::make_unique<engine::NullMixingDevice>());
    } else {
        std::string why;
        std::unique_ptr<engine::AudioDevice> card = engine::openSdlMixerDevice(why);
        if (card)
            engine::Log::info(std::string("sound: playing on ") + card->kind());
        else
            engine::Log::warning("no sound device could be opened, the game runs silent: " + why);
        runtime.audio.setDevice(std::move(card), engine::reopenSdlMixerDevice);
    }
    // Made off the frame: the first frames run while the sounds are made.
    runtime.audio.makeInBackground();
}

int fail(const std::string& message, int status = 2) {
    // Written whole: a NUL byte in what the line echoes must not end it early.
    const std::string line = std::string(programName) + ": error: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return status;
}

// The first output of the run that lies where a file would replace something else (a device,
// a pipe, a link, or a file of the data folder that only the game writes: a slot file, the
// level list, the preferences), as the error line refusing it; empty when every output may be
// written.
std::string refusedOutput(const Options& o, const std::optional<engine::Replay>& replay) {
    std::vector<std::pair<std::string, std::string>> outputs;  // what, path
    if (!o.screenshot.empty()) outputs.emplace_back("--screenshot", o.screenshot);
    if (!o.logFile.empty()) outputs.emplace_back("--log", o.logFile);
    if (!o.soundLog.empty()) outputs.emplace_back("--sound-log", o.soundLog);
    if (replay)
        for (const std::string& shot : replay->screenshotFiles()) outputs.emplace_back("replay screenshot", shot);
    if (outputs.empty()) return {};
    const engine::Files data(o.dataDir.empty() ? engine::Files::defaultDataDir() : o.dataDir);
    for (const auto& [what, path] : outputs) {
        std::string refusal = engine::outputRefusal(path);
        if (refusal.empty()) refusal = game::dataFileRefusal(data, path);
        if (!refusal.empty()) return what + " " + engine::echoed(path) + ": " + refusal + ", nothing written";
    }
    return {};
}

}  // namespace

int runApp(const std::vector<std::string>& args) {
    engine::Log::setProgramName(programName);
    std::string error;
    std::optional<Options> parsed = parseCommandLine(args, error);
    if (!parsed) return fail(error);
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::fputs(versionLine().c_str(), stdout);
        return 0;
    }
    if (!o.checkLevel.empty()) return scenes::runLevelCheck(o.checkLevel);
    if (!o.renderFile.empty() || o.exportSlot || o.importSlot) {
        const engine::Files data(o.dataDir.empty() ? engine::Files::defaultDataDir() : o.dataDir);
        if (!o.renderFile.empty())
            return game::renderLevel(data, o.renderFile, o.renderPicture,
                                     o.cellPixels.value_or(game::defaultRenderCellPixels), std::cout);
        if (o.exportSlot) return game::exportLevel(data, *o.exportSlot, o.exportFile, std::cout);
        return game::importLevel(data, o.importFile, *o.importSlot, o.force, std::cout);
    }

    // Everything that can be refused is checked before anything is written.
    std::optional<engine::Replay> replay;
    if (!o.replay.empty()) {
        replay = engine::Replay::load(o.replay, error);
        if (!replay) return fail(error);
    }
    if (const std::string refused = refusedOutput(o, replay); !refused.empty()) return fail(refused);
    std::string logRefused;
    if (!o.logFile.empty() && !engine::Log::setFile(o.logFile, &logRefused))
        return fail("cannot open log file " + o.logFile + ": " + logRefused);
    if (!o.soundLog.empty()) {
        engine::Audio probe;
        if (!probe.setLogFile(o.soundLog, &logRefused))
            return fail("cannot open sound log " + o.soundLog + ": " + logRefused);
    }

    engine::Runtime runtime(o.dataDir.empty() ? engine::Files::defaultDataDir() : o.dataDir, o.seed);
    if (!runtime.files.prepareDataDir(&error)) return fail(error);
    // What a game killed halfway through a write left behind, once no live game holds it.
    if (const int stale = engine::SafeFileWriter::removeStaleTemporaries(runtime.files.dataDir()); stale > 0)
        engine::Log::info("removed " + std::to_string(stale) + " temporary file(s) left by a game that ended mid-save");
    if (o.adsGameId)
        runtime.settings["adsGameId"] = *o.adsGameId;
    else if (const char* id = std::getenv("TILEGARDEN_ADS_GAME_ID"))
        runtime.settings["adsGameId"] = id;
    game::expectStoredPrefRanges(runtime.prefs);
    runtime.prefs.load();
    scenes::registerAll(runtime.scenes);
    runtime.audio.setLogFile(o.soundLog);
    game::setUpGameSound(runtime);
    applyTogetherSettings(o, runtime);
    int firstScene = o.scene;
    if (!o.together.join.empty() && o.headless) {
        firstScene = joinBeforeFirstFrame(o, runtime, error);
        if (firstScene < 0) return fail(error);
    }

    std::unique_ptr<engine::Backend> backend;
    engine::HeadlessBackend* headless = nullptr;
    if (o.headless) {
        auto hb = std::make_unique<engine::HeadlessBackend>(o.width, o.height, o.frameTime);
        hb->setScreenshotFn(scenes::offscreenScreenshot());
        headless = hb.get();
        backend = std::move(hb);
    } else {
        backend = engine::makeSdlBackend({o.width, o.height, art::appIcon(appIconPixels), TG_APP_ID,
                                          scenes::ui::minimumWindowWidth, scenes::ui::minimumWindowHeight},
                                         error);
        if (!backend) return fail(error);
    }
    startSound(runtime, o.headless);
    // The sound card is let go before the platform under it shuts down with the backend.
    struct CloseSound {
        engine::Audio& audio;
        ~CloseSound() { audio.closeDevice(); }
    } closeSound{runtime.audio};

    // A level another running game has open is not played headless at all: a script would
    // run against a notice, and its save would be refused.
    if (const int slot = game::slotOfScene(o.scene);
        o.headless && slot >= 0 && engine::FileLock::heldElsewhere(runtime.files.path(game::slotLockFileName(slot))))
        return fail("slot " + std::to_string(slot) + " is open in another running game; close its level there first");
    // From here on a quitting signal ends the run through the quit save (the window's too: SDL
    // is told to leave the signals to the game).
    engine::catchQuitSignals();
    engine::Engine engine(runtime, *backend);
    if (!engine.start(firstScene)) return fail("scene " + std::to_string(firstScene) + " could not be loaded");

    // A headless run ends at --frames, at a replay's quit, or after the replay's last frame
    // once the input it gave has all been taken (a click whose down and up share the last
    // frame releases in the frame after).
    std::optional<int> frames = o.frames;
    const bool untilReplayEnds = !frames && o.headless;
    if (untilReplayEnds) frames = replay ? replay->lastFrame() + 1 : 1;
    auto goesOn = [&](int frame) {
        return !frames || frame < *frames || (untilReplayEnds && runtime.input.waitingEvents() > 0);
    };
    int status = 0;
    // Paced once the run plays together, so the replays of several processes meet, also when
    // a replay hosts from the pause menu or joins from the join page.
    std::optional<FramePacer> pacer;
    for (int frame = 0; goesOn(frame); ++frame) {
        if (o.headless && !pacer && (o.together.any() || playsTogether(runtime))) pacer.emplace(o.frameTime);
        if (pacer) pacer->waitFor(frame);
        if (replay && headless && !replay->run(frame, engine, *headless, error)) {
            engine::Log::error(error);
            status = 1;
            break;
        }
        const bool goOn = engine.runFrame();
        if (!goOn || (replay && replay->wantsQuit())) break;
    }
    if (const int signal = engine::quitSignalReceived())
        engine::Log::info(std::string("quitting on signal ") +
                          (signal == SIGHUP   ? "SIGHUP"
                           : signal == SIGINT ? "SIGINT"
                                              : "SIGTERM") +
                          ", with the quit save");
    // Soaks and scripts count what really ran (a player's quit ends a run early).
    if (o.headless) engine::Log::info("headless run: " + std::to_string(engine.frameNumber() + 1) + " frames");
    if (!o.screenshot.empty() && !backend->screenshot(runtime.activeScene(), runtime, o.screenshot))
        runtime.noteRunFault("screenshot " + o.screenshot + " was not written");
    engine.quit();
    runtime.scenes.unloadActive();
    // What did not happen ends the run with a failure, whatever else went well.
    for (const std::string& fault : runtime.runFaults()) status = fail(fault, 1);
    return status;
}

}  // namespace app
