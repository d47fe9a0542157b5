// The cost of the game's sound:
//
//   A1  mixing one second of the busiest soundscape (all sixteen effect voices playing the
//       game's own sounds, and every ambience bed heard at once) against the second of real
//       time it lasts, on one core: at most 1 %.
//   A2  a headless play frame of the real single-player level with sound on (the null device
//       mixes each frame's share of a second) against the same frame with sound off (a device
//       that does nothing): at most 1.05. One game plays both, its frames taking turns, so the
//       two sides see the same walk along a lake past a fireplace: footsteps, the soundscape's
//       scans and the beds.
//   Start-up with every sound made against start-up without sound: at most 50 ms more. A
//   start-up is the runtime, the scenes, the first level scene built and its first frame; with
//   sound, also every sound of the game made (on the worker thread, waited for).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "engine/Engine.h"
#include "engine/Replay.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullMixingDevice.h"
#include "engine/audio/SoundMixer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "game/sound/GameSound.h"
#include "game/world/Level.h"
#include "game/world/TileAssets.h"
#include "scenes/SceneRegistry.h"
#include "sound/GameSounds.h"

namespace {

// ---- A1 -------------------------------------------------------------------------------------

// Every sound of the game, made once.
struct MadeSounds {
    std::vector<engine::SoundSamples> effects, beds;
    MadeSounds() {
        for (const sound::SoundRecipe& r : sound::gameSounds()) {
            auto s = std::make_shared<const std::vector<float>>(r.make());
            (r.kind == sound::SoundKind::Loop ? beds : effects).push_back(s);
        }
    }
};
const MadeSounds& made() {
    static const MadeSounds m;
    return m;
}

void MixBusiestSecond(benchmark::State& state) {
    const MadeSounds& m = made();
    engine::SoundMixer mixer;
    int id = 0;
    for (const auto& s : m.effects) mixer.setSound(id++, s, false);
    const int firstBed = id;
    for (const auto& s : m.beds) mixer.setSound(id++, s, true);
    for (int b = firstBed; b < id; ++b) mixer.setBed(b, 0.7f, 0.5f);
    // Blocks of a sound card's size; whenever a voice is free another effect starts on it, so
    // all sixteen are busy all the time.
    constexpr int block = 1024;
    std::vector<float> out(2 * block);
    int next = 0;
    std::vector<double> turns;
    for (auto _ : state) {
        const double t0 = bench::seconds(bench::Clock::Cpu);
        for (int done = 0; done < engine::audioRate; done += block) {
            while (mixer.busyVoices() < engine::SoundMixer::voiceCount) {
                mixer.play(next % firstBed, 0.8f, static_cast<float>(next % 7) / 3.0f - 1.0f);
                ++next;
            }
            mixer.mix(out.data(), block);
        }
        turns.push_back(bench::seconds(bench::Clock::Cpu) - t0);
        benchmark::DoNotOptimize(out.data());
    }
    const double mix = bench::medianOf(turns);
    const double blocks = (engine::audioRate + block - 1) / block;
    // The second of audio mixed is the real time it stands for.
    const double audioSeconds = blocks * block / engine::audioRate;
    state.counters["a ns"] = mix * 1e9;
    state.counters["b ns"] = audioSeconds * 1e9;
    state.counters["a/b"] = mix / audioSeconds;
}
BENCHMARK(MixBusiestSecond)->Iterations(40);

// ---- A2 and start-up ------------------------------------------------------------------------

// Grass all round, a lake north of the start with a fireplace on its shore, and the avatar
// walking east along the shore.
std::string lakeLevel() {
    const game::TileAssets& t = game::tileAssets();
    game::Level level;
    level.levelName = "Bench";
    level.levelDescription = "a walk by a lake";
    level.spawnPlayerPos = {0, 0, -10};
    level.spawnCamScale = 15;
    for (int y = -100; y <= 100; ++y)
        for (int x = -100; x <= 100; ++x) {
            if (y >= 4 && y <= 20)
                level.liquidTiles.push_back({{x, y, 0}, &t.WaterBase});
            else
                level.baseTiles.push_back({{x, y, 0}, (x * 7 + y * 3) % 11 ? &t.Grass : &t.GrassSparseTufts});
            if (y == 2 && x % 9 == 0) level.colliderTiles.push_back({{x, y, 0}, &t.FireplaceFullPlaceholderTile});
        }
    return level.Serialize();
}

enum class Sound { On, Off };

// The null device, mixing or not as the benchmark says: sound on and off in one game.
class SwitchedDevice : public engine::AudioDevice {
public:
    bool mixing = true;
    const char* kind() const override { return "null mixer (switched)"; }
    void load(int id, engine::SoundSamples s, bool loop) override { device_.load(id, std::move(s), loop); }
    void play(int id, float volume, float pan) override {
        if (mixing) device_.play(id, volume, pan);
    }
    void setBed(int id, float l, float r) override { device_.setBed(id, l, r); }
    void setMuted(bool m) override { device_.setMuted(m); }
    void advance(double seconds) override {
        if (mixing) device_.advance(seconds);
    }

private:
    engine::NullMixingDevice device_;
};

// One headless game: its own data directory, the bench level in slot 0.
class Session {
public:
    explicit Session(Sound sound, const std::string& replayText = "") {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/tilegarden-sound-XXXXXX";
        dir_ = ::mkdtemp(tmpl.data());
        engine::Files::writeWhole(dir_ + "/SaveFileSlot0_json.txt", level());
        runtime_ = std::make_unique<engine::Runtime>(dir_, 1);
        scenes::registerAll(runtime_->scenes);
        if (sound == Sound::On) {
            game::setUpGameSound(*runtime_);
            auto device = std::make_unique<SwitchedDevice>();
            switched_ = device.get();
            runtime_->audio.setDevice(std::move(device));
            runtime_->audio.makeInBackground();
        }
        backend_ = std::make_unique<engine::HeadlessBackend>(540, 960, 1.0 / 60);
        engine_ = std::make_unique<engine::Engine>(*runtime_, *backend_);
        std::string error;
        if (!replayText.empty()) replay_ = engine::Replay::parse(replayText, "bench", error);
        engine_->start(1);
        frame();
        if (sound == Sound::On) runtime_->audio.waitUntilMade();
    }
    ~Session() {
        engine_.reset();
        backend_.reset();
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void frame() {
        std::string error;
        if (replay_) replay_->run(frame_, *engine_, *backend_, error);
        ++frame_;
        engine_->runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    engine::Runtime& runtime() { return *runtime_; }
    void mix(bool on) { switched_->mixing = on; }

private:
    static const std::string& level() {
        static const std::string text = lakeLevel();
        return text;
    }
    std::string dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<engine::Replay> replay_;
    int frame_ = 0;
    SwitchedDevice* switched_ = nullptr;
};

// The finger goes down once the start panel has lifted and stays two cells left of the avatar:
// it walks east for good.
const char* walkEast = "90 mouse down 270 480\n91 mouse move 206 480\n";

void PlayFrameSoundOnAgainstOff(benchmark::State& state) {
    Session game(Sound::On, walkEast);
    game.frames(120);
    bench::alternate(state, {[&] { game.frame(); }, [&] { game.mix(true); }},
                     {[&] { game.frame(); }, [&] { game.mix(false); }}, {.batch = 10, .clock = bench::Clock::Cpu});
}
BENCHMARK(PlayFrameSoundOnAgainstOff)->Iterations(150);

void StartUpWithSoundAgainstWithout(benchmark::State& state) {
    made();  // the art and the tile assets are made once per process, whichever side runs first
    { Session warm(Sound::Off); }
    bench::alternate(state, {[] { Session s(Sound::On); }}, {[] { Session s(Sound::Off); }},
                     {.batch = 1, .clock = bench::Clock::Real});
}
BENCHMARK(StartUpWithSoundAgainstWithout)->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool all = bench::reportRatios(reporter, {{"A1 mix a second/the second", "MixBusiestSecond", 0.01},
                                              {"A2 play frame sound on/off", "PlayFrameSoundOnAgainstOff", 1.05}});
    if (const double* a1 = reporter.counter("MixBusiestSecond", "a/b"))
        std::printf("   (A1: %.3f %% of one core)\n", *a1 * 100);
    const double *with = reporter.counter("StartUpWithSoundAgainstWithout", "a ns"),
                 *without = reporter.counter("StartUpWithSoundAgainstWithout", "b ns");
    if (with && without)
        std::printf("start-up with every sound made: %+.1f ms (target <= +50 ms; %.1f ms against %.1f ms)\n",
                    (*with - *without) / 1e6, *with / 1e6, *without / 1e6);
    else
        all = false;
    return all ? 0 : 1;
}
