/*
 * Builds a full-screen advertisement panel under a scene's canvas, counts down in unscaled time
 * and lets the player close it when the count has run out. open() creates the objects and ties the
 * button and the countdown text to the view; update() then lowers the time and refreshes both. The
 * view reports its end to the SDK either as closed by the button or as gone when it is destroyed
 * unclosed, and closed_ keeps the second report from following the first.
 */
#include "game/ads/LocalInterstitialView.h"

#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/ads/LocalAdvertising.h"

namespace game {

namespace eui = engine::ui;

namespace {

eui::Text& addLabel(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                    const std::string& text, float textSize, engine::Color color) {
    engine::SceneObject& o = parent.scene().createObject(name, &parent);
    o.addComponent<eui::RectLayout>().setFixed(anchor, size);
    auto& t = o.addComponent<eui::Text>();
    t.text = text;
    t.size = textSize;
    t.color = color;
    return t;
}

}  // namespace

LocalInterstitialView* LocalInterstitialView::open(engine::Scene& scene, LocalAdvertising& sdk,
                                                   double countdownSeconds) {
    eui::Canvas* canvas = scene.findComponent<eui::Canvas>();
    // Checked before anything is created, so a scene without a canvas is left unchanged.
    if (!canvas) return nullptr;

    engine::SceneObject& sheet = scene.createObject("LocalInterstitial", &canvas->object());
    auto& rect = sheet.addComponent<eui::RectLayout>();
    rect.stretchToParent();
    // Above everything the scene shows, pause menu and saving panels included.
    rect.overlay = true;
    auto& back = sheet.addComponent<eui::Image>();
    back.color = {0.07f, 0.2f, 0.12f, 0.97f};

    const engine::Color light{0.97f, 0.97f, 0.93f, 1};
    addLabel(sheet, "AdTitle", {0.5f, 0.78f}, {960, 160}, "Advertisement", 96, light).bold = true;
    addLabel(sheet, "AdBody", {0.5f, 0.55f}, {900, 420},
             "Tile Garden\nPaint a world of grass, water and cliffs, one tile at a time.", 64, light);
    auto& countdown = addLabel(sheet, "AdCountdown", {0.5f, 0.3f}, {900, 110}, "", 56, light);

    engine::SceneObject& closeObject = scene.createObject("AdCloseButton", &sheet);
    closeObject.addComponent<eui::RectLayout>().setFixed({0.5f, 0.18f}, {520, 170});
    auto& closeBack = closeObject.addComponent<eui::Image>();
    closeBack.color = {0.98f, 0.98f, 0.96f, 1};
    auto& close = closeObject.addComponent<eui::Button>();
    close.lookImage = &closeBack;
    addLabel(closeObject, "Label", {0.5f, 0.5f}, {500, 150}, "Close", 60, {0.12f, 0.13f, 0.15f, 1});

    auto& view = sheet.addComponent<LocalInterstitialView>(sdk, countdownSeconds);
    view.countdown_ = &countdown;
    view.close_ = &close;
    // The button sits under the sheet that carries the view, so the captured reference points into
    // the button's own branch of the tree.
    close.onClick.push_back([&view] { view.AdCloseButton(); });
    // The countdown label was created empty; this fills it and sets the button's state before the
    // first update.
    view.refresh();
    return &view;
}

void LocalInterstitialView::update() {
    // The last step may land below zero, which canClose() accepts, and the subtraction then stops.
    if (secondsLeft_ > 0) secondsLeft_ -= time().unscaledDelta();
    refresh();
}

void LocalInterstitialView::refresh() {
    if (close_) close_->setInteractable(canClose());
    if (!countdown_) return;
    // Rounds up, so 4.2 seconds left reads 5. The tiny amount taken off keeps a rounding remainder
    // such as 3.0000000001 from showing as 4.
    countdown_->text =
        canClose() ? canCloseText : "Closes in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_ - 1e-9)));
}

void LocalInterstitialView::AdCloseButton() {
    if (!canClose() || closed_) return;
    // Set before the SDK is told and the object destroyed, so neither another click nor
    // onDestroy() reports again.
    closed_ = true;
    sdk_.viewClosed(*this, engine::AdCompletion::Completed);
    scene().destroy(object());
}

void LocalInterstitialView::onDestroy() {
    // Reached unclosed when, for example, the scene ends under the advertisement; the SDK gets
    // viewGone instead of a completion.
    if (!closed_) sdk_.viewGone(*this);
}

}  // namespace game
