// The step of a single player's level that plays it together with other devices. In the
// host's own level: the session that hosts it and the pause menu's "Play together" and "Stop
// hosting" with the line that tells where to join and the code. In a guest's level: the link
// to the host, which takes this player's strokes, taps and undos to the host and the host's
// changes into the level. Both show the other players' avatars with their names.
#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiles/CellLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/painting/painters/CreateTilesScript.h"
#include "game/painting/painters/PlayerTools.h"
#include "game/painting/painters/StrokeHistory.h"
#include "game/play/taps/InteractWithTilemapScript.h"
#include "game/together/GuestLink.h"
#include "game/together/HostSession.h"
#include "game/together/OtherPlayers.h"
#include "scenes/common/UiFactory.h"
#include "scenes/level/LevelLayout.h"
#include "scenes/level/LevelSceneParts.h"

namespace scenes {

namespace {

using engine::SceneObject;

// Over the map, under the HUD's buttons.
constexpr engine::Rect kGuestNotice{60, 1580, 960, 120};

engine::ui::Button* buttonNamed(engine::Scene& scene, const char* name) {
    SceneObject* o = scene.find(name);
    return o ? o->getComponent<engine::ui::Button>() : nullptr;
}

// The pause menu's buttons of hosting, in a builder of their own.
void buildPlayTogetherButtons(LevelSceneParts& parts, game::together::HostSession& host) {
    if (!parts.pauseMenu) return;
    SceneObject& menu = *parts.pauseMenu;
    auto& play = ui::button(menu, "PlayTogetherButton", layout::single::playTogether, "Play together");
    play.onClick.push_back([&host] { host.PlayTogetherButton(); });
    auto& stop = ui::button(menu, "StopHostingButton", layout::single::playTogether, "Stop hosting");
    stop.onClick.push_back([&host] { host.StopHostingButton(); });
    stop.object().setActive(false);
    engine::ui::Text& info = ui::label(menu, "HostingInfoText", layout::single::hostingInfo, "", 36);
    info.object().setActive(false);
    host.playTogetherButton = &play.object();
    host.stopHostingButton = &stop.object();
    host.infoLabel = &info;
    // Two players on this screen is a game of this device alone: hosting ends first.
    if (engine::ui::Button* twoPlayers = buttonNamed(*parts.scene, "ChangeToTwoPlayerMode"))
        twoPlayers->onClick.insert(twoPlayers->onClick.begin(), [&host] { host.stopHosting(); });
}

void buildHosting(LevelSceneParts& parts) {
    auto& host = parts.scene->createObject("PlayTogether").addComponent<game::together::HostSession>();
    host.levelData = parts.levelData;
    host.layers = levelLayers(parts);
    host.grid = parts.grid;
    host.hostAvatar = parts.players[0].avatar;
    host.hostHistory = parts.players[0].strokeHistory;
    host.others = parts.otherPlayers;
    parts.host = &host;
    buildPlayTogetherButtons(parts, host);
}

void buildGuestLink(LevelSceneParts& parts) {
    auto& link = parts.scene->createObject("PlayTogether").addComponent<game::together::GuestLink>();
    link.layers = levelLayers(parts);
    link.levelData = parts.levelData;
    link.painter = parts.painter;
    link.avatar = parts.players[0].avatar;
    link.others = parts.otherPlayers;
    parts.guestLink = &link;
    // This player's strokes and taps go to the host; its undo is the host's undo of them.
    if (parts.painter) {
        parts.painter->strokeListener = &link;
        parts.painter->strokeHistory = nullptr;
    }
    if (parts.interact) parts.interact->tapListener = &link;
    if (game::PlayerTools* tools = parts.players[0].tools) {
        tools->stepListener = &link;
        link.tools = tools;
    }
    if (game::StrokeHistory* history = parts.players[0].strokeHistory) {
        history->keyboardShortcuts = false;
        history->layers.clear();
        history->undoButton = history->redoButton = nullptr;
    }
    if (engine::ui::Button* undo = buttonNamed(*parts.scene, "UndoButton")) {
        undo->onClick = {[&link] { link.UndoButton(); }};
        link.undoButton = undo;
    }
    if (engine::ui::Button* redo = buttonNamed(*parts.scene, "RedoButton")) {
        redo->onClick = {[&link] { link.RedoButton(); }};
        link.redoButton = redo;
    }
    // The level's name and description are the host's: a guest reads them.
    for (engine::ui::InputField* field :
         {parts.players[0].lvlNameInputField, parts.players[0].lvlDescriptionInputField})
        if (field) field->setInteractable(false);
    if (parts.hud) {
        engine::ui::Text& notice =
            ui::label(*parts.hud, "GuestNoticeText", kGuestNotice, "", ui::style::labelSize, ui::style::textOnPanel);
        notice.bold = true;
        notice.object().setActive(false);
        link.notice = &notice;
    }
}

}  // namespace

void buildLevelTogether(LevelSceneParts& parts) {
    // The shared screen is a game of one device.
    if (parts.sharedScreen || !parts.canvas || !parts.collider) return;
    SceneObject& names = ui::group(*parts.canvas, "OtherPlayerNames", ui::fill);
    // Under every panel and button: a name never covers the palette or a menu.
    names.setSiblingIndex(0);
    auto& others = parts.scene->createObject("OtherPlayers").addComponent<game::together::OtherPlayers>();
    others.nameTags = &names;
    others.playCamera = parts.players[0].camera;
    others.drawCamera = parts.drawCamera;
    parts.otherPlayers = &others;
    if (parts.guest)
        buildGuestLink(parts);
    else
        buildHosting(parts);
}

}  // namespace scenes
