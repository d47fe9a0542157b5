// One player's builder tools: the pick, the line, the two rectangles, the selection and the
// paste, each a BuilderTool, with the copy, cut, turn, mirror and place that work on them. The
// tool in hand is the brush code in the player's painter (the palette chooses tools as it
// chooses brushes); while a tool is in hand the painter paints nothing and the tools read the
// pointer instead (ToolInput). On a desktop, Alt held with a press picks whatever is in hand.
//
// Everything a tool writes is one step of the player's undo history. Cells beyond the player's
// reach (ToolPainter::reach) are left out. A paste that would shut an avatar inside a wall
// moves it to the nearest free cell, or is refused and says why.
//
// Keys, while the player draws and no text field took them: Ctrl+C copies, Ctrl+X cuts,
// Ctrl+V takes up the paste; with an area shown R turns it, F mirrors it and Return places it.
// On the shared screen they act for the player whose half the mouse is over (shortcutsApply).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/painting/painters/AreaTools.h"
#include "game/painting/painters/ShapeTools.h"
#include "game/painting/painters/ToolInput.h"
#include "game/painting/painters/ToolPainter.h"
#include "game/painting/painters/ToolPreview.h"
#include "game/world/LevelLayers.h"

namespace engine {
class Body;
}
namespace engine::ui {
class Button;
}

namespace game {

class StrokeHistory;
class TileClipboard;
class ToolNotice;
struct TileInfoAsset;

// Told of each step a tool writes, around the writing: a game played together sends what the
// step changed to its host, and keeps it as a guess until the host answers.
class ToolStepListener {
public:
    virtual void beforeToolStep() = 0;
    virtual void afterToolStep() = 0;

protected:
    ~ToolStepListener() = default;
};

class PlayerTools : public engine::Component {
public:
    // Set by the scene before the first frame.
    ToolPainter* painter = nullptr;
    std::unique_ptr<ToolInput> pointer;
    LevelLayers layers{};
    StrokeHistory* history = nullptr;  // none: nothing is kept to undo
    TileClipboard* clipboardOfSeat = nullptr;
    std::vector<engine::Body*> avatars;
    ToolNotice* notice = nullptr;
    // Names of the preview's layers start with this ("P1", "P2" on the shared screen).
    std::string namePrefix;
    // The palette: chooses the button of a brush or tool code; puts a tile choice into the
    // chosen slot (which hands it to the painter); the palette's tile choice of a code.
    std::function<void(int code)> chooseBrush;
    std::function<void(const TileInfoAsset& choice)> putInChosenSlot;
    std::function<const TileInfoAsset*(int code)> choiceOfCode;
    // Usable only while they can act: copy and cut with a selection, turn, mirror and place
    // with an area shown. Any may be left unset.
    engine::ui::Button* copyButton = nullptr;
    engine::ui::Button* cutButton = nullptr;
    engine::ui::Button* rotateButton = nullptr;
    engine::ui::Button* flipButton = nullptr;
    engine::ui::Button* placeButton = nullptr;
    bool keyboardShortcuts = true;
    std::function<bool()> shortcutsApply;
    // Hears every step the tools write; none: no one does.
    ToolStepListener* stepListener = nullptr;

    PlayerTools();
    ~PlayerTools() override;

    void awake() override;
    void update() override;
    // Leaving draw mode puts the tool down: its preview and selection go, the clipboard stays.
    void onDisable() override;

    void CopyButton();
    void CutButton();
    void PasteButton();
    void RotateButton();
    void FlipButton();
    void PlaceButton();

    // The brush or tool code in hand as the tools last saw it.
    int held() const { return held_; }
    const SelectTool& selectTool() const { return select_; }
    const PasteTool& pasteTool() const { return paste_; }
    const ToolPreview& shownPreview() const { return preview_; }

    // --- what the tools use -------------------------------------------------------------
    ToolPreview& preview() { return preview_; }
    engine::CellRect reach() const;
    ToolPreview::Look chosenLook() const;
    TileClipboard& clipboard() const;
    engine::CellCoord viewCentre() const;
    void say(const std::string& line);
    // The chosen tile at each cell by its group's rule, as one undo step; `area`, when given,
    // is a box holding every cell the rule may write (a filled rectangle's).
    void placeChosenTile(const std::vector<engine::CellCoord>& cells, std::optional<engine::CellRect> area = {});
    // The topmost tile at the cell, as the palette offers it, into the chosen slot.
    void pickAt(engine::CellCoord cell);
    // The clipboard's area with its lower-left cell at `origin`, as one undo step.
    void placeArea(engine::CellCoord origin);
    // Hands back the brush held before the pick or a paste with nothing to paste.
    void backToLastBrush();
    // The player's history undid (true) or redid a step. A paste shown in hand would cover
    // the cells that changed, and its notice still tell of the placing: it is put away (the
    // clipboard keeps it, Paste brings it back) so that the map shows what the history did.
    void historyMoved(bool undone);

private:
    BuilderTool* toolFor(int code);
    void followBrush();
    void usePointer();
    void keys();
    void refreshButtons();
    void copySelection(bool cut);
    // Runs `write` as one step of the history; told as an area's differences when it writes
    // whole boxes (`area`), else cell by cell.
    void asOneStep(const std::function<void()>& write, std::optional<engine::CellRect> area = {});

    PickTool pick_;
    LineTool line_;
    RectangleTool rectangle_{false};
    RectangleTool filledRectangle_{true};
    SelectTool select_;
    PasteTool paste_;
    ToolPreview preview_;
    int held_ = 0;
    int lastBrush_ = 1;
};

}  // namespace game
