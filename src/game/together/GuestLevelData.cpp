/*
 * Fills a guest's level scene from the level text held by the session. On start the text goes
 * through a reader that reports to a loader, which adds the name, the description and the avatar's
 * place to what its base does with tiles. Without a session in play, scene 0 is loaded instead.
 */
#include "game/together/GuestLevelData.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "game/together/GuestSession.h"
#include "game/together/TogetherRules.h"
#include "game/world/LevelTextReader.h"

namespace game::together {

namespace {

class GuestLoader : public TilePlacer {
public:
    // Dereferences data.tiles, so the tiles must be set before a level is loaded.
    GuestLoader(GuestLevelData& data, engine::Vec2 beside)
        : TilePlacer(data.layers(), *data.tiles), data_(data), beside_(beside) {}
    void onName(std::string_view name) override {
        if (data_.lvlNameInputField) data_.lvlNameInputField->setText(cleanLevelText(name));
    }
    void onDescription(std::string_view d) override {
        if (data_.lvlDescriptionInputField) data_.lvlDescriptionInputField->setText(cleanLevelText(d));
    }
    void onSpawn(engine::Vec3 p) override {
        // With the default offset of (2, 0), a spawn at (5, 3) puts the avatar at (7, 3); z is
        // kept.
        if (data_.playerIcon) data_.playerIcon->setPosition({p.x + beside_.x, p.y + beside_.y, p.z});
    }

private:
    GuestLevelData& data_;
    engine::Vec2 beside_;
};

}  // namespace

void GuestLevelData::start() {
    const GuestSession* session = runtime().runObjects.find<GuestSession>();
    if (!session || !session->playing()) {
        engine::Log::warning("a guest's level opened without a game to join; back to the main menu");
        runtime().scenes.load(0);
        return;
    }
    loadLevelText(session->levelText());
}

void GuestLevelData::loadLevelText(std::string_view text) {
    GuestLoader loader(*this, arriveBeside);
    const LevelTextReport report = readLevelText(text, loader);
    // A fault is only logged: the scene goes on with whatever the reader had given the loader.
    if (report.fault) engine::Log::warning("the host's level: " + report.fault->what);
}

}  // namespace game::together
