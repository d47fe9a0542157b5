// A guest's level scene talking to the host: what the player paints and taps shows at once
// and goes to the host (stamps, taps, harvests, undos, where the avatar stands, its colour),
// and what the host sends comes back into the scene: every changed cell (correcting this
// player's guesses, see PredictionBook.h), the other players and where they stand, the level's
// name, a warning when the host drops what this player sends too fast. When the host leaves,
// the player is told "The host has left" and goes back to the main menu, where the level as
// they last saw it can be kept in a slot of their own.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "game/painting/painters/PlayerTools.h"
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

class GuestLink : public engine::Component, public StrokeListener, public TapListener, public ToolStepListener {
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
    // This player's tools, told of each undo and redo sent (a paste in hand is put away then);
    // none: no one is.
    PlayerTools* tools = nullptr;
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
    // ToolStepListener: a builder's tool's step (a line, a rectangle, a paste) goes to the host
    // as the cells it wrote, one stroke.
    void beforeToolStep() override;
    void afterToolStep() override;

    // The level as this player sees it now, as level text.
    std::string levelAsSeen() const;

private:
    GuestSession* session() const;
    void apply(const net::HostMessage& m);
    void say(const std::string& text, double seconds);
    void keys();
    // Steps this player could take back or bring back now, the ones still on their way counted.
    int undoable() const;
    int redoable() const;
    void keepWhatWasSeen();

    std::unique_ptr<PredictionBook> book_;
    std::unique_ptr<PredictionBook::Guess> guess_;
    std::optional<net::GuestMessage> pending_;
    std::vector<net::CellValue> toolWrites_;
    std::uint32_t stroke_ = 0;
    net::Rgb sentColour_;
    bool colourSent_ = false;
    engine::Vec2 sentPosition_{1e9f, 1e9f};
    int undoSteps_ = 0, redoSteps_ = 0;
    // Strokes ended and undos sent that the host has not answered yet (their messages): the
    // ordered channel brings them to the host before any undo sent after them, so they count.
    std::deque<std::uint32_t> strokesInFlight_, undosInFlight_;
    double noticeUntil_ = 0;
    bool leaving_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace together
}  // namespace game
