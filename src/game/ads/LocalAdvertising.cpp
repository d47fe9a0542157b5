/*
 * Runs advertisements in steps: initialise, load, then show, with a step refused through the
 * listener when an earlier one has not succeeded. Answers to these calls are given before they
 * return, and a null listener is allowed. A shown advertisement lives in a LocalInterstitialView,
 * which reports its end through viewClosed or viewGone. Until then view_ stays set and another
 * show is refused.
 */
#include "game/ads/LocalAdvertising.h"

#include <utility>

#include "engine/scene/Runtime.h"
#include "game/ads/LocalInterstitialView.h"

namespace game {

void LocalAdvertising::initialise(const std::string& gameId, bool /*testMode*/, engine::AdListener* listener) {
    // A failing call also switches off an SDK that was initialised before; units already in
    // loaded_ stay there.
    if (!engine::isValidAdsGameId(gameId)) {
        // A game without a valid identifier plays on without advertisements.
        initialised_ = false;
        const std::string message = gameId.empty() ? "no game id is set (TILEGARDEN_ADS_GAME_ID or --ads-game-id)"
                                                   : "game id must be seven digits, got '" + gameId + "'";
        if (listener) listener->onAdsInitialisationFailed(engine::AdInitError::BadGameId, message);
        return;
    }
    initialised_ = true;
    if (listener) listener->onAdsInitialised();
}

void LocalAdvertising::load(const std::string& adUnit, engine::AdListener* listener) {
    if (!initialised_) {
        if (listener)
            listener->onAdLoadFailed(adUnit, engine::AdLoadError::NotInitialised,
                                     "the advertising SDK is not initialised");
        return;
    }
    if (adUnit.empty()) {
        if (listener) listener->onAdLoadFailed(adUnit, engine::AdLoadError::UnknownAdUnit, "no ad unit was named");
        return;
    }
    // The local interstitial is drawn by the game itself: once loaded it can be shown again.
    loaded_.insert(adUnit);
    if (listener) listener->onAdLoaded(adUnit);
}

void LocalAdvertising::show(const std::string& adUnit, engine::AdListener* listener) {
    auto fail = [&](engine::AdShowError e, const std::string& message) {
        if (listener) listener->onAdShowFailed(adUnit, e, message);
    };
    // The first check that fails decides the one error reported, and none of them changes any
    // state.
    if (!initialised_) return fail(engine::AdShowError::NotInitialised, "the advertising SDK is not initialised");
    if (!loaded_.count(adUnit)) return fail(engine::AdShowError::NotLoaded, "the ad unit has not been loaded");
    if (view_) return fail(engine::AdShowError::AlreadyShowing, "another advertisement is on screen");
    // Without attachApplication there is no scene, which ends in NoScreen like a scene without a
    // canvas.
    engine::Scene* scene = app_ ? app_->activeScene() : nullptr;
    LocalInterstitialView* view = scene ? LocalInterstitialView::open(*scene, *this, countdownSeconds) : nullptr;
    if (!view) return fail(engine::AdShowError::NoScreen, "there is no screen to show the advertisement on");
    // The state is complete before the listener hears of the start, so isShowing() is already true
    // inside its callback.
    view_ = view;
    showingUnit_ = adUnit;
    showListener_ = listener;
    if (listener) listener->onAdShowStarted(adUnit);
}

void LocalAdvertising::forget(const engine::AdListener* listener) {
    // Only the show listener is ever stored, so it is the only one to drop. The advertisement
    // stays on screen and closes without telling anyone.
    if (showListener_ == listener) showListener_ = nullptr;
}

void LocalAdvertising::viewClosed(LocalInterstitialView& view, engine::AdCompletion state) {
    if (&view != view_) return;
    // Both pointers are cleared before the callback, so inside it the SDK no longer counts as
    // showing.
    view_ = nullptr;
    engine::AdListener* listener = std::exchange(showListener_, nullptr);
    if (listener) listener->onAdShowCompleted(showingUnit_, state);
}

void LocalAdvertising::viewGone(LocalInterstitialView& view) {
    // Like viewClosed, ignores a view that is not the current one. The listener gets no
    // completion, since the player did not close the advertisement.
    if (&view != view_) return;
    view_ = nullptr;
    showListener_ = nullptr;
}

}  // namespace game
