/*
 * Each frame the ring is matched to the current press: shown or hidden by its share, moved to the
 * finger and given the sprite for that share.
 */
#include "game/play/taps/HarvestRing.h"

#include <cmath>

#include "art/TileArt.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace game {

void HarvestRing::update() {
    if (!ring) return;
    const std::optional<HarvestPress> now = press ? press() : std::nullopt;
    const bool shown = now && now->share >= showFrom;
    if (ring->activeSelf() != shown) ring->setActive(shown);
    if (!shown) return;
    auto* rect = ring->getComponent<engine::ui::RectLayout>();
    auto* canvas = rect ? rect->canvas() : nullptr;
    if (!rect || !canvas) return;
    // Anchors on the parent's zero corner let the canvas point serve unchanged as the position;
    // the middle pivot centres the ring on the finger.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = canvas->screenToCanvas(now->screenPoint);
    if (auto* image = ring->getComponent<engine::ui::Image>())
        image->sprite = art::uiProgressRing(static_cast<int>(std::lround(now->share * art::progressRingSteps)));
}

void HarvestRing::onDisable() {
    if (ring && ring->activeSelf()) ring->setActive(false);
}

}  // namespace game
