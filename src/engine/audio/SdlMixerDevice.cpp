#include "engine/audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AmbientBed.h"
#include "engine/audio/SoundMixer.h"

namespace engine {

namespace {

constexpr int channels = 16;
constexpr int bufferFrames = 1024;  // about 23 ms: short enough for a tap to feel direct

// Output devices coming and going, as SDL reports them from whichever thread notices.
std::atomic<bool> outputRemoved{false};
std::atomic<bool> outputAdded{false};

int watchDevices(void*, SDL_Event* e) {
    if (e->type == SDL_AUDIODEVICEREMOVED && !e->adevice.iscapture) outputRemoved.store(true);
    if (e->type == SDL_AUDIODEVICEADDED && !e->adevice.iscapture) outputAdded.store(true);
    return 1;
}

// The watch outlives the devices; adding it at each reopening would have SDL call it several times
// per event.
void watchOnce() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    SDL_AddEventWatch(watchDevices, nullptr);
}

class SdlMixerDevice : public AudioDevice {
public:
    SdlMixerDevice() {
        Mix_AllocateChannels(channels);
        Mix_HookMusic(&SdlMixerDevice::mixBed, this);
        // A removal noted before this device was opened would otherwise make it count as lost in
        // its first frame.
        outputRemoved.store(false);
    }
    ~SdlMixerDevice() override {
        // The hook goes first, so the audio thread no longer calls mixBed on an object being torn
        // down. Channels are halted before their chunks are freed.
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        for (auto& [id, e] : effects_) Mix_FreeChunk(e.chunk);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* kind() const override { return "SDL_mixer"; }

    void load(int id, SoundSamples samples, bool loop) override {
        if (!samples || samples->empty()) return;
        if (loop) {
            if (!layers_.count(id)) layers_[id] = bed_.addLayer(samples);
            return;
        }
        if (effects_.count(id)) return;
        // The card takes 16-bit stereo: the mono sound is written to both sides.
        Effect e;
        e.pcm.resize(samples->size() * 2);
        for (std::size_t i = 0; i < samples->size(); ++i) {
            const float c = std::clamp((*samples)[i], -1.0f, 1.0f);
            e.pcm[2 * i] = e.pcm[2 * i + 1] = static_cast<Sint16>(std::lround(c * 32767));
        }
        // The chunk points into pcm without copying it. Moving the Effect into the map keeps the
        // vector's buffer where it is, so the pointer stays valid.
        e.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(e.pcm.data()), static_cast<Uint32>(e.pcm.size() * 2));
        if (e.chunk) effects_.emplace(id, std::move(e));
    }

    void play(int id, float volume, float pan) override {
        auto it = effects_.find(id);
        // An effect asked for while muted is dropped, not saved for later.
        if (it == effects_.end() || muted_) return;
        int ch = -1;
        for (int c = 0; c < channels && ch < 0; ++c)
            if (!Mix_Playing(c)) ch = c;
        if (ch < 0) {
            // The oldest channel may end by itself just before this call; with none playing the
            // result is -1.
            ch = Mix_GroupOldest(-1);
            if (ch < 0) return;
            Mix_HaltChannel(ch);
        }
        // Volume and pan are set while the channel is idle, so the first block already has them.
        float l, r;
        panGains(pan, l, r);
        // A channel keeps its volume from the sound before, so it is set each time: 0.8 of 128
        // becomes 102.
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        Mix_SetPanning(ch, static_cast<Uint8>(std::lround(l * 255)), static_cast<Uint8>(std::lround(r * 255)));
        Mix_PlayChannel(ch, it->second.chunk, 0);
    }

    void setBed(int id, float left, float right) override {
        auto it = layers_.find(id);
        if (it != layers_.end()) bed_.setGains(it->second, left, right);
    }

    void setMuted(bool muted) override {
        if (muted == muted_) return;
        muted_ = muted;
        // Mix_Pause holds the effect channels but not the music hook, so the bed is silenced
        // through its master gain.
        bed_.setMaster(muted ? 0.0f : 1.0f);
        if (muted)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    bool lost() override { return outputRemoved.exchange(false); }

private:
    struct Effect {
        std::vector<Sint16> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    // The audio thread: the bed fills the stream first, the channels are mixed over it.
    static void mixBed(void* self, Uint8* stream, int bytes) {
        auto* d = static_cast<SdlMixerDevice*>(self);
        // Two 16-bit samples make 4 bytes a frame: 4096 bytes are 1024 frames.
        const int frames = bytes / 4;
        // Only the centre is cleared; the sides are read below only when into.sides says they were
        // mixed.
        d->centre_.assign(static_cast<std::size_t>(frames), 0.0f);
        d->left_.resize(static_cast<std::size_t>(frames));
        d->right_.resize(static_cast<std::size_t>(frames));
        MixBuffers into{d->centre_.data(), d->left_.data(), d->right_.data(), frames};
        d->bed_.mixInto(into);
        auto pcm = [](float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); };
        auto* out = reinterpret_cast<Sint16*>(stream);
        for (int i = 0; i < frames; ++i) {
            const float c = d->centre_[i];
            out[2 * i] = pcm(into.sides ? c + d->left_[i] : c);
            out[2 * i + 1] = pcm(into.sides ? c + d->right_[i] : c);
        }
    }

    std::map<int, Effect> effects_;
    std::map<int, int> layers_;
    AmbientBed bed_;
    std::vector<float> centre_, left_, right_;  // audio thread
    bool muted_ = false;
};

// Stands in after a device went away, until SDL reports a new one.
class WaitingForDevice : public SilentDevice {
public:
    const char* kind() const override { return "silent (waiting for a device)"; }
    bool lost() override { return outputAdded.exchange(false); }
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlMixerDevice(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    watchOnce();
    // 16-bit stereo at 44.1 kHz whatever the card likes: SDL converts, the mixer stays simple.
    if (Mix_OpenAudioDevice(audioRate, AUDIO_S16SYS, 2, bufferFrames, nullptr, 0) != 0) {
        // Read before the subsystem is shut down, which could change SDL's error text.
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    outputAdded.store(false);
    return std::make_unique<SdlMixerDevice>();
}

std::unique_ptr<AudioDevice> reopenSdlMixerDevice(std::string& why) {
    if (auto device = openSdlMixerDevice(why)) return device;
    return std::make_unique<WaitingForDevice>();
}

}  // namespace engine
