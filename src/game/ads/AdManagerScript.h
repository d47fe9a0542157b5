// The game's one advertising manager: initialises the SDK and loads the interstitial unit when
// it is created, shows it on request, and writes the SDK's answers to the log. Every scene
// that can start the game has one, and the newest is `instance`, where every request goes.
#pragma once

#include <string>

#include "engine/platform/Advertising.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"

namespace game {

class AdManagerScript : public engine::Component, public engine::AdListener {
public:
    // The most recently created manager still alive. A manager's scene ends with it, so this
    // is cleared then instead of pointing at a dead manager.
    inline static AdManagerScript* instance = nullptr;

    // The service's identifier of this game; when the scene leaves it empty it comes from the
    // "adsGameId" setting (TILEGARDEN_ADS_GAME_ID, --ads-game-id).
    std::string gameId;
    std::string _interstitialAdUnitId = "Interstitial_Android";

    AdManagerScript() = default;
    ~AdManagerScript() override;

    void awake() override;

    // Asks the SDK to show the interstitial; returns at once. Virtual, like the inline helper
    // below, so the level's saving components ask for advertisements without linking this
    // module.
    virtual void PlayAd();
    // PlayAd on `instance`, or a logged warning when no scene has made a manager.
    static void PlayAdOnInstance() {
        if (instance)
            instance->PlayAd();
        else
            engine::Log::warning("no advertising manager in this scene; the advertisement is skipped");
    }

    void onAdsInitialised() override;
    void onAdsInitialisationFailed(engine::AdInitError error, const std::string& message) override;
    void onAdLoadFailed(const std::string& adUnit, engine::AdLoadError error, const std::string& message) override;
    void onAdShowFailed(const std::string& adUnit, engine::AdShowError error, const std::string& message) override;
};

}  // namespace game
