/*
 * Logs a request before anything else, then answers it synchronously, so listener callbacks run
 * before the call returns. A good initialisation lets load succeed, and load in turn records the
 * units that show demands. Callbacks pass through live() first, so a forgotten listener hears
 * nothing more until it is given to initialise again.
 */
#include "game/ads/RecordingAdvertising.h"

#include <algorithm>
#include <utility>

namespace game {

bool RecordingAdvertising::live(const engine::AdListener* l) const {
    return l && std::find(forgotten_.begin(), forgotten_.end(), l) == forgotten_.end();
}

int RecordingAdvertising::count(Request::Kind kind) const {
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(), [kind](const Request& r) { return r.kind == kind; }));
}

void RecordingAdvertising::initialise(const std::string& gameId, bool testMode, engine::AdListener* listener) {
    requests_.push_back({Request::Kind::Initialise, gameId, testMode, listener});
    // Passing a listener here makes it live again even when the identifier is bad; load and show
    // do not do this.
    std::erase(forgotten_, listener);
    if (!engine::isValidAdsGameId(gameId)) {
        initialised_ = false;
        if (live(listener))
            listener->onAdsInitialisationFailed(engine::AdInitError::BadGameId,
                                                "game id must be seven digits, got '" + gameId + "'");
        return;
    }
    initialised_ = true;
    if (live(listener)) listener->onAdsInitialised();
}

void RecordingAdvertising::load(const std::string& adUnit, engine::AdListener* listener) {
    requests_.push_back({Request::Kind::Load, adUnit, false, listener});
    // The exchange takes the planned failure and resets it, so it hits one load, and it takes
    // precedence over NotInitialised.
    std::optional<engine::AdLoadError> error = std::exchange(failNextLoad, std::nullopt);
    if (!error && !initialised_) error = engine::AdLoadError::NotInitialised;
    if (error) {
        if (live(listener)) listener->onAdLoadFailed(adUnit, *error, "recorded failure");
        return;
    }
    if (std::find(loaded_.begin(), loaded_.end(), adUnit) == loaded_.end()) loaded_.push_back(adUnit);
    if (live(listener)) listener->onAdLoaded(adUnit);
}

void RecordingAdvertising::show(const std::string& adUnit, engine::AdListener* listener) {
    requests_.push_back({Request::Kind::Show, adUnit, false, listener});
    std::optional<engine::AdShowError> error = std::exchange(failNextShow, std::nullopt);
    if (!error && !initialised_) error = engine::AdShowError::NotInitialised;
    if (!error && std::find(loaded_.begin(), loaded_.end(), adUnit) == loaded_.end())
        error = engine::AdShowError::NotLoaded;
    if (error) {
        if (live(listener)) listener->onAdShowFailed(adUnit, *error, "recorded failure");
        return;
    }
    if (live(listener)) listener->onAdShowStarted(adUnit);
    // live is asked again because the started callback may have called forget for this listener.
    if (completeShows && live(listener)) listener->onAdShowCompleted(adUnit, engine::AdCompletion::Completed);
}

void RecordingAdvertising::forget(const engine::AdListener* listener) {
    if (listener && live(listener)) forgotten_.push_back(listener);
}

}  // namespace game
