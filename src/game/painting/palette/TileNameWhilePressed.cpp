/*
 * Raises a shared name tag on press, places it again each frame while held, and hides it on
 * release or disable. showing_ ties these steps together: a picture that did not raise the tag
 * neither moves nor hides it.
 */
#include "game/painting/palette/TileNameWhilePressed.h"

#include <algorithm>
#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/world/TileNames.h"

namespace game {

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 10 and one starting there give false.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void TileNameWhilePressed::update() {
    if (showing_) placeTag();
}

void TileNameWhilePressed::onPointerDown(engine::ui::PointerEvent&) {
    if (!tile || !nameTag) return;
    if (nameLabel) nameLabel->text = tileChoiceDisplayName(*tile);
    nameTag->setActive(true);
    showing_ = true;
    // Placed at once rather than at the next update, so the tag does not first appear where it
    // last stood.
    placeTag();
}

void TileNameWhilePressed::onPointerUp(engine::ui::PointerEvent&) {
    if (showing_ && nameTag) nameTag->setActive(false);
    showing_ = false;
}

// The panel closing under a held finger takes the tag with it.
void TileNameWhilePressed::onDisable() {
    if (showing_ && nameTag) nameTag->setActive(false);
    showing_ = false;
}

void TileNameWhilePressed::placeTag() {
    auto* tag = nameTag ? nameTag->getComponent<engine::ui::RectLayout>() : nullptr;
    auto* picture = object().getComponent<engine::ui::RectLayout>();
    engine::ui::RectLayout* parent = tag ? tag->parentRect() : nullptr;
    engine::ui::Canvas* canvas = tag ? tag->canvas() : nullptr;
    if (!tag || !picture || !parent || !canvas) return;
    // All in canvas units.
    const engine::Rect held = picture->rect(), home = parent->rect();
    const engine::Vec2 screen = canvas->canvasSize(), size = tag->size;
    // Gathered anew on each call, so an object shown or hidden during the drag is taken into
    // account.
    std::vector<engine::Rect> clear;
    for (engine::SceneObject* o : keepClear)
        if (o && o->activeInHierarchy())
            if (auto* r = o->getComponent<engine::ui::RectLayout>()) clear.push_back(r->rect());

    // Centred on the picture, then kept within the canvas: a 200-wide tag over a picture centred
    // at 50 would start at -50 and is moved to 0. The inner max keeps the upper bound from going
    // negative for a tag wider than the canvas, which std::clamp does not allow.
    const float x = std::clamp(held.center().x - size.x / 2, 0.0f, std::max(0.0f, screen.x - size.x));
    const float besideY = held.center().y - size.y / 2;
    // Above first; beside next, so a picture dragged down to the slots leaves the slot under it
    // in view; below last.
    const std::array<engine::Rect, 4> places{
        engine::Rect{x, held.y + held.h + gap, size.x, size.y},
        engine::Rect{held.x - gap - size.x, besideY, size.x, size.y},
        engine::Rect{held.x + held.w + gap, besideY, size.x, size.y},
        engine::Rect{x, held.y - gap - size.y, size.x, size.y},
    };
    // If no place passes both tests, the tag stays above the picture, even if it then covers
    // something or leaves the screen.
    engine::Rect chosen = places[0];
    for (const engine::Rect& r : places) {
        const bool onScreen = r.x >= 0 && r.x + r.w <= screen.x && r.y >= 0 && r.y + r.h <= screen.y;
        const bool coversNothing =
            std::none_of(clear.begin(), clear.end(), [&](const engine::Rect& c) { return overlaps(r, c); });
        if (onScreen && coversNothing) {
            chosen = r;
            break;
        }
    }
    // Placed by its centre from the parent's lower-left corner.
    tag->anchorMin = tag->anchorMax = {0, 0};
    tag->pivot = {0.5f, 0.5f};
    // The chosen rectangle is in canvas coordinates, so the parent's corner is subtracted: a
    // centre at (300, 200) in a parent at (100, 50) becomes (200, 150).
    tag->anchoredPosition = chosen.center() - engine::Vec2{home.x, home.y};
}

}  // namespace game
