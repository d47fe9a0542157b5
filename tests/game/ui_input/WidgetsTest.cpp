// Text fields and dropdowns as the player uses them: tapped, typed into, chosen from, through
// the game's input module and the scene UI builders.
#include <gtest/gtest.h>

#include "engine/Replay.h"
#include "engine/draw/Painter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiTestKit.h"
#include "scenes/common/UiFactory.h"

using engine::Key;
using engine::RawEvent;
using engine::Vec2;
using testing_support::TestHost;
namespace eui = engine::ui;
namespace ui = scenes::ui;

namespace {

// Draws nothing; text is as wide as half its size per byte.
class MeasuringPainter : public engine::Painter {
public:
    void fillRect(engine::Rect, engine::Color) override {}
    void outlineRect(engine::Rect, engine::Color, float) override {}
    void sprite(engine::SpriteId, engine::Rect, engine::Color) override {}
    void text(std::string_view, engine::Rect, const engine::TextStyle&) override {}
    // The width counts bytes, not characters: "Pond" at size 40 measures 80, while one three-byte
    // character such as 水 measures 60. The tests that compute with widths therefore use ASCII
    // text, where bytes and letters agree.
    Vec2 measureText(std::string_view s, float size) override { return {size * 0.5f * s.size(), size}; }
    void pushClip(engine::Rect) override {}
    void popClip() override {}
};

// What a test needs from the built scene: pointers to its widgets, and a record of the callbacks
// they fired. The scene owns the widgets, so the pointers are good only while that scene is loaded
// and the object has not been destroyed; the records live here and can be read even after that.
struct Form {
    eui::InputField* name = nullptr;
    eui::InputField* desc = nullptr;
    eui::Button* left = nullptr;
    eui::Dropdown* mode = nullptr;
    eui::Button* under = nullptr;  // lies under the open list
    // Only NameField reports here, one entry per ended edit; ending an edit of DescField leaves no
    // trace.
    std::vector<std::string> ended;
    std::vector<int> chosen;
    int underClicks = 0;
};

// LeftButton shares a row with NameField, so the Left arrow has somewhere to go when the field is
// not being edited. The two fields differ on purpose: NameField has a character filter and a limit
// of 20, DescField is given neither, so it can take text longer than its box.
void buildForm(engine::Scene& s, Form& f) {
    engine::SceneObject& root = ui::makeCanvasRoot(s);
    f.left = &ui::button(root, "LeftButton", {20, 1500, 200, 160}, "<");
    f.name = &ui::inputField(root, "NameField", {260, 1500, 760, 160}, "Level name", 20);
    f.name->characterFilter = ui::levelTextCharacter;
    f.name->onEndEdit.push_back([&f](const std::string& t) { f.ended.push_back(t); });
    f.desc = &ui::inputField(root, "DescField", {260, 1300, 760, 160}, "Description");
    f.mode = &ui::dropdown(root, "Mode", {260, 1000, 760, 160}, {"One player", "Two players", "Watch"});
    f.mode->onValueChanged.push_back([&f](int v) { f.chosen.push_back(v); });
    f.under = &ui::button(root, "Under", {260, 700, 760, 160}, "Under");
    f.under->onClick.push_back([&f] { ++f.underClicks; });
}

// Each test gets a fresh host and form. The widget pointers in form are null until the scene
// builder has run, so nothing may use them before SetUp is done.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.registerScene(uitest::testScene, [this](engine::Scene& s) { buildForm(s, form); });
        host.load(uitest::testScene);
        host.frame();
    }
    // Press and lift go in separate frames, so the input module sees a touch that begins and then
    // ends. The closing frame lets a test check the result straight away.
    void tap(Vec2 p) {
        host.touch(1, RawEvent::Kind::TouchDown, p);
        host.frame();
        host.touch(1, RawEvent::Kind::TouchUp, p);
        host.frame();
    }
    // The centre is looked up at the moment of the tap, so the named object has to be in the
    // current scene.
    void tap(const std::string& name) { tap(uitest::centreOf(host, name)); }
    void press(Key k) {
        host.key(k);
        host.frame();
    }
    // Asked of the current scene at every call, so it never refers to the event system of a scene
    // that has been replaced.
    eui::EventSystem& events() { return host.scene().service<eui::EventSystem>(); }

    TestHost host{uitest::testScreen()};
    Form form;
};

