// The null device of headless runs: mixes everything the game plays, frame by frame, exactly
// as much as the frame's real time asks of a sound card, and throws the result away. A
// headless run so costs what a run with sound costs, and benchmarks can weigh it.
#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundMixer.h"

namespace engine {

class NullMixingDevice : public AudioDevice {
public:
    const char* kind() const override { return "null mixer"; }
    void load(int id, SoundSamples samples, bool loop) override { mixer_.setSound(id, std::move(samples), loop); }
    void play(int id, float volume, float pan) override { mixer_.play(id, volume, pan); }
    void setBed(int id, float left, float right) override { mixer_.setBed(id, left, right); }
    void setMuted(bool muted) override { mixer_.setMuted(muted); }
    void advance(double seconds) override;

    const SoundMixer& mixer() const { return mixer_; }
    // Stereo frames mixed so far, and the loudest sample of them (for a quiet mix, a bound on
    // it: never below the truth).
    long long framesMixed() const { return framesMixed_; }
    float loudest() const { return loudest_; }

private:
    SoundMixer mixer_;
    double owed_ = 0;  // frames of time not yet mixed (less than one)
    long long framesMixed_ = 0;
    float loudest_ = 0;
};

}  // namespace engine
