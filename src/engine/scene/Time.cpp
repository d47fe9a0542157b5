#include "engine/scene/Time.h"

#include <cmath>

namespace engine {

void Time::setTimeScale(float scale) {
    // A negative or non-finite scale would run the clock backwards or poison it.
    timeScale_ = (std::isfinite(scale) && scale > 0) ? scale : 0.0f;
}

void Time::advance(double unscaledSeconds) {
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0) unscaledSeconds = 0;
    ++frameCount_;
    unscaledDelta_ = static_cast<float>(unscaledSeconds);
    delta_ = unscaledDelta_ * timeScale_;
    realtime_ += unscaledSeconds;
    time_ += delta_;
}

}  // namespace engine
