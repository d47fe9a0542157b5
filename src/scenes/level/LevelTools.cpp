/*
 * Gives each player a PlayerTools component joined to a painter, a pointer input and an undo
 * history, then lays out the palette row whose buttons drive it. buildLevelTools has to run first,
 * as addToolsRow fills in the buttons, notice and palette callbacks of a toolbox that already
 * exists. On the shared screen both toolboxes sit on the one painter's object, told apart by their
 * SharedPlayer value and name prefix. The callbacks hold toolboxes and painters by reference or
 * pointer, so they must not outlive them.
 */
#include "scenes/level/LevelTools.h"

#include <memory>

#include "art/TileArt.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/PainterToolTargets.h"
#include "game/painting/painters/PlayerTools.h"
#include "game/painting/painters/PointerToolInput.h"
#include "game/painting/painters/SharedModeCreateTilesScript.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/painting/painters/TileClipboard.h"
#include "game/painting/painters/ToolCodes.h"
#include "game/painting/painters/ToolNotice.h"
#include "game/painting/painters/TouchToolInput.h"
#include "game/ui_input/SharedScreenInput.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

// The painter adapters live as long as the toolbox that uses them.
class OwnedTarget : public engine::Component {
public:
    std::unique_ptr<game::ToolPainter> target;
};

// Does what both kinds of scene have in common; the caller still has to set the pointer input, the
// history and the clipboard.
game::PlayerTools& makeTools(engine::SceneObject& on, std::unique_ptr<game::ToolPainter> target,
                             const LevelSceneParts& parts, const std::string& prefix) {
    // The toolbox gets a bare pointer to the target, so this component on the same object keeps it
    // alive. On the shared screen the painter's object ends up with two of them, one for each
    // player.
    auto& owner = on.addComponent<OwnedTarget>();
    owner.target = std::move(target);
    auto& tools = on.addComponent<game::PlayerTools>();
    tools.painter = owner.target.get();
    tools.layers = levelLayers(parts);
    tools.namePrefix = prefix;
    // Every player's body goes in, not just the toolbox owner's: player 1's toolbox knows player
    // 2's avatar too.
    for (const LevelPlayerParts& p : parts.players)
        if (p.avatarBody) tools.avatars.push_back(p.avatarBody);
    return tools;
}

}  // namespace

// Where a painter or camera is missing no toolbox is made and the player's `tools` stays null, so
// later steps must check it.
void buildLevelTools(LevelSceneParts& parts) {
    if (parts.sharedScreen) {
        game::SharedModeCreateTilesScript* painter = parts.sharedPainter;
        if (!painter) return;
        for (int i = 0; i < 2; ++i) {
            LevelPlayerParts& player = parts.players[i];
            if (!player.camera) continue;
            const game::SharedPlayer who = i == 0 ? game::SharedPlayer::one : game::SharedPlayer::two;
            auto& tools = makeTools(painter->object(), std::make_unique<game::SharedToolTarget>(*painter, who), parts,
                                    i == 0 ? "P1" : "P2");
            // The lambda reads the painter's flag when it is called, not now, so the answer
            // follows draw mode as it goes on and off.
            tools.pointer = std::make_unique<game::TouchToolInput>(*parts.scene, *player.camera, who, [painter, who] {
                return who == game::SharedPlayer::one ? painter->p1DrawEnabled : painter->p2DrawEnabled;
            });
            tools.history = player.strokeHistory;
            // The link runs both ways: the toolbox holds the history, and the history tells the
            // toolbox of each undo or redo.
            if (tools.history) tools.history->onUndoOrRedo = [&tools](bool undone) { tools.historyMoved(undone); };
            // Clipboards are fetched by seat and kept by address: player 1 is seat 0 and player 2
            // seat 1. The single player asks for seat 0 as well.
            tools.clipboardOfSeat = &game::builderClipboard(i);
            // The keys act for the player in draw mode whose half the mouse is over.
            tools.shortcutsApply = [&tools, painter, who] {
                const engine::Input& in = tools.input();
                const bool drawing = who == game::SharedPlayer::one ? painter->p1DrawEnabled : painter->p2DrawEnabled;
                // With both players drawing and the pointer in player 2's half, only player 2's
                // toolbox answers true, so one key press does not act for both.
                return drawing && game::SharedScreenInput::playerAt(in.pointerPosition(), in.screenHeight()) == who;
            };
            player.tools = &tools;
        }
        return;
    }
    game::CreateTilesScript* painter = parts.painter;
    if (!painter || !parts.drawCameraObject || !parts.drawCamera) return;
    auto& tools = makeTools(*parts.drawCameraObject, std::make_unique<game::SoloToolTarget>(*painter), parts, "");
    tools.pointer = std::make_unique<game::PointerToolInput>(*parts.scene, *parts.drawCamera);
    tools.history = parts.players[0].strokeHistory;
    if (tools.history) tools.history->onUndoOrRedo = [&tools](bool undone) { tools.historyMoved(undone); };
    tools.clipboardOfSeat = &game::builderClipboard(0);
    parts.players[0].tools = &tools;
}

