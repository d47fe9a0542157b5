// The engine's sound: the mixer a null device and the benchmarks mix with, the ambient bed's
// loops and glides, and the front the game talks to (names, volumes, quieting, the sound log,
// devices that go away).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AmbientBed.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullMixingDevice.h"
#include "engine/audio/SoundMixer.h"
#include "engine/platform/Log.h"
#include "support/TestHost.h"

using engine::Audio;
using engine::SoundMixer;
using engine::SoundSamples;

namespace {

// A flat signal makes the mixer's output a direct reading of the gain applied, whichever sample is
// looked at.
SoundSamples constant(float value, int frames) {
    return std::make_shared<const std::vector<float>>(static_cast<std::size_t>(frames), value);
}

// The output is interleaved stereo: frame i has its left sample at 2 * i and its right at 2 * i +
// 1.
std::vector<float> mixed(SoundMixer& m, int frames) {
    std::vector<float> out(2 * frames);
    m.mix(out.data(), frames);
    return out;
}

TEST(SoundMixer, PanPutsAVoiceOnOneSideAndTheCentreOnBoth) {
    // The centre keeps the full 0.5 on both sides; panning only takes away from the far side.
    struct Case {
        float pan, left, right;
    } cases[] = {{-1, 0.5f, 0}, {0, 0.5f, 0.5f}, {1, 0, 0.5f}};
    for (const Case& c : cases) {
        SoundMixer m;
        m.setSound(0, constant(0.5f, 100), false);
        m.play(0, 1, c.pan);
        const std::vector<float> out = mixed(m, 10);
        // Indexes 10 and 11 are the left and right samples of frame 5.
        EXPECT_NEAR(out[10], c.left, 1e-3) << "pan " << c.pan;
        EXPECT_NEAR(out[11], c.right, 1e-3) << "pan " << c.pan;
    }
}

TEST(SoundMixer, AVoiceEndsWithItsSoundAndAFullMixerCutsTheOldest) {
    SoundMixer m;
    m.setSound(0, constant(0.01f, 50), false);
    m.setSound(1, constant(0.01f, 1000), false);
    m.play(0, 1, 0);
    // Stops one frame short of the 50-frame sound, so that the next single frame must be the one
    // that frees the voice.
    mixed(m, 49);
    EXPECT_EQ(m.busyVoices(), 1);
    mixed(m, 1);
    EXPECT_EQ(m.busyVoices(), 0) << "the voice is free the moment its sound has played";

    // Asks for five voices more than there are. The samples are as quiet as 0.01 so that the full
    // sum, 0.16, stays clear of the bending that loud mixes get and can be compared as a plain
    // product.
    for (int i = 0; i < SoundMixer::voiceCount + 5; ++i) m.play(1, 1, 0);
    EXPECT_EQ(m.busyVoices(), SoundMixer::voiceCount);
    // Every voice holds the same sound: sixteen of them, not twenty-one, sound together.
    const std::vector<float> out = mixed(m, 1);
    EXPECT_NEAR(out[0], 0.01f * SoundMixer::voiceCount, 1e-4);
}

TEST(SoundMixer, ACrowdOfLoudEffectsBendsUnderFullScaleAndQuietOnesPassUntouched) {
    SoundMixer m;
    m.setSound(0, constant(0.55f, 500), false);
    // Sixteen voices at 0.55 add up to 8.8, far over full scale, so the limit has to act on the
    // sum.
    for (int i = 0; i < SoundMixer::voiceCount; ++i) m.play(0, 1, 0);
    for (float v : mixed(m, 100)) {
        EXPECT_LT(v, 1.0f);
        EXPECT_GT(v, 0.9f);  // loud, but not crushed
    }
    SoundMixer quiet;
    quiet.setSound(0, constant(0.3f, 500), false);
    quiet.play(0, 1, 0);
    // Exact equality is meant: a mix this quiet must come through with no trace of the limiter.
    EXPECT_FLOAT_EQ(mixed(quiet, 10)[4], 0.3f);
}

TEST(SoundMixer, MutingGlidesToSilenceAndBack) {
    SoundMixer m;
    // Long enough to outlast all 210 frames mixed here, so silence can only come from the mute and
    // the sound is still there to come back.
    m.setSound(0, constant(0.4f, 10000), false);
    m.play(0, 1, 0);
    m.setMuted(true);
    std::vector<float> out = mixed(m, 100);
    EXPECT_GT(out[0], 0.3f) << "no jump at the start of the fade";
    EXPECT_NEAR(out[198], 0, 0.01f);
    // Steps by two to follow the left channel alone. The small allowance is for float rounding;
    // otherwise no sample may be louder than the one before.
    for (int i = 2; i < 200; i += 2) EXPECT_LE(out[i], out[i - 2] + 1e-6);
    EXPECT_NEAR(mixed(m, 10)[0], 0, 1e-6);
    m.setMuted(false);
    EXPECT_NEAR(mixed(m, 100)[198], 0.4f, 0.01f);
}

TEST(AmbientBed, ALoopPlaysOnAcrossItsEndAndGainsGlide) {
    engine::AmbientBed bed;
    // A ramp 0, 0.1, 0.2... 0.9 as a loop, so the position of every sample can be read off.
    auto loop = std::make_shared<std::vector<float>>();
    for (int i = 0; i < 10; ++i) loop->push_back(static_cast<float>(i) / 10);
    const int layer = bed.addLayer(loop);
    ASSERT_EQ(layer, 0);
    bed.setGains(layer, 1, 0.5f);
    std::vector<float> c(8, 0), l(8, 0), r(8, 0);
    // Eight frames use up samples 0 to 7 of the ten-sample loop. The next block therefore starts
    // at 0.8 and has to wrap after two samples.
    engine::MixBuffers first{c.data(), l.data(), r.data(), 8};
    bed.mixInto(first);  // the glide from silence
    ASSERT_TRUE(first.sides) << "a layer louder on one side needs both sides";
    for (int i = 1; i < 8; ++i) EXPECT_GE(l[i], l[i - 1]);
    EXPECT_NEAR(l[7], 0.7f, 1e-4) << "the glide ends on the target";
    std::vector<float> mc(6, 0), ml(6, 0), mr(6, 0);
    engine::MixBuffers more{mc.data(), ml.data(), mr.data(), 6};
    bed.mixInto(more);
    // Kept as 16-bit samples: within a part in 30,000.
    const float expect[] = {0.8f, 0.9f, 0, 0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(ml[i], expect[i], 1e-4);
        // The right side has half the left's gain and reads the same loop position.
        EXPECT_NEAR(mr[i], expect[i] * 0.5f, 1e-4);
    }
}

TEST(AmbientBed, ASilentLayerKeepsItsPlaceAndAFullBedRefusesMore) {
    engine::AmbientBed bed;
    auto loop = std::make_shared<std::vector<float>>();
    for (int i = 0; i < 10; ++i) loop->push_back(static_cast<float>(i) / 10);
    bed.addLayer(loop);
    std::vector<float> c(4, 0), l(4, 0), r(4, 0);
    engine::MixBuffers silent{c.data(), l.data(), r.data(), 4};
    // No gains have been set yet, so the layer is silent, but its position must still move on by
    // four frames.
    bed.mixInto(silent);
    for (float v : c) EXPECT_EQ(v, 0);
    bed.setGains(0, 1, 1);
    engine::MixBuffers fading{c.data(), l.data(), r.data(), 4};
    bed.mixInto(fading);
    float nextC = 0, nextL = 0, nextR = 0;
    // A one-frame block reads the single sample at position 8, once the glide is over.
    engine::MixBuffers next{&nextC, &nextL, &nextR, 1};
    bed.mixInto(next);
    EXPECT_FALSE(next.sides) << "a layer as loud on both sides is mixed once, in the centre";
    EXPECT_NEAR(nextC, 0.8f, 1e-4) << "four frames passed in silence, four faded in";
    // Starts at 1 because one layer is in the bed already; after the loop it holds exactly
    // maxLayers, and the next one is refused with -1.
    for (int i = 1; i < engine::AmbientBed::maxLayers; ++i) EXPECT_GE(bed.addLayer(loop), 0);
    EXPECT_EQ(bed.addLayer(loop), -1);
    EXPECT_EQ(bed.addLayer(nullptr), -1);
}

// A device that keeps what it is asked, and can be told to go away.
struct RecordingDevice : engine::AudioDevice {
    // The list belongs to the test, not the device, so what was recorded can still be read after
    // Audio has dropped the device.
    std::vector<std::string>* calls;
    bool gone = false;
    explicit RecordingDevice(std::vector<std::string>* c) : calls(c) {}
    const char* kind() const override { return "recording"; }
    void load(int id, SoundSamples, bool loop) override {
        calls->push_back("load " + std::to_string(id) + (loop ? " loop" : ""));
    }
    void play(int id, float volume, float) override {
        // A stream prints 0.8f as "0.8", where std::to_string would give "0.800000"; the expected
        // strings rely on the short form.
        std::ostringstream s;
        s << "play " << id << " " << volume;
        calls->push_back(s.str());
    }
    void setBed(int id, float l, float r) override {
        std::ostringstream s;
        s << "bed " << id << " " << l << " " << r;
        calls->push_back(s.str());
    }
    void setMuted(bool m) override { calls->push_back(m ? "muted" : "unmuted"); }
    bool lost() override { return gone; }
};

// Members are destroyed in reverse order, so `calls` must stay above `audio`: the device that
// Audio owns holds a pointer to it.
struct AudioFixture : ::testing::Test {
    std::string dir = testing_support::makeTempDir();
    std::string logPath = dir + "/sounds.txt";
    std::vector<std::string> calls;
    // Does not own the device; it is good only until Audio replaces the one handed over in SetUp.
    RecordingDevice* device = nullptr;
    Audio audio;
    engine::LogCapture log;

    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        auto d = std::make_unique<RecordingDevice>(&calls);
        device = d.get();
        audio.setDevice(std::move(d));
        // Ids follow the order of this list: tick is 0 and rain is 1, the numbers seen in the
        // recorded calls.
        audio.define({{"tick", false, [] { return std::vector<float>(10, 0.1f); }},
                      {"rain", true, [] { return std::vector<float>(10, 0.1f); }}});
        ASSERT_TRUE(audio.setLogFile(logPath));
    }
    void TearDown() override {
        audio.setLogFile("");
        engine::Log::setEchoToStderr(true);
        std::filesystem::remove_all(dir);
    }
    std::string soundLog() {
        // The frame is ended before the file is read, with zero seconds so that no bed glides any
        // further because of it.
        audio.endFrame(0);
        std::ifstream in(logPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(AudioFixture, TheLogHasOneLinePerSoundStartedWithTheVolumeHeard) {
    audio.makeNow();
    audio.beginFrame(412);
    audio.setEffectsVolume(0.8f);
    audio.play("tick");
    audio.beginFrame(413);
    audio.setEffectsQuieting(0.5f);
    audio.play("tick", 0.5f);
    audio.setEffectsVolume(0);
    audio.play("tick");
    // The logged volume is the product of all factors: the second tick is 0.8 * 0.5 * 0.5 = 0.20.
    // A tick at volume zero is still logged, as 0.00.
    EXPECT_EQ(soundLog(), "412 tick 0.80\n413 tick 0.20\n413 tick 0.00\n");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "play 0 0.8"), calls.end());
}

TEST_F(AudioFixture, ABedIsLoggedWhenItBeginsToBeHeardNotWhileItGlides) {
    audio.makeNow();
    audio.setAmbienceVolume(0.6f);
    audio.beginFrame(5);
    audio.setAmbience("rain", 0.5f, 0.25f);
    audio.setAmbience("rain", 0.7f, 0.25f);
    audio.setAmbience("rain", 0, 0);
    audio.beginFrame(9);
    audio.setAmbience("rain", 0, 1);
    // The louder side times the ambience volume is what gets logged: 0.5 * 0.6 = 0.30, then 1 *
    // 0.6 = 0.60. The change to 0.7 adds no line because the bed was already heard; going to zero
    // on both sides is what lets the second line appear.
    EXPECT_EQ(soundLog(), "5 rain 0.30\n9 rain 0.60\n");
    // The device hears the gains times the ambience volume, gliding there over frames; a
    // later volume change reaches a bed already playing at once.
    audio.endFrame(0.1);
    EXPECT_EQ(calls.back(), "bed 1 0 0.15") << "a quarter of the way after a tenth of a second";
    audio.endFrame(1);
    EXPECT_EQ(calls.back(), "bed 1 0 0.6");
    audio.setAmbienceVolume(0.5f);
    // No endFrame comes in between: volume and quieting skip the glide and reach the device at
    // once, as 1 * 0.5 and then 1 * 0.5 * 0.5.
    EXPECT_EQ(calls.back(), "bed 1 0 0.5");
    audio.setAmbienceQuieting(0.5f);
    EXPECT_EQ(calls.back(), "bed 1 0 0.25");
    audio.setAmbience("rain", 0, 0);
    // Two seconds of frames, well over the one second that was enough for the whole glide above.
    for (int i = 0; i < 120; ++i) audio.endFrame(1.0 / 60);
    EXPECT_EQ(calls.back(), "bed 1 0 0") << "a fade out ends in silence";
}

TEST_F(AudioFixture, AnUnknownNameIsReportedOnceAndPlaysNothing) {
    audio.makeNow();
    // makeNow has already handed the sounds to the device; without clearing, those loads would
    // hide whether the calls below reach it.
    calls.clear();
    audio.play("thunder");
    audio.play("thunder");
    audio.setAmbience("thunder", 1, 1);
    audio.play("rain");  // a loop is no effect
    // Three requests, through both play and setAmbience, share one warning.
    EXPECT_EQ(log.count("no sound named thunder"), 1);
    EXPECT_TRUE(calls.empty());
    // A known loop asked for as an effect is logged although the device gets nothing, while an
    // unknown name leaves no line. The frame is 0 because beginFrame was never called.
    EXPECT_EQ(soundLog(), "0 rain 1.00\n");
}

TEST_F(AudioFixture, ASoundNotYetMadeIsSilenceAndIsHandedOverOnceMade) {
    calls.clear();
    audio.play("tick");
    EXPECT_TRUE(calls.empty()) << "nothing reaches the device before it is made";
    audio.makeInBackground();
    audio.waitUntilMade();
    EXPECT_TRUE(audio.allMade());
    audio.endFrame(1.0 / 60);
    audio.play("tick");
    // Sounds are loaded in id order, and the loop also gets its bed gains, here zero. There is one
    // play only: the tick asked for too early is not made up for later.
    const std::vector<std::string> expected = {"load 0", "load 1 loop", "bed 1 0 0", "play 0 1"};
    EXPECT_EQ(calls, expected);
    // Both ticks are in the log, including the one no device heard.
    EXPECT_EQ(soundLog(), "0 tick 1.00\n0 tick 1.00\n");
}

TEST_F(AudioFixture, ALostDeviceIsReplacedAndTheNewOneGetsEverySoundAndTheMute) {
    audio.makeNow();
    // Muted before the new devices come in, so the mute must be remembered by Audio and passed on,
    // not kept in a device.
    audio.setFocusMuted(true);
    std::vector<std::string> secondCalls;
    auto first = std::make_unique<RecordingDevice>(&calls);
    // Already gone when handed over, so the first endFrame finds it lost and calls the reopening
    // function; the reason that function fills in ends up in the log message.
    first->gone = true;
    audio.setDevice(std::move(first), [&](std::string& why) -> std::unique_ptr<engine::AudioDevice> {
        why = "headset pulled out";
        return std::make_unique<RecordingDevice>(&secondCalls);
    });
    audio.endFrame(0.1);
    // The mute comes before any sound, so the replacement is never left open while it is being
    // filled.
    const std::vector<std::string> expected = {"muted", "load 0", "load 1 loop", "bed 1 0 0"};
    EXPECT_EQ(secondCalls, expected);
    EXPECT_TRUE(log.contains("sound device changed (recording went away): now recording (headset pulled out)"));
    audio.play("tick");
    EXPECT_EQ(secondCalls.back(), "play 0 1");
}

TEST_F(AudioFixture, ALostDeviceWithNothingToReopenLeavesTheGameSilent) {
    audio.makeNow();
    // Set before endFrame, which swaps the lost device for the silent one. SetUp gave no way to
    // reopen, so silence is all that is left.
    device->gone = true;
    audio.endFrame(0.1);
    EXPECT_STREQ(audio.device().kind(), "silent");
    EXPECT_EQ(log.count("the sound device went away; sound is off"), 1);
    audio.play("tick");
    audio.endFrame(0.1);
    // Losing the device does not stop the sound log.
    EXPECT_EQ(soundLog(), "0 tick 1.00\n");
}

TEST(NullMixingDevice, MixesAsMuchAsRealTimeAsksAndNeverClips) {
    engine::NullMixingDevice d;
    d.load(0, constant(0.5f, 44100), false);
    // Sixteen voices at 0.5 would add up to 8, so the loudest sample shows whether the sum was
    // held under full scale.
    for (int i = 0; i < 16; ++i) d.play(0, 1, 0);
    // Sixty steps of 735 frames make one second at 44100 frames a second; the check allows one
    // frame for rounding.
    for (int i = 0; i < 60; ++i) d.advance(1.0 / 60);
    EXPECT_NEAR(static_cast<double>(d.framesMixed()), 44100, 1);
    EXPECT_LT(d.loudest(), 1.0f);
    EXPECT_GT(d.loudest(), 0.9f);
    d.advance(30);  // a frame held up for long mixes no more than a quarter second
    // The 30-second step adds only 0.25 * 44100 = 11025 frames, for 55125 in all.
    EXPECT_NEAR(static_cast<double>(d.framesMixed()), 44100 * 1.25, 1);
}

}  // namespace
