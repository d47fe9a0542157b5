// The other players of a game played together, as this device shows them: each one's avatar
// in their own colour, gliding along the positions the network brings a moment behind the
// newest (see AvatarTrack.h), with their name above it. The avatars are pictures only: they never push this player's
// avatar or touch the terrain (each device runs the terrain for its own avatar).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/together/AvatarTrack.h"
#include "net/Messages.h"

namespace engine {
class Camera;
class SceneObject;
class SpriteView;
}  // namespace engine
namespace engine::ui {
class RectLayout;
class Text;
}  // namespace engine::ui

namespace game::together {

class OtherPlayers : public engine::Component {
public:
    // Where the names go: a UI object that fills the canvas.
    engine::SceneObject* nameTags = nullptr;
    // The cameras this player sees through; the draw camera while its object is shown.
    engine::Camera* playCamera = nullptr;
    engine::Camera* drawCamera = nullptr;

    // Shows player `id` (creating its avatar the first time), named and coloured so.
    void show(std::uint8_t id, const std::string& name, net::Rgb colour);
    // Player `id` said it stands at `at` now (a first position or a jump is drawn at once).
    void place(std::uint8_t id, engine::Vec2 at);
    void remove(std::uint8_t id);
    // Keeps only the players for whom `keep` says so.
    template <class Keep>
    void removeUnless(Keep keep) {
        for (auto it = players_.begin(); it != players_.end();) {
            auto next = std::next(it);
            if (!keep(it->first)) remove(it->first);
            it = next;
        }
    }
    int count() const { return static_cast<int>(players_.size()); }
    // The avatar of player `id`, or null.
    engine::SceneObject* avatarOf(std::uint8_t id) const;
    std::string nameOf(std::uint8_t id) const;

    void update() override;
    void onDestroy() override;

    static engine::Color colourOf(net::Rgb c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }
    static net::Rgb rgbOf(engine::Color c);

private:
    struct Player {
        engine::SceneObject* avatar = nullptr;
        engine::SceneObject* tag = nullptr;
        engine::ui::Text* label = nullptr;
        engine::ui::RectLayout* tagRect = nullptr;
        AvatarTrack track;
    };
    void draw(Player& p, engine::Vec2 at);
    std::map<std::uint8_t, Player> players_;
};

}  // namespace game::together
