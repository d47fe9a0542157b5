// The game's own advertising SDK for desktops and headless runs: no network, no vendor. It
// checks the game identifier like the service would, keeps loaded units, and shows an
// interstitial as a full-screen panel over the running scene with a countdown and a close
// button (LocalInterstitialView).
#pragma once

#include <set>
#include <string>

#include "engine/platform/Advertising.h"

namespace engine {
class Runtime;
}

namespace game {

class LocalInterstitialView;

class LocalAdvertising : public engine::Advertising {
public:
    // How long the player watches before the close button works.
    double countdownSeconds = 5;

    void initialise(const std::string& gameId, bool testMode, engine::AdListener* listener) override;
    void load(const std::string& adUnit, engine::AdListener* listener) override;
    void show(const std::string& adUnit, engine::AdListener* listener) override;
    void forget(const engine::AdListener* listener) override;
    void attachApplication(engine::Runtime& app) override { app_ = &app; }

    bool initialised() const { return initialised_; }
    bool isShowing() const { return view_ != nullptr; }

    // From the view: the player closed the advertisement, or its scene ended under it.
    void viewClosed(LocalInterstitialView& view, engine::AdCompletion state);
    void viewGone(LocalInterstitialView& view);

private:
    engine::Runtime* app_ = nullptr;
    bool initialised_ = false;
    std::set<std::string> loaded_;
    LocalInterstitialView* view_ = nullptr;
    std::string showingUnit_;
    engine::AdListener* showListener_ = nullptr;
};

}  // namespace game
