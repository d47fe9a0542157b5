/*
 * Ties a scene to the process-wide advertising SDK: awake prepares the SDK and loads the unit that
 * PlayAd later shows. The manager passes itself as listener, so the answers come back to its
 * callbacks, which log them. The local SDK answers during the call itself.
 */
#include "game/ads/AdManagerScript.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "game/ads/AdvertisingSdk.h"

namespace game {

AdManagerScript::~AdManagerScript() {
    // A newer manager may already have taken `instance` over, and must keep it.
    if (instance == this) instance = nullptr;
    // The SDK outlives the scene and may still hold this object as its listener.
    advertisingSdk().forget(this);
}

void AdManagerScript::awake() {
    if (gameId.empty()) {
        auto it = runtime().settings.find("adsGameId");
        if (it != runtime().settings.end()) gameId = it->second;
    }
    engine::Advertising& sdk = advertisingSdk();
    // The local SDK needs the runtime to find the active scene when it shows an advertisement.
    sdk.attachApplication(runtime());
    // Real players never see test advertisements.
    sdk.initialise(gameId, false, this);
    // Loading does not wait for the initialisation answer; the SDK queues or refuses it.
    sdk.load(_interstitialAdUnitId, this);
    instance = this;
}

void AdManagerScript::PlayAd() { advertisingSdk().show(_interstitialAdUnitId, this); }

void AdManagerScript::onAdsInitialised() { engine::Log::info("Zephra Ads initialization complete."); }

void AdManagerScript::onAdsInitialisationFailed(engine::AdInitError error, const std::string& message) {
    engine::Log::info(std::string("Zephra Ads Initialization Failed: ") + engine::adErrorName(error) + " - " + message);
}

void AdManagerScript::onAdLoadFailed(const std::string& adUnit, engine::AdLoadError error, const std::string& message) {
    engine::Log::info("Error loading Ad Unit: " + adUnit + " - " + engine::adErrorName(error) + " - " + message);
}

void AdManagerScript::onAdShowFailed(const std::string& adUnit, engine::AdShowError error, const std::string& message) {
    engine::Log::info("Error showing Ad Unit " + adUnit + ": " + engine::adErrorName(error) + " - " + message);
}

}  // namespace game
