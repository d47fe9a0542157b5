// Frame clock of a run: scaled and unscaled frame deltas, game time and real time.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled frame delta: what game logic should integrate with.
    float delta() const { return delta_; }
    // Real frame time, unaffected by the time scale.
    float unscaledDelta() const { return unscaledDelta_; }
    float timeScale() const { return timeScale_; }
    // Any component may set it; 0 freezes physics and game time, real time goes on.
    void setTimeScale(float scale);

    // Game time since start: advances by delta() each frame.
    double time() const { return time_; }
    // Real time since start: advances by unscaledDelta() each frame.
    double realtime() const { return realtime_; }
    // Frames begun so far; the first frame is frame 0.
    std::int64_t frameCount() const { return frameCount_; }

    // Fixed physics step in game time.
    static constexpr float fixedDelta = 0.02f;

    // Engine side: start frame `frameCount() + 1` with the given real frame time.
    void advance(double unscaledSeconds);

private:
    float delta_ = 0;
    float unscaledDelta_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    double realtime_ = 0;
    std::int64_t frameCount_ = -1;
};

}  // namespace engine
