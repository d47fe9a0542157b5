/*
 * Keeps sounds in slots whose index is the id the device knows them by. Workers or makeNow fill a
 * slot's samples and publish them through its made flag, and handOver then loads the made slots
 * into the device. Effects go from play through start to the device, while loops store the gains
 * asked for and glideBeds moves the heard gains towards them. endFrame ties this together: it
 * replaces a lost device, glides, hands over what is new and advances the device. Workers hold
 * plain pointers to slots, so they are stopped before the slot list is rebuilt.
 */
#include "engine/audio/Audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/platform/Log.h"

namespace engine {

Audio::Audio() : device_(std::make_unique<SilentDevice>()) {}

Audio::~Audio() {
    stopWorker();
    if (log_) std::fclose(log_);
}

// A worker looks at the flag between sounds, so this waits for the sound each is busy with, not
// for its whole share. The flag is lowered after the joins, or the next workers would quit at
// once.
void Audio::stopWorker() {
    stopping_.store(true);
    for (SmallThread& w : workers_) w.join();
    stopping_.store(false);
}

void Audio::setDevice(std::unique_ptr<AudioDevice> device,
                      std::function<std::unique_ptr<AudioDevice>(std::string&)> reopen) {
    device_.reset();  // a card is let go before another is opened
    device_ = device ? std::move(device) : std::make_unique<SilentDevice>();
    reopen_ = std::move(reopen);
    // A new device holds no samples: with the marks cleared, handOver loads all made sounds again
    // and gives the loops their present gains.
    for (auto& s : slots_) s->handedOver = false;
    handedAll_ = false;
    device_->setMuted(focusMuted_);
    handOver();
}

void Audio::closeDevice() {
    device_ = std::make_unique<SilentDevice>();
    reopen_ = {};
}

void Audio::define(std::vector<SoundDefinition> sounds) {
    stopWorker();
    slots_.clear();
    ids_.clear();
    handedAll_ = false;
    reportedFailures_ = 0;
    for (SoundDefinition& d : sounds) {
        auto slot = std::make_unique<Slot>();
        // The name is read before the definition is moved away. A name defined twice leads to the
        // later slot.
        ids_[d.name] = static_cast<int>(slots_.size());
        slot->def = std::move(d);
        slots_.push_back(std::move(slot));
    }
}

// A sound that cannot be made (no memory left for it) stays silent; the game goes on.
void Audio::make(Slot& s) {
    try {
        // A definition without a make function counts as made, with no samples, and not as failed.
        s.samples = std::make_shared<const std::vector<float>>(s.def.make ? s.def.make() : std::vector<float>{});
    } catch (const std::bad_alloc&) {
        s.samples = nullptr;
        s.failed = true;
    }
    // Set last: the release pairs with the acquire loads elsewhere, so a thread that sees made
    // also sees samples and failed.
    s.made.store(true, std::memory_order_release);
}

void Audio::makeNow() {
    stopWorker();
    for (auto& s : slots_)
        if (!s->made.load(std::memory_order_acquire)) make(*s);
    reportFailures();
    handOver();
}

void Audio::reportFailures() {
    int failed = 0;
    for (auto& s : slots_) failed += s->made.load(std::memory_order_acquire) && s->failed ? 1 : 0;
    // Warns when the total has grown, so calling this every frame does not repeat the message.
    if (failed > reportedFailures_) {
        Log::warning(std::to_string(failed) + " sounds could not be made (out of memory) and stay silent");
        reportedFailures_ = failed;
    }
}

void Audio::makeInBackground() {
    stopWorker();
    // Two workers share the sounds, the long loops dealt out first, so that making them all
    // takes about as long as the first level scene takes to build.
    std::vector<Slot*> todo;
    for (bool loops : {true, false})
        for (auto& s : slots_)
            if (s->def.loop == loops && !s->made.load(std::memory_order_acquire)) todo.push_back(s.get());
    std::vector<Slot*> shares[workerCount];
    // Dealt in turn: loops A, B, C and effects d, e give the first worker A, C, e and the second
    // B, d. No slot is in both shares, so two threads never make the same one.
    for (std::size_t i = 0; i < todo.size(); ++i) shares[i % workerCount].push_back(todo[i]);
    bool started = true;
    for (int w = 0; w < workerCount && started; ++w)
        started = workers_[w].start([this, share = shares[w]] {
            for (Slot* s : share) {
                if (stopping_.load()) return;
                make(*s);
            }
        });
    if (!started) {
        // No thread to be had (a machine short of memory): the game runs silent.
        Log::warning("the sounds cannot be made (no thread can be started), the game runs silent");
        // The first worker may be running when the second cannot start. It must be joined before
        // the slots it left are marked here as failed.
        stopWorker();
        for (Slot* s : todo)
            if (!s->made.load(std::memory_order_acquire)) {
                s->failed = true;
                s->made.store(true, std::memory_order_release);
            }
    }
}

void Audio::waitUntilMade() {
    // Joined without raising stopping_, so the workers finish their shares.
    for (SmallThread& w : workers_) w.join();
    reportFailures();
    handOver();
}

bool Audio::allMade() const {
    for (const auto& s : slots_)
        if (!s->made.load(std::memory_order_acquire)) return false;
    return true;
}

void Audio::handOver() {
    bool all = true;
    for (std::size_t id = 0; id < slots_.size(); ++id) {
        Slot& s = *slots_[id];
        if (s.handedOver) continue;
        if (!s.made.load(std::memory_order_acquire)) {
            all = false;
            continue;
        }
        // A failed sound has null samples and is not loaded, yet it is marked as handed over.
        // Otherwise handedAll_ would stay false and endFrame would scan the slots for good.
        if (s.samples) device_->load(static_cast<int>(id), s.samples, s.def.loop);
        s.handedOver = true;
        if (s.def.loop) applyBed(s, static_cast<int>(id));
    }
    handedAll_ = all;
}

void Audio::play(std::string_view name, float volume, float pan) {
    auto it = ids_.find(name);
    if (it == ids_.end()) {
        // Before any sound is defined (an engine without the game's sounds) all is silent.
        if (!slots_.empty() && !reportedUnknown_.count(name)) {
            reportedUnknown_.emplace(std::string(name), true);
            Log::warning("no sound named " + std::string(name));
        }
        return;
    }
    // Clamped before the other factors: a request of 2 with an effects volume of 0.5 plays at 0.5,
    // not 1.
    start(it->second, name, clamp01(volume) * effectsVolume_ * effectsQuieting_, pan);
}

void Audio::playNotice(std::string_view name, float volume) {
    auto it = ids_.find(name);
    // An unknown name goes to play for its one-time warning.
    if (it == ids_.end()) return play(name);
    start(it->second, name, clamp01(volume) * effectsVolume_, 0);
}

void Audio::start(int id, std::string_view name, float v, float pan) {
    if (hushes_ > 0) return;
    // Logged before the check below, so an effect that is not on the device yet still gets its
    // line.
    logLine(name, v);
    Slot& s = *slots_[id];
    if (s.handedOver && !s.def.loop) device_->play(id, v, pan);
}

void Audio::cue(UiCue c) {
    const std::string& name = cues_[static_cast<int>(c)];
    if (!name.empty()) play(name);
}

void Audio::applyBed(const Slot& s, int id) {
    const float k = ambienceVolume_ * ambienceQuieting_;
    device_->setBed(id, s.nowLeft * k, s.nowRight * k);
}

void Audio::setAmbience(std::string_view name, float left, float right) {
    auto it = ids_.find(name);
    if (it == ids_.end()) return;
    Slot& s = *slots_[it->second];
    if (!s.def.loop) return;
    left = clamp01(left);
    right = clamp01(right);
    // Judged by the gains last asked for, not those heard: a loop asked for again while it is
    // still fading out is logged anew.
    const bool wasSilent = s.left <= 0 && s.right <= 0;
    s.left = left;
    s.right = right;
    if (wasSilent && (left > 0 || right > 0))
        logLine(name, (left > right ? left : right) * ambienceVolume_ * ambienceQuieting_);
}

void Audio::setAmbienceVolume(float v) {
    ambienceVolume_ = clamp01(v);
    // Sent at once, because glideBeds calls the device only when a gain moves. Loops not handed
    // over yet get the new volume in handOver.
    for (std::size_t id = 0; id < slots_.size(); ++id)
        if (slots_[id]->def.loop && slots_[id]->handedOver) applyBed(*slots_[id], static_cast<int>(id));
}

void Audio::setAmbienceQuieting(float k) {
    k = clamp01(k);
    if (k == ambienceQuieting_) return;
    ambienceQuieting_ = k;
    setAmbienceVolume(ambienceVolume_);
}

void Audio::setFocusMuted(bool muted) {
    // Remembered so that a device opened later starts out muted as well.
    focusMuted_ = muted;
    device_->setMuted(muted);
}

bool Audio::setLogFile(const std::string& path, std::string* why) {
    if (log_) std::fclose(log_);
    log_ = nullptr;
    if (path.empty()) return true;
    // Opened without waiting: a named pipe that nothing reads is refused, not waited on.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        log_ = ::fdopen(fd, "w");
        // Once fdopen succeeds, fclose closes the descriptor too; when it fails, the descriptor
        // has to be closed here.
        if (!log_) ::close(fd);
    }
    if (!log_ && why) *why = std::strerror(errno);
    return log_ != nullptr;
}

