// Where the game's sound goes: a device takes each made sound once, then plays effects on its
// voices and keeps the ambient bed's loops going at the gains it is given. Three kinds exist:
// SDL2_mixer on the machine's sound card (SdlMixerDevice.h), a null device that mixes as
// the card would and throws the result away (headless runs, benchmarks), and a silent one
// that does nothing at all (tests, machines without sound). All calls come from the main
// thread.
#pragma once

#include <memory>
#include <vector>

namespace engine {

// Mono float samples at audioRate, within -1 to 1; shared, never changed once made.
using SoundSamples = std::shared_ptr<const std::vector<float>>;
inline constexpr int audioRate = 44100;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // For the log: "SDL_mixer", "null mixer", "silent".
    virtual const char* kind() const = 0;
    // Hands over sound `id`; a loop joins the ambient bed (silent until given a gain).
    virtual void load(int id, SoundSamples samples, bool loop) = 0;
    // Starts effect `id` at `volume` (0 to 1), panned from -1 (left) to 1 (right). With every
    // voice busy the oldest is cut short.
    virtual void play(int id, float volume, float pan) = 0;
    // The gains of bed loop `id` on the left and right channels; changes glide, never jump.
    virtual void setBed(int id, float left, float right) = 0;
    // Everything quiet (the window lost focus) or back as it was.
    virtual void setMuted(bool muted) = 0;
    // `seconds` of real time went by (the null device mixes that much).
    virtual void advance(double /*seconds*/) {}
    // The device went away (a headset pulled out) or, for a stand-in, a new one may be there:
    // the owner should open a device again.
    virtual bool lost() { return false; }
};

// Does nothing: no sound, no cost.
class SilentDevice : public AudioDevice {
public:
    const char* kind() const override { return "silent"; }
    void load(int, SoundSamples, bool) override {}
    void play(int, float, float) override {}
    void setBed(int, float, float) override {}
    void setMuted(bool) override {}
};

}  // namespace engine
