// The game's sound, as the rest of the game sees it: sounds by name, the player's two volumes,
// quieter moments (a pause, an advertisement), the window's focus, and the log of every sound
// started. Behind it sits one AudioDevice, which it may replace when the device goes away.
//
// Sounds are defined by name with a function that makes their samples. They are made once,
// in advance or on a worker thread (makeInBackground), never in a frame: a sound asked for
// before it is made plays as silence, and is still logged, since the game did start it.
//
// The sound log (setLogFile) gets one line per sound started: the frame number, the name and
// the volume it was started at, after the player's volume and any quieting, as
// "412 door-open 0.80". A bed loop gets its line when it goes from silent to heard.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SmallThread.h"

namespace engine {

// What the UI toolkit's controls sound like is the game's choice: each cue plays the sound the
// game set for it, or nothing.
enum class UiCue { Press, DropdownOpen, DropdownChoose, TextFocus, Count };

struct SoundDefinition {
    std::string name;
    bool loop = false;  // a bed loop rather than an effect
    std::function<std::vector<float>()> make;
};

class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The device to play on (replacing the one before); `reopen`, when given, opens another
    // when this one goes away (it may hand back a silent stand-in, never null).
    void setDevice(std::unique_ptr<AudioDevice> device,
                   std::function<std::unique_ptr<AudioDevice>(std::string& why)> reopen = {});
    AudioDevice& device() { return *device_; }
    // Closes the device (before the platform under it shuts down); silent from then on.
    void closeDevice();

    // The sounds the game may play. Defining them again replaces them all.
    void define(std::vector<SoundDefinition> sounds);
    // Makes every defined sound now, on this thread.
    void makeNow();
    // Makes them on a worker thread; each is handed to the device in the first frame after
    // it is made.
    void makeInBackground();
    // Blocks until every sound is made (tests, benchmarks, the start-up figure).
    void waitUntilMade();
    bool allMade() const;
    bool isDefined(std::string_view name) const { return ids_.count(name) != 0; }

    // Starts effect `name` at `volume` (0 to 1) times the effects volume and the quieting,
    // panned from -1 (left) to 1 (right). An unknown name is reported once and plays nothing
    // (without a word while no sound is defined at all).
    void play(std::string_view name, float volume = 1, float pan = 0);
    // The same, heard through any quieting: the word of what is going on under a cover (a
    // save done or failed behind the saving panel).
    void playNotice(std::string_view name, float volume = 1);
    // While a Hush lives, effects are neither started nor logged: what the game does on
    // behalf of someone else (a guest's stroke applied by the host) is theirs to hear.
    class Hush {
    public:
        explicit Hush(Audio& audio) : audio_(audio) { ++audio_.hushes_; }
        ~Hush() { --audio_.hushes_; }
        Hush(const Hush&) = delete;
        Hush& operator=(const Hush&) = delete;

    private:
        Audio& audio_;
    };
    // The sound of a UI cue (empty: none), and playing it.
    void setCueSound(UiCue cue, std::string name) { cues_[static_cast<int>(cue)] = std::move(name); }
    void cue(UiCue cue);
    // The gains of bed loop `name` on the left and right, times the ambience volume and its
    // quieting; 0 and 0 stop it.
    void setAmbience(std::string_view name, float left, float right);

    // The player's volumes, 0 to 1.
    void setEffectsVolume(float v) { effectsVolume_ = clamp01(v); }
    void setAmbienceVolume(float v);
    float effectsVolume() const { return effectsVolume_; }
    float ambienceVolume() const { return ambienceVolume_; }
    // Quieter moments, 1 for none: effects under an advertisement or a saving cover, the
    // ambience under the pause menu.
    void setEffectsQuieting(float k) { effectsQuieting_ = clamp01(k); }
    float effectsQuieting() const { return effectsQuieting_; }
    float ambienceQuieting() const { return ambienceQuieting_; }
    void setAmbienceQuieting(float k);
    // The window lost (true) or regained (false) its focus.
    void setFocusMuted(bool muted);
    bool focusMuted() const { return focusMuted_; }

    // The sound log; false with the reason in `why` when the file cannot be opened.
    bool setLogFile(const std::string& path, std::string* why = nullptr);

    // Engine side: a frame begins (its number for the log) and ends (`seconds` of real time
    // went by: made sounds are handed over, a lost device replaced, the null device mixes).
    void beginFrame(long long frame) { frame_ = frame; }
    void endFrame(double seconds);

private:
    struct Slot {
        SoundDefinition def;
        SoundSamples samples;             // set once made (by whichever thread made it)
        std::atomic<bool> made{false};    // samples may be read
        bool handedOver = false;          // the device has it (main thread)
        bool failed = false;              // could not be made: silent
        float left = 0, right = 0;        // a loop's gains before volumes, as asked (main thread)
        float nowLeft = 0, nowRight = 0;  // and as heard now, gliding towards them
    };
    static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    void stopWorker();
    void make(Slot& slot);
    void reportFailures();
    void handOver();
    void applyBed(const Slot& slot, int id);
    void glideBeds(double seconds);
    static void glide(float& now, float target, float k);
    static constexpr float bedGlidePerSecond = 2.5f;
    void logLine(std::string_view name, float volume);
    void start(int id, std::string_view name, float volume, float pan);
    void replaceLostDevice();

    std::unique_ptr<AudioDevice> device_;
    std::function<std::unique_ptr<AudioDevice>(std::string&)> reopen_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::map<std::string, int, std::less<>> ids_;
    static constexpr int workerCount = 2;
    SmallThread workers_[workerCount];
    std::atomic<bool> stopping_{false};
    std::map<std::string, bool, std::less<>> reportedUnknown_;
    std::string cues_[static_cast<int>(UiCue::Count)];
    float effectsVolume_ = 1, ambienceVolume_ = 1, effectsQuieting_ = 1, ambienceQuieting_ = 1;
    bool focusMuted_ = false;
    bool handedAll_ = false;  // every sound made and on the device
    int reportedFailures_ = 0;
    long long frame_ = 0;
    int hushes_ = 0;
    std::FILE* log_ = nullptr;
};

}  // namespace engine
