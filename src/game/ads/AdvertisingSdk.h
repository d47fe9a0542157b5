// The advertising SDK of this process. A phone has exactly one, shared by every scene, so the
// game keeps one too: the local interstitial unless something else was installed (tests put
// a recording SDK here, a phone build its vendor's).
#pragma once

#include "engine/platform/Advertising.h"

namespace game {

engine::Advertising& advertisingSdk();

// Makes `sdk` the process's SDK (null puts the local one back); returns the one it replaced,
// or null when that was the local one.
engine::Advertising* installAdvertisingSdk(engine::Advertising* sdk);

// Installs an SDK for its lifetime and puts the previous one back.
class ScopedAdvertisingSdk {
public:
    explicit ScopedAdvertisingSdk(engine::Advertising& sdk) : previous_(installAdvertisingSdk(&sdk)) {}
    ~ScopedAdvertisingSdk() { installAdvertisingSdk(previous_); }
    ScopedAdvertisingSdk(const ScopedAdvertisingSdk&) = delete;
    ScopedAdvertisingSdk& operator=(const ScopedAdvertisingSdk&) = delete;

private:
    engine::Advertising* previous_;
};

}  // namespace game
