// The local SDK's interstitial on screen: a full-screen panel over the scene's UI with a
// countdown in real time (advertisements run while the game is paused) and a close button
// that works once the countdown has run out.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Scene;
}

namespace game {

class LocalAdvertising;

class LocalInterstitialView : public engine::Component {
public:
    // Puts a new interstitial over `scene`; null when the scene has nowhere to show it.
    static LocalInterstitialView* open(engine::Scene& scene, LocalAdvertising& sdk, double countdownSeconds);

    LocalInterstitialView(LocalAdvertising& sdk, double countdownSeconds)
        : sdk_(sdk), secondsLeft_(countdownSeconds) {}

    void update() override;
    void onDestroy() override;

    // The close button's handler; does nothing while the countdown runs.
    void AdCloseButton();

    double secondsLeft() const { return secondsLeft_; }
    bool canClose() const { return secondsLeft_ <= 0; }

private:
    void refresh();
    LocalAdvertising& sdk_;
    double secondsLeft_;
    bool closed_ = false;
};

}  // namespace game
