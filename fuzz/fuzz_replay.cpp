// The replay reader: any replay file is either refused with one error line naming its line,
// or played, frame by frame, into a headless game without a crash or an overflow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/Engine.h"
#include "engine/Replay.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace {
// Frames played of an accepted replay: enough for its clicks, drags and key releases.
constexpr int framesPlayed = 300;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::Replay> replay = engine::Replay::parse(text, "fuzz.txt", error);
    if (!replay) {
        FUZZ_CHECK(error.rfind("replay fuzz.txt:", 0) == 0);
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(replay->lastFrame() <= engine::Replay::maxFrame);
    // An empty scene: nothing is written, no file is touched.
    engine::Runtime runtime("/nonexistent-tilegarden-fuzz");
    runtime.scenes.registerScene(0, "Empty", [](engine::Scene&) {});
    engine::HeadlessBackend backend(540, 960, 1.0 / 60);
    engine::Engine engine(runtime, backend);
    FUZZ_CHECK(engine.start(0));
    for (int frame = 0; frame < framesPlayed && frame <= replay->lastFrame() + 8; ++frame) {
        if (!replay->run(frame, engine, backend, error) || replay->wantsQuit()) break;
        if (!engine.runFrame()) break;
    }
    engine.quit();
    return 0;
}