void Audio::logLine(std::string_view name, float volume) {
    if (!log_) return;
    std::fprintf(log_, "%lld %.*s %.2f\n", frame_, static_cast<int>(name.size()), name.data(), volume);
}

void Audio::replaceLostDevice() {
    if (!reopen_) {
        Log::warning(std::string("the sound device went away; sound is off"));
        device_ = std::make_unique<SilentDevice>();
        return;
    }
    // Copied, since the device is destroyed before the message is written.
    const std::string before = device_->kind();
    device_.reset();
    std::string why;
    std::unique_ptr<AudioDevice> next = reopen_(why);
    device_ = next ? std::move(next) : std::make_unique<SilentDevice>();
    for (auto& s : slots_) s->handedOver = false;
    handedAll_ = false;
    device_->setMuted(focusMuted_);
    handOver();
    Log::warning("sound device changed (" + before + " went away): now " + device_->kind() +
                 (why.empty() ? "" : " (" + why + ")"));
}

// Bed gains follow what the game asks over about a second, so walking past a pond swells and
// fades instead of stepping from one scan of the surroundings to the next.
void Audio::glide(float& now, float target, float k) {
    // With k at 0.04, a gain going from 0 to 1 passes 0.04, then 0.0784: a fixed share of what is
    // left, which alone would creep on without arriving.
    now += (target - now) * k;
    // Close enough is there: a glide ends, and a fade out ends in silence.
    if (now > target - 0.001f && now < target + 0.001f) now = target;
    if (target <= 0 && now < 0.01f) now = 0;
}

void Audio::glideBeds(double seconds) {
    // A frame of 0.016 s gives 0.04. From 0.4 s on the share is held at 1, as more would overshoot
    // the target.
    const float k = seconds > 0 ? static_cast<float>(seconds < 0.4 ? seconds * bedGlidePerSecond : 1.0) : 0;
    for (std::size_t id = 0; id < slots_.size(); ++id) {
        Slot& s = *slots_[id];
        if (!s.def.loop) continue;
        const float l = s.nowLeft, r = s.nowRight;
        glide(s.nowLeft, s.left, k);
        glide(s.nowRight, s.right, k);
        // Loops not on the device glide too, so they come in at the right level once handed over.
        if (s.handedOver && (s.nowLeft != l || s.nowRight != r)) applyBed(s, static_cast<int>(id));
    }
}

void Audio::endFrame(double seconds) {
    if (device_->lost()) replaceLostDevice();
    glideBeds(seconds);
    if (!handedAll_) {
        handOver();
        reportFailures();
    }
    device_->advance(seconds);
    // Flushed each frame, so the log is complete up to the last finished frame even if the process
    // dies.
    if (log_) std::fflush(log_);
}

}  // namespace engine