TEST_F(WidgetsTest, TappingAFieldOpensTheKeyboardWithItsTextAndLeavingItClosesIt) {
    form.name->setText("Farm");
    tap("NameField");
    EXPECT_TRUE(form.name->isSelected());
    EXPECT_TRUE(form.name->isEditing());
    ASSERT_TRUE(host.rt().keyboard.isOpen());
    EXPECT_EQ(host.rt().keyboard.request().text, "Farm");
    EXPECT_FALSE(host.rt().keyboard.request().multiline);
    host.type(" 2");
    host.frame();
    EXPECT_EQ(form.name->text(), "Farm 2");
    // Another field takes the selection: the first one ends its edit, the keyboard reopens
    // for the second.
    tap("DescField");
    EXPECT_EQ(form.ended, (std::vector<std::string>{"Farm 2"}));
    EXPECT_TRUE(form.desc->isEditing());
    // The request carries the text of the field that opened it, and DescField is still empty.
    EXPECT_EQ(host.rt().keyboard.request().text, "");
    EXPECT_EQ(host.rt().keyboard.openCount(), 2);
    events().setSelected(nullptr);
    EXPECT_FALSE(host.rt().keyboard.isOpen());
}

TEST_F(WidgetsTest, TheKeyboardClosesAndListsGoWhenTheScreenGoesAway) {
    // This scene builds nothing, so a keyboard still open after the switch could only be left over
    // from the old scene. From then on the pointers in form are stale, and only the host is
    // checked.
    host.registerScene(uitest::testScene + 1, [](engine::Scene&) {});
    tap("NameField");
    ASSERT_TRUE(host.rt().keyboard.isOpen());
    tap("Mode");  // an open list goes with its scene too
    ASSERT_TRUE(form.mode->isExpanded());
    host.rt().scenes.load(uitest::testScene + 1);
    host.frame();
    EXPECT_FALSE(host.rt().keyboard.isOpen());
}

