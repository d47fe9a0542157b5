/*
 * Draws the remote players, each as an avatar object and, where nameTags is set, a name tag on the
 * canvas. show() has to come first, because place() ignores an id it does not know. place() feeds
 * the player's track and draws the avatar once; update() then samples the track at the current
 * real time, moves the avatar and lays the tag over it.
 */
#include "game/together/OtherPlayers.h"

#include <algorithm>
#include <cmath>

#include "art/TileArt.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace game::together {

namespace {
// Avatars stand on the avatars' plane; a name floats this far (world units) above its avatar.
constexpr float avatarDepth = -10;
constexpr float tagLift = 0.6f;
constexpr engine::Vec2 tagSize{420, 56};
}  // namespace

// Out-of-range channels are clamped before scaling, so the cast to a byte cannot wrap: 1.7 gives
// 255, and 0.5 gives 127.5, rounded to 128.
net::Rgb OtherPlayers::rgbOf(engine::Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

void OtherPlayers::show(std::uint8_t id, const std::string& name, net::Rgb colour) {
    Player& p = players_[id];
    // Objects are made only on the first call for an id; later calls just change name and colour.
    // nameTags must therefore be set before a player is first shown, or that player stays without
    // a tag.
    if (!p.avatar) {
        p.avatar = &scene().createObject("OtherPlayer" + std::to_string(id));
        p.avatar->setPosition({0, 0, avatarDepth});
        auto& sprite = p.avatar->addComponent<engine::SpriteView>();
        sprite.sprite = art::avatarSprite();
        if (nameTags) {
            p.tag = &scene().createObject("OtherPlayerName" + std::to_string(id), nameTags);
            p.tagRect = &p.tag->addComponent<engine::ui::RectLayout>();
            // Anchoring to the parent's corner lets update() assign canvas coordinates directly,
            // and the pivot puts the tag's bottom centre on that point.
            p.tagRect->anchorMin = p.tagRect->anchorMax = {0, 0};
            p.tagRect->pivot = {0.5f, 0};
            p.tagRect->size = tagSize;
            p.label = &p.tag->addComponent<engine::ui::Text>();
            p.label->size = 40;
            p.label->bold = true;
            p.label->wrap = false;
        }
    }
    p.avatar->getComponent<engine::SpriteView>()->color = colourOf(colour);
    if (p.label) {
        p.label->text = name;
        // Light names on dark avatars and dark on light ones read best over grass and water alike.
        p.label->color = colourOf(colour);
    }
}

void OtherPlayers::place(std::uint8_t id, engine::Vec2 at) {
    auto it = players_.find(id);
    if (it == players_.end()) return;
    Player& p = it->second;
    p.track.arrive(time().realtime(), at);
    draw(p, p.track.drawnAt(time().realtime()));
}

void OtherPlayers::draw(Player& p, engine::Vec2 at) { p.avatar->setPosition({at.x, at.y, avatarDepth}); }

void OtherPlayers::remove(std::uint8_t id) {
    auto it = players_.find(id);
    if (it == players_.end()) return;
    // The entry holds the only pointers kept here to both objects, so they are destroyed before it
    // is erased.
    scene().destroy(*it->second.avatar);
    if (it->second.tag) scene().destroy(*it->second.tag);
    players_.erase(it);
}

engine::SceneObject* OtherPlayers::avatarOf(std::uint8_t id) const {
    auto it = players_.find(id);
    return it == players_.end() ? nullptr : it->second.avatar;
}

// The name is read back from the label, so a player without a tag gives an empty string, just as
// an unknown id does.
std::string OtherPlayers::nameOf(std::uint8_t id) const {
    auto it = players_.find(id);
    return it == players_.end() || !it->second.label ? std::string() : it->second.label->text;
}

void OtherPlayers::update() {
    engine::Camera* camera = drawCamera && drawCamera->object().activeInHierarchy() ? drawCamera : playCamera;
    // An object set as nameTags must carry a RectLayout, since the result is used without a null
    // check.
    const engine::ui::Canvas* canvas = nameTags ? nameTags->getComponent<engine::ui::RectLayout>()->canvas() : nullptr;
    const double now = time().realtime();
    for (auto& [id, p] : players_) {
        // Until its first position arrives, a player has an empty track and its avatar stays where
        // show() put it.
        if (!p.track.empty()) draw(p, p.track.drawnAt(now));
        if (!p.tag) continue;
        if (!camera || !canvas) {
            p.tag->setActive(false);
            continue;
        }
        const engine::Vec3 at = p.avatar->position();
        const engine::Rect view = camera->worldView();
        // The test uses the avatar's own position, edges included, so a name disappears once the
        // avatar's centre leaves the view, even if the tag would still fit.
        const bool seen = at.x >= view.x && at.x <= view.x + view.w && at.y >= view.y && at.y <= view.y + view.h;
        p.tag->setActive(seen);
        // The lift is added in world units before projecting, so the gap follows the camera's
        // zoom: an avatar at (3, 2) has its tag at world point (3, 2.6).
        if (seen)
            p.tagRect->anchoredPosition = canvas->screenToCanvas(camera->worldToScreen({at.x, at.y + tagLift, 0}));
    }
}

void OtherPlayers::onDestroy() { players_.clear(); }

}  // namespace game::together
