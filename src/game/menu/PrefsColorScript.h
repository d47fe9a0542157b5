// The avatar colours: seven choices per group (the single player, player 1, player 2) and the
// colour the group's avatar starts with, kept in stored preferences so a colour outlives the
// scene and the run. The single player is player 1: both groups write and paint player 1's
// colour. Going back to the start colour stores it like any other, as three numbers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class SpriteView;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace game {

class AvatarColorButton;

class PrefsColorScript : public engine::Component {
public:
    engine::SpriteView* p1AvatarSprite = nullptr;
    engine::SpriteView* p2AvatarSprite = nullptr;
    engine::SceneObject* singleModePauseMenuColorObject = nullptr;
    engine::ui::Image* singleModeColorImage = nullptr;
    engine::SceneObject* p1PauseMenuColorObject = nullptr;
    engine::ui::Image* p1ColorImage = nullptr;
    engine::SceneObject* p2PauseMenuColorObject = nullptr;
    engine::ui::Image* p2ColorImage = nullptr;
    // Button k of a group stands for colorOptions[k]; the button after them for the group's
    // start colour.
    std::vector<AvatarColorButton*> singleModeButtonArray;
    AvatarColorButton* singleModeFocus = nullptr;
    std::vector<AvatarColorButton*> p1ButtonArray;
    AvatarColorButton* p1Focus = nullptr;
    std::vector<AvatarColorButton*> p2ButtonArray;
    AvatarColorButton* p2Focus = nullptr;
    // "rrr.ggg.bbb", decimal 0 to 255.
    std::vector<std::string> colorOptions;
    // How each player's avatar looks before a colour is chosen: player 1 (and the single
    // player) white, player 2 a pale blue, so the two are told apart.
    static constexpr const char* player1StartColor = "255.255.255";
    static constexpr const char* player2StartColor = "184.214.255";
    std::string p1StartColor = player1StartColor;
    std::string p2StartColor = player2StartColor;

    PrefsColorScript();

    void start() override;

    void SingleModeSetSaveFileFocus(AvatarColorButton* newFocus);
    void P1SetSaveFileFocus(AvatarColorButton* newFocus);
    void P2SetSaveFileFocus(AvatarColorButton* newFocus);
    void SingleModeNewPrefsColor();
    void NewP1PrefsColor();
    void NewP2PrefsColor();

    // Each component's lowest 8 bits over 255, alpha 1.
    static engine::Color ColorFromStored(int r, int g, int b);
    // The red, green and blue of a colour text; none unless its first three "."-separated
    // parts are decimal integers.
    static std::optional<std::array<int, 3>> ParseColorText(std::string_view text);
    // "RGBA(0.706, 0.125, 0.165, 1.000)".
    static std::string FormatColor(engine::Color c);
    // The colour of a colour text (see ParseColorText); none when it holds no colour.
    static std::optional<engine::Color> ColorOfText(std::string_view text);

    // The colour text button k of a group stands for; `prefix` ("p1" or "p2") is whose start
    // colour comes after the table. None past the last button.
    const std::string* colorTextAt(std::string_view prefix, std::size_t k) const;

private:
    struct Group {
        const char* name;
        std::vector<AvatarColorButton*>& buttons;
        AvatarColorButton*& focus;
        const char* prefix;  // "p1" or "p2": the keys it writes and whose start colour it offers
        engine::ui::Image* swatch;
        engine::SpriteView* avatar;
    };
    Group singleGroup();
    Group p1Group();
    Group p2Group();
    void choose(Group g, AvatarColorButton* newFocus);
    void apply(Group g);
    void applyStored(const char* prefix, engine::ui::Image* swatch, engine::SpriteView* avatar);
};

}  // namespace game
