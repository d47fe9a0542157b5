#include "game/ads/LocalInterstitialView.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/ads/LocalAdvertising.h"

namespace game {

LocalInterstitialView* LocalInterstitialView::open(engine::Scene& scene, LocalAdvertising& sdk,
                                                   double countdownSeconds) {
    engine::SceneObject& root = scene.createObject("LocalInterstitial");
    auto& view = root.addComponent<LocalInterstitialView>(sdk, countdownSeconds);
    view.refresh();
    return &view;
}

void LocalInterstitialView::update() {
    if (secondsLeft_ > 0) secondsLeft_ -= time().unscaledDelta();
    refresh();
}

void LocalInterstitialView::refresh() {}

void LocalInterstitialView::AdCloseButton() {
    if (!canClose() || closed_) return;
    closed_ = true;
    sdk_.viewClosed(*this, engine::AdCompletion::Completed);
    scene().destroy(object());
}

void LocalInterstitialView::onDestroy() {
    if (!closed_) sdk_.viewGone(*this);
}

}  // namespace game