TEST_F(WidgetsTest, TypedTextObeysTheFilterTheLimitAndUtf8) {
    struct Case {
        const char* what;
        std::string before;
        std::string typed;
        std::string after;
    };
    // The limit counts characters. In the paste case 6 letters are there, so 14 of the 26 go in,
    // up to "n". In the case after it the text is 19 characters but already 20 bytes: one 水 still
    // fits and the second does not. The split literals keep a hex escape from swallowing the
    // letters after it, as \xFE would take "cd".
    const Case cases[] = {
        {"a refused character leaves the rest alone", "Farm", " 2|x", "Farm 2x"},
        {"text that is not UTF-8 is dropped whole", "Farm",
         "ab\xFF\xFE"
         "cd",
         "Farm"},
        {"a paste is cut at the limit", "Garden", "abcdefghijklmnopqrstuvwxyz", "Gardenabcdefghijklmn"},
        {"the cut falls between characters",
         "\xC3\xA9"
         "tang 1234567890123",
         "\xE6\xB0\xB4\xE6\xB0\xB4",
         "\xC3\xA9"
         "tang 1234567890123\xE6\xB0\xB4"},
        {"line breaks and tabs never go in", "", "a\nb\tc\r", "abc"},
        {"a full field takes nothing", "12345678901234567890", "x", "12345678901234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.name->setText(c.before);
        tap("NameField");
        host.type(c.typed);
        host.frame();
        EXPECT_EQ(form.name->text(), c.after);
        // length() counts characters too: the 水 case ends at 20 characters in 23 bytes and still
        // passes.
        EXPECT_LE(form.name->length(), 20);
        // Clearing the selection ends the edit, so the next case's tap starts a new one on the
        // text it has just set.
        events().setSelected(nullptr);
        host.frame();
    }
    EXPECT_TRUE(host.log().contains("Text field NameField: typed text is not valid UTF-8 and was dropped"));
}

TEST_F(WidgetsTest, KeysEditTheTextInsteadOfNavigating) {
    form.name->setText("ab\xE6\xB0\xB4");  // ab水
    tap("NameField");
    // Positions count characters: the caret is at 3, though the text takes five bytes. Two steps
    // left bring it to 1, so Backspace removes the "a".
    EXPECT_EQ(form.name->caretPosition(), 3);
    press(Key::Left);  // caret between b and 水
    press(Key::Left);  // between a and b
    press(Key::Backspace);
    EXPECT_EQ(form.name->text(), "b\xE6\xB0\xB4");
    press(Key::End);
    press(Key::Backspace);  // the whole three-byte character goes
    EXPECT_EQ(form.name->text(), "b");
    EXPECT_TRUE(form.name->isSelected()) << "Left did not move the selection to LeftButton";

    // Return ends the edit and closes the keyboard; the field stays selected, and Return
    // again starts a new edit.
    press(Key::Return);
    EXPECT_FALSE(form.name->isEditing());
    EXPECT_FALSE(host.rt().keyboard.isOpen());
    EXPECT_TRUE(form.name->isSelected());
    EXPECT_EQ(form.ended, (std::vector<std::string>{"b"}));
    press(Key::Return);
    EXPECT_TRUE(form.name->isEditing());
    // Not editing, the arrows navigate again.
    press(Key::Escape);
    // LeftButton is the neighbour on the left. The same key moved only the caret while the field
    // was being edited.
    press(Key::Left);
    EXPECT_TRUE(form.left->isSelected());
}

TEST_F(WidgetsTest, ALongTextScrollsToKeepTheCaretInView) {
    MeasuringPainter painter;
    form.desc->setText("short");
    tap("DescField");
    engine::ui::drawCanvases(host.scene(), painter);
    EXPECT_EQ(form.desc->textComponent->scrollX, 0);
    host.type(" and then a good deal more than the field can show at once");
    host.frame();
    engine::ui::drawCanvases(host.scene(), painter);
    // The end is in view: the text moved left by all it is longer than the field.
    const auto* rt = form.desc->textComponent->object().getComponent<engine::ui::RectLayout>();
    const float boxWidth = rt->rect().w;
    // Sizes here are in canvas units, like rect().w and scrollX, so no screen scale comes in.
    // "short" and the typed text make 63 bytes, which is 31.5 times the text size; what exceeds
    // the box width is the expected scroll.
    const float whole = 0.5f * form.desc->textComponent->size * static_cast<float>(form.desc->text().size());
    EXPECT_NEAR(form.desc->textComponent->scrollX, whole - boxWidth, 1);
    press(Key::Home);
    engine::ui::drawCanvases(host.scene(), painter);
    EXPECT_EQ(form.desc->textComponent->scrollX, 0) << "Home shows the start, where the caret is";
    events().setSelected(nullptr);
    engine::ui::drawCanvases(host.scene(), painter);
    EXPECT_EQ(form.desc->textComponent->scrollX, 0) << "read from its start when not typed in";
}

TEST_F(WidgetsTest, CtrlASelectsAllAndAClickPlacesTheCaret) {
    MeasuringPainter painter;
    // Sends key down and key up apart, which press() does not offer, so that one key can be held
    // while another is pressed.
    auto keyEvent = [&](RawEvent::Kind kind, Key k) {
        RawEvent e{kind};
        e.key = k;
        host.push(e);
    };
    // Control goes down before A and comes up after it. Without the releases, the keys pressed
    // later would arrive with Control still held.
    auto ctrlA = [&] {
        keyEvent(RawEvent::Kind::KeyDown, Key::Control);
        keyEvent(RawEvent::Kind::KeyDown, Key::A);
        host.frame();
        keyEvent(RawEvent::Kind::KeyUp, Key::A);
        keyEvent(RawEvent::Kind::KeyUp, Key::Control);
        host.frame();
    };
    form.name->setText("Meadow");
    tap("NameField");
    ctrlA();
    EXPECT_TRUE(form.name->hasSelection());
    EXPECT_EQ(form.name->selectionStart(), 0);
    // The end is the position after the last selected letter, so the six letters of "Meadow" give
    // 0 to 6.
    EXPECT_EQ(form.name->selectionEnd(), 6);
    host.type("Pond");
    host.frame();
    EXPECT_EQ(form.name->text(), "Pond") << "typing replaces the selection";
    ctrlA();
    press(Key::Delete);
    EXPECT_EQ(form.name->text(), "");

    // A click between the letters puts the caret there: Home, End and Delete from it.
    host.type("Meadow");
    host.frame();
    engine::ui::drawCanvases(host.scene(), painter);
    const auto* rt = form.name->textComponent->object().getComponent<engine::ui::RectLayout>();
    // Taps are in screen pixels, so the painter's letter width of half the text size is multiplied
    // by the canvas scale.
    const float charPx = 0.5f * form.name->textComponent->size * rt->canvas()->scaleFactor();
    const engine::Rect box = *rt->screenRect();
    // One pixel past the second letter, the nearest gap is the one between "e" and "a", position
    // 2. Delete then takes the "a", which gives "Medow".
    tap(Vec2{box.x + 2 * charPx + 1, box.y + box.h / 2});
    EXPECT_EQ(form.name->caretPosition(), 2);
    press(Key::Delete);
    EXPECT_EQ(form.name->text(), "Medow");
    press(Key::Home);
    press(Key::Delete);
    EXPECT_EQ(form.name->text(), "edow");
    press(Key::End);
    press(Key::Backspace);
    EXPECT_EQ(form.name->text(), "edo");
}

// The limit of 20 and the dropping of a whole text apply to typing. setText keeps all 40 letters,
// and of "Fa\xC0rm" it removes just the byte that can never occur in UTF-8.
TEST_F(WidgetsTest, StoredTextKeepsItsLengthButLosesInvalidBytes) {
    const std::string longName(40, 'x');
    form.name->setText(longName);
    EXPECT_EQ(form.name->text(), longName) << "a level loaded from its file is shown whole";
    form.name->setText("Fa\xC0rm");
    EXPECT_EQ(form.name->text(), "Farm");
}

TEST_F(WidgetsTest, ChoosingAnOptionSetsTheValueOnceAndClosesTheList) {
    // Gives the selection a known owner, so the end of the test can tell that opening the list and
    // picking from it did not move it.
    form.left->select();
    EXPECT_EQ(form.mode->value(), 0);
    // An option has a screen rectangle only while the list is open and the index exists: none
    // here, then 0 to 2 but not 3 once it is expanded.
    EXPECT_FALSE(form.mode->optionScreenRect(0));
    tap("Mode");
    ASSERT_TRUE(form.mode->isExpanded());
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(form.mode->optionScreenRect(k)) << k;
    EXPECT_FALSE(form.mode->optionScreenRect(3));
    tap(form.mode->optionScreenRect(2)->center());
    EXPECT_EQ(form.mode->value(), 2);
    EXPECT_EQ(form.chosen, (std::vector<int>{2}));
    EXPECT_EQ(form.mode->captionText->text, "Watch");
    host.frame();
    EXPECT_FALSE(form.mode->isExpanded());
    EXPECT_FALSE(host.screenRectOf("Item 2"));
    EXPECT_TRUE(form.left->isSelected()) << "picking an option leaves the selection alone";
    // Choosing the same option again changes nothing and tells no one.
    tap("Mode");
    tap(form.mode->optionScreenRect(2)->center());
    // Still the single entry from the first choice, since the value was already 2.
    EXPECT_EQ(form.chosen.size(), 1u);
}

TEST_F(WidgetsTest, TappingBesideTheOpenListOnlyClosesIt) {
    tap("Mode");
    ASSERT_TRUE(form.mode->isExpanded());
    // The bottom-left corner of the screen is outside the list.
    tap(Vec2{5, 5});
    host.frame();
    EXPECT_FALSE(form.mode->isExpanded());
    EXPECT_EQ(form.mode->value(), 0);
    EXPECT_TRUE(form.chosen.empty());
    // While the list was open, the button under it could not be pressed through it.
    tap("Mode");
    tap(uitest::centreOf(host, "Under"));
    EXPECT_EQ(form.underClicks, 0);
    // Gives the list a further frame to go away, so the next tap at the same point reaches the
    // button and counts as its first click.
    host.frame();
    tap("Under");
    EXPECT_EQ(form.underClicks, 1);
}

TEST_F(WidgetsTest, ReplayChooseOpensTheDropdownAndClicksTheOption) {
    std::string error;
    auto replay = engine::Replay::parse("1 choose Mode 1\n", "choose.txt", error);
    ASSERT_TRUE(replay) << error;
    // The callback refers to the local replay and error, so frames may run only while this test's
    // body does. Opening the list and clicking the option takes more than one frame, hence the run
    // of 8.
    host.engine().setBeforeFrame(
        [&](int f) { EXPECT_TRUE(replay->run(f, host.engine(), host.backend(), error)) << error; });
    host.frame(8);
    EXPECT_EQ(form.mode->value(), 1);
    EXPECT_EQ(form.chosen, (std::vector<int>{1}));
    EXPECT_FALSE(form.mode->isExpanded());
}

TEST_F(WidgetsTest, AControlDestroyedUnderAFingerIsForgotten) {
    // The point is taken while the button still exists, because the lift has to land there after
    // it is gone.
    const Vec2 p = uitest::centreOf(host, "Under");
    host.touch(1, RawEvent::Kind::TouchDown, p);
    host.frame();
    // The button is now both pressed and selected, so the event system has two references to drop
    // when it is destroyed.
    events().setSelected(&form.under->object());
    host.scene().destroy(form.under->object());
    host.frame();
    EXPECT_EQ(events().currentSelected(), nullptr);
    // The lift reaches nothing that is gone (sanitizer builds would catch a stale pointer).
    host.touch(1, RawEvent::Kind::TouchUp, p);
    host.frame();
    EXPECT_FALSE(events().IsPointerOverUI(0));
    EXPECT_EQ(form.underClicks, 0);
}

}  // namespace
