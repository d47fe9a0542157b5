// The local SDK's interstitial on screen: a full-screen panel over the scene's UI with a
// countdown in real time (advertisements run while the game is paused) and a close button
// that works once the countdown has run out.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class LocalAdvertising;

class LocalInterstitialView : public engine::Component {
public:
    static constexpr const char* canCloseText = "You can close the advertisement now.";
    // Puts a new interstitial over the UI of `scene`; null when the scene has no UI canvas.
    static LocalInterstitialView* open(engine::Scene& scene, LocalAdvertising& sdk, double countdownSeconds);

    LocalInterstitialView(LocalAdvertising& sdk, double countdownSeconds) : sdk_(sdk), secondsLeft_(countdownSeconds) {}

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
    engine::ui::Text* countdown_ = nullptr;
    engine::ui::Button* close_ = nullptr;
};

}  // namespace game
