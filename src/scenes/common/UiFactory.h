// Builders for the game's UI, so every screen looks and behaves alike: large touch targets,
// readable text, rounded panels. Rectangles are in canvas units of the 1080 x 1920 reference
// screen, relative to the parent's lower-left corner as the parent is laid out on that
// screen; on other screens each object keeps its size and its relative place in its parent.
//
//   SceneObject& root = ui::makeCanvasRoot(scene);
//   auto& menu = ui::panel(root, "PauseMenu", ui::fill);
//   auto& resume = ui::button(menu, "ResumeButton", {140, 1200, 800, 200}, "Resume");
//   resume.onClick.push_back([&modes] { modes.PauseMenuToggle(); });
//
// Object names matter: replays and tests click UI objects by name, and a control carries the
// name of the handler it runs.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/tiles/TileAsset.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {
class Button;
class Dropdown;
class Image;
class InputField;
class RectLayout;
class Text;
}  // namespace engine::ui

namespace game {
class MyInputModule;
}

namespace scenes::ui {

// Pass as a rectangle to fill the whole parent (and stretch with it).
inline constexpr engine::Rect fill{-1, -1, -1, -1};

namespace style {
inline constexpr engine::Color panel{0.13f, 0.16f, 0.2f, 0.92f};
// Full-screen menus hide the game behind them completely.
inline constexpr engine::Color sheet{0.13f, 0.16f, 0.2f, 1};
inline constexpr engine::Color panelLight{0.95f, 0.95f, 0.93f, 1};
inline constexpr engine::Color button{0.98f, 0.98f, 0.96f, 1};
inline constexpr engine::Color text{0.12f, 0.13f, 0.15f, 1};
inline constexpr engine::Color textOnPanel{0.97f, 0.97f, 0.95f, 1};
inline constexpr engine::Color fieldBack{1, 1, 1, 1};
inline constexpr engine::Color placeholder{0.45f, 0.47f, 0.5f, 1};
inline constexpr float titleSize = 96;
inline constexpr float labelSize = 56;
inline constexpr float buttonTextSize = 60;
inline constexpr float fieldTextSize = 56;
}  // namespace style

// The smallest window every label stays legible in: the UI keeps the reference layout, scaled
// to fit, and the landscape window the game opens (960 x 540) is the smallest scale it is
// laid out and checked for (its smallest texts then stand about ten pixels tall). A window
// narrower than 304 or lower than 540 pixels would scale them below that.
inline constexpr int minimumWindowWidth = 304;
inline constexpr int minimumWindowHeight = 540;

// The root of a scene's UI: a canvas object named "Canvas", and an object "EventSystem"
// carrying the game's input module. Every scene starts its UI with this.
engine::SceneObject& makeCanvasRoot(engine::Scene& scene);
game::MyInputModule* inputModuleOf(engine::Scene& scene);

// Places an object in its parent (see the note at the top); adds the rectangle if missing.
engine::ui::RectLayout& place(engine::SceneObject& object, engine::Rect rect);

// Keeps an object already placed in its parent at its distance from one point of the parent
// (`anchor`, fractions of the parent: {0, 1} is the top-left corner) rather than at its
// relative place, so on a screen of another shape it stays by that corner. Its place on the
// reference screen does not change.
void pinTo(engine::SceneObject& object, engine::Vec2 anchor);

// An empty object to group others; catches no touches.
engine::SceneObject& group(engine::SceneObject& parent, const std::string& name, engine::Rect rect);
// A rounded, tinted panel that catches touches (nothing under it is pressed through it).
engine::SceneObject& panel(engine::SceneObject& parent, const std::string& name, engine::Rect rect,
                           engine::Color color = style::panel);
// A page that covers the whole screen: its content is laid out in a column of the reference
// size in the middle of the screen (a landscape window keeps the phone's layout, centred), and
// its colour reaches every edge of the screen whatever its shape.
engine::SceneObject& screenPage(engine::SceneObject& parent, const std::string& name, engine::Color color);
engine::ui::Text& label(engine::SceneObject& parent, const std::string& name, engine::Rect rect,
                        const std::string& text, float size = style::labelSize,
                        engine::Color color = style::textOnPanel);
engine::ui::Image& image(engine::SceneObject& parent, const std::string& name, engine::Rect rect,
                         engine::SpriteId sprite, engine::Color color = {1, 1, 1, 1});
// A rounded button with a centred label (child "Label") and, if given, a picture (child
// "Icon") left of the text, or filling the button when there is no text.
engine::ui::Button& button(engine::SceneObject& parent, const std::string& name, engine::Rect rect,
                           const std::string& text, engine::SpriteId picture = engine::noSprite);
// The label of a button made by button().
engine::ui::Text* buttonLabel(engine::ui::Button& button);
engine::ui::InputField& inputField(engine::SceneObject& parent, const std::string& name, engine::Rect rect,
                                   const std::string& placeholder, int characterLimit = 0);
engine::ui::Dropdown& dropdown(engine::SceneObject& parent, const std::string& name, engine::Rect rect,
                               std::vector<std::string> options);

// The characters a level name or description may hold: the level file separates its fields
// with "|", so that one character is refused.
bool levelTextCharacter(char32_t c);

}  // namespace scenes::ui
