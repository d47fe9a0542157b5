// A token bucket: `perSecond` tokens flow in, at most `burst` wait; an action that costs n
// tokens happens only when n are there. Time is given by the caller, in seconds, so tests
// step it.
#pragma once

#include <algorithm>

namespace net {

class TokenBucket {
public:
    TokenBucket(double perSecond, double burst) : perSecond_(perSecond), burst_(burst), tokens_(burst) {}

    // Takes `cost` tokens if there are that many at `now`; false (and nothing taken) if not.
    bool take(double cost, double now) {
        refill(now);
        if (cost > tokens_) return false;
        tokens_ -= cost;
        return true;
    }
    double tokens(double now) {
        refill(now);
        return tokens_;
    }
    double perSecond() const { return perSecond_; }
    double burst() const { return burst_; }

private:
    void refill(double now) {
        if (!started_) {
            started_ = true;
            last_ = now;
        }
        if (now > last_) {
            tokens_ = std::min(burst_, tokens_ + (now - last_) * perSecond_);
            last_ = now;
        }
    }
    double perSecond_, burst_, tokens_;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace net