void addToolsRow(engine::SceneObject& strip, const std::string& prefix, const layout::PaletteLayout& at,
                 game::PlayerTools& tools, const ToolsRowPalette& palette) {
    using art::ToolIcon;
    int slot = 0;
    // Each call takes the next place, so the order of the calls below is the order on the strip.
    // With firstTool.x 20 and toolStep 90, the third button would start at 20 + 2 * 90 = 200.
    auto nextRect = [&] {
        const engine::Rect r{at.firstTool.x + slot * at.toolStep, at.firstTool.y, at.firstTool.w, at.firstTool.h};
        ++slot;
        return r;
    };
    auto brush = [&](const char* name, ToolIcon icon, int code) {
        palette.addToolBrush(prefix + name, nextRect(), art::toolIcon(icon), code);
    };
    // Returns the button because the toolbox keeps a pointer to each action button, while `brush`
    // drops the one the palette makes.
    auto action = [&](const char* name, ToolIcon icon, void (game::PlayerTools::*handler)()) {
        engine::ui::Button& b = ui::button(strip, prefix + name, nextRect(), "", art::toolIcon(icon));
        b.onClick.push_back([&tools, handler] { (tools.*handler)(); });
        return &b;
    };
    brush("BrushSizeLine", ToolIcon::line, game::brush::line);
    brush("BrushSizeRect", ToolIcon::rectangle, game::brush::rectangle);
    brush("BrushSizeRectFilled", ToolIcon::filledRectangle, game::brush::filledRectangle);
    brush("PickTileButton", ToolIcon::pick, game::brush::pick);
    brush("SelectButton", ToolIcon::select, game::brush::select);
    tools.copyButton = action("CopyButton", ToolIcon::copy, &game::PlayerTools::CopyButton);
    tools.cutButton = action("CutButton", ToolIcon::cut, &game::PlayerTools::CutButton);
    brush("PasteButton", ToolIcon::paste, game::brush::paste);
    tools.rotateButton = action("RotateButton", ToolIcon::rotate, &game::PlayerTools::RotateButton);
    tools.flipButton = action("FlipButton", ToolIcon::flip, &game::PlayerTools::FlipButton);
    tools.placeButton = action("PlaceButton", ToolIcon::place, &game::PlayerTools::PlaceButton);
    // They start out unusable; the toolbox now has their pointers and can enable them later.
    for (engine::ui::Button* b :
         {tools.copyButton, tools.cutButton, tools.rotateButton, tools.flipButton, tools.placeButton})
        b->setInteractable(false);
    // The functions are copied, so `palette` itself may go after this call, but whatever they
    // capture must live as long as the toolbox.
    tools.chooseBrush = palette.chooseBrush;
    tools.putInChosenSlot = palette.putInChosenSlot;
    tools.choiceOfCode = palette.choiceOfCode;

    // The notice line over the map, above the strip; it lets touches through to the map.
    engine::SceneObject& panel = ui::panel(strip, prefix + "ToolNotice", at.toolNotice, {0.98f, 0.96f, 0.86f, 0.95f});
    panel.getComponent<engine::ui::RectLayout>()->overlay = true;
    panel.getComponent<engine::ui::Image>()->receivesPointer = false;
    engine::ui::Text& line =
        ui::label(panel, prefix + "ToolNoticeText", {20, 4, at.toolNotice.w - 40, at.toolNotice.h - 8}, "",
                  at.chosenNameSize, ui::style::text);
    panel.setActive(false);
    // Sits on the strip rather than on the panel it controls, so hiding the panel does not
    // deactivate the object that has to show it again.
    auto& notice = strip.addComponent<game::ToolNotice>();
    notice.panel = &panel;
    notice.label = &line;
    tools.notice = &notice;
}

}  // namespace scenes
