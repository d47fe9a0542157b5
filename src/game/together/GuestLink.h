// A guest's level scene talking to the host: what the player paints and taps shows at once
// and goes to the host (stamps, taps, harvests, undos, where the avatar stands, its colour),
// and what the host sends comes back into the scene: every changed cell (correcting this
// player's guesses, see PredictionBook.h), the other players and where they stand, the level's
// name, a warning when the host drops what this player sends too fast. When the host leaves,
// the player is told "The host has left" and goes back to the main menu, where the level as
// they last saw it can be kept in a slot of their own.
#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "game/painting/painters/PointerBrushRouting.h"
#include "game/play/taps/TapTable.h"
#include "game/together/PredictionBook.h"
#include "game/world/LevelLayers.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class CreateTilesScript;
class LevelDataManager;

namespace together {

class GuestSession;
class OtherPlayers;

class GuestLink : public engine::Component, public StrokeListener, public TapListener {
public:
    static constexpr const char* hostLeftText = "The host has left";
    static constexpr const char* slowDownText = "Slow down: the host dropped some of what you did";

    LevelLayers layers{};
    LevelDataManager* levelData = nullptr;
    CreateTilesScript* painter = nullptr;
    engine::SceneObject* avatar = nullptr;
    OtherPlayers* others = nullptr;
    engine::ui::Button* undoButton = nullptr;
    engine::ui::Button* redoButton = nullptr;
    // A line over the level for the host's word (a warning, the host's leaving).
    engine::ui::Text* notice = nullptr;

    void UndoButton();
    void RedoButton();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    // StrokeListener and TapListener: this player's own painting and taps.
    void strokeBegan() override;
    void beforeStamp(engine::CellCoord centre, int group, int brush) override;
    void afterStamp() override;
    void strokeEnded() override;
    void beforeTap(engine::CellCoord cell, bool harvest) override;
    void afterTap() override;

    // The level as this player sees it now, as level text.
    std::string levelAsSeen() const;

private:
    GuestSession* session() const;
    void apply(const net::HostMessage& m);
    void say(const std::string& text, double seconds);
    void keys();
    void keepWhatWasSeen();

    std::unique_ptr<PredictionBook> book_;
    std::unique_ptr<PredictionBook::Guess> guess_;
    std::optional<net::GuestMessage> pending_;
    std::uint32_t stroke_ = 0;
    net::Rgb sentColour_;
    bool colourSent_ = false;
    engine::Vec2 sentPosition_{1e9f, 1e9f};
    int undoSteps_ = 0, redoSteps_ = 0;
    double noticeUntil_ = 0;
    bool leaving_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace together
}  // namespace game
