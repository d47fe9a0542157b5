// Window events as the game sees them: bottom-left screen pixels in the renderer's output
// units, fingers on the screen, a Ctrl drag as a pinch, text, focus, and window shapes.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/backend/sdl/SdlEvents.h"

namespace {

using engine::Input;
using engine::SdlEventTranslator;
using engine::Vec2;
using engine::WindowGeometry;

// Coordinates go in as SDL gives them, in window units counted from the top-left corner, so the
// tests expect y turned over on the way out.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x, e.button.y = y, e.button.button = button;
    return e;
}
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    return e;
}

class SdlEventsTest : public ::testing::Test {
protected:
    // Gives the event a whole frame of its own, so what a test reads afterwards is the state of
    // the frame that held just this event. The result of translate is dropped here; a test that
    // needs it must call translate itself.
    void feed(const SDL_Event& e, WindowGeometry g, bool ctrl = false) {
        input.beginFrame();
        translator.translate(e, input, g, ctrl);
        input.endEvents();
    }
    Input input;
    SdlEventTranslator translator;
    // Window and output have the same size, so one unit is one pixel and only the flip of y
    // changes a position.
    const WindowGeometry plain{{540, 960}, {540, 960}};
};

TEST_F(SdlEventsTest, MousePositionsAreFlippedAndScaledToOutputPixels) {
    struct Case {
        WindowGeometry g;
        int x, y;
        Vec2 expected;
    };
    // The first size is the window's, the second the output's. In the second case the scale is 540
    // / 270 = 2, so x is 10 * 2 = 20 and y is 960 - 20 * 2 = 920. The flip takes y from the full
    // height, not from height - 1, which is why y = 0 gives 960.
    const Case cases[] = {
        {{{540, 960}, {540, 960}}, 10, 20, {10, 940}},
        {{{270, 480}, {540, 960}}, 10, 20, {20, 920}},  // a high-density display: two pixels a unit
        {{{540, 960}, {540, 960}}, 0, 0, {0, 960}},
    };
    for (const Case& c : cases) {
        feed(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y), c.g);
        EXPECT_TRUE(input.pointerDown());
        EXPECT_EQ(input.pointerPosition(), c.expected) << c.x << ", " << c.y;
        // The release leaves the button up, so the next case starts with a fresh press.
        feed(mouseButton(SDL_MOUSEBUTTONUP, c.x, c.y), c.g);
    }
}

TEST_F(SdlEventsTest, FingersLandOnTheScreen) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window from its top-left: x is 0.25 * 540 =
    // 135, and y is (1 - 0.75) * 960 = 240.
    e.tfinger.x = 0.25f, e.tfinger.y = 0.75f;
    feed(e, plain);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].fingerId, 7);
    EXPECT_EQ(input.touches()[0].position, (Vec2{135, 240}));
}

TEST_F(SdlEventsTest, ACtrlDragIsAPinchAndNotAMouseClick) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 170, 300), plain, true);
    EXPECT_FALSE(input.mouseButtonDown(engine::MouseButton::Left));
    // The first touch is the mouse itself, at y = 960 - 300 = 660. The second is its mirror image
    // through the centre: 540 - 170 = 370 and 960 - 660 = 300.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].position, (Vec2{170, 660}));
    EXPECT_EQ(input.touches()[1].position, (Vec2{370, 300})) << "mirrored about the window's centre";
    feed(mouseMotion(70, 200), plain, true);
    EXPECT_EQ(input.touches()[1].position, (Vec2{470, 200}));
    // The translator has to remember that a pinch is under way. Going by the Ctrl flag of this
    // event alone, it would report a left button release and leave both touches down.
    feed(mouseButton(SDL_MOUSEBUTTONUP, 70, 200), plain);  // Ctrl let go first: still ends the pinch
    EXPECT_EQ(input.touches()[0].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(input.touches()[1].phase, engine::TouchPhase::Ended);
    EXPECT_FALSE(input.mouseButtonUp(engine::MouseButton::Left));
    // Ended touches last for one frame, and a plain move after the pinch starts no new ones.
    feed(mouseMotion(80, 200), plain);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlEventsTest, TextFocusAndLostRenderTargets) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a small fixed array, so a sample must fit there with its closing
    // zero.
    std::strcpy(text.text.text, "Gärten");
    feed(text, plain);
    EXPECT_EQ(input.typedText(), "Gärten");

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(focus, plain);
    EXPECT_FALSE(input.hasFocus());

    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    // Called directly rather than through feed, because the returned effect is what is under test.
    EXPECT_EQ(translator.translate(reset, input, plain, false), SdlEventTranslator::Effect::RenderTargetsLost);
}

TEST_F(SdlEventsTest, LettersSignsAndAutoRepeatKeepTheirMeaning) {
    struct Case {
        SDL_Keycode sym;
        engine::Key key;
    };
    // Several keycodes may share one key: the equals sign, the keypad plus and the plus sign all
    // count as Plus, so zooming needs no Shift on layouts that have + above =.
    const Case cases[] = {{SDLK_w, engine::Key::W},         {SDLK_a, engine::Key::A},
                          {SDLK_z, engine::Key::Z},         {SDLK_SPACE, engine::Key::Space},
                          {SDLK_EQUALS, engine::Key::Plus}, {SDLK_KP_PLUS, engine::Key::Plus},
                          {SDLK_PLUS, engine::Key::Plus},   {SDLK_KP_MINUS, engine::Key::Minus}};
    for (const Case& c : cases) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = c.sym;
        feed(down, plain);
        EXPECT_TRUE(input.keyPressed(c.key)) << c.sym;
        // SDL sets repeat on the key-down events it sends while a key stays held. Such an event
        // still counts for keyDown but not for keyPressed, which is true for the first press
        // alone.
        down.key.repeat = 1;
        feed(down, plain);
        EXPECT_TRUE(input.keyDown(c.key) && !input.keyPressed(c.key)) << c.sym;
        // The copy still carries repeat = 1, so this also shows that a release counts whatever
        // that flag says.
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        feed(up, plain);
        EXPECT_FALSE(input.keyHeld(c.key)) << c.sym;
    }
}

// A pad SDL makes up in software, plugged in and out like a real one.
TEST(SdlPadsTest, AVirtualPadIsOpenedReadAndLetGo) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // This handle is the test's own, used to move the stick and press the button. The translator
    // holds its own, which openCount reports.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_TRUE(stick) << SDL_GetError();

    Input input;
    SdlEventTranslator translator;
    const WindowGeometry g{{540, 960}, {540, 960}};
    // Runs one frame. Values set on a virtual pad reach SDL's state only at SDL_JoystickUpdate, so
    // nothing set below can be seen before the next pump.
    auto pump = [&] {
        input.beginFrame();
        SDL_JoystickUpdate();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) translator.translate(ev, input, g, false);
        input.endEvents();
    };
    pump();
    ASSERT_EQ(input.pads().connected().size(), 1u);
    // The id is kept instead of a reference to the pad, and the pad is looked up again after the
    // next frame.
    const int id = input.pads().connected()[0].id();

    // SDL counts a stick pushed away from the player as negative y.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // The raw range is uneven, -32768 to 32767, yet both ends must come out as a full 1.0.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    const engine::Gamepad* pad = input.pads().find(id);
    ASSERT_TRUE(pad);
    EXPECT_FLOAT_EQ(pad->axis(engine::PadAxis::LeftY), 1.0f);
    EXPECT_FLOAT_EQ(pad->axis(engine::PadAxis::LeftX), 1.0f);
    EXPECT_TRUE(pad->buttonDown(engine::PadButton::A));

    SDL_JoystickClose(stick);
    // Detaching takes the device index from the attach call, not the pad's id. The pump after it
    // delivers the removal, on which the translator must close its handle.
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_TRUE(input.pads().connected().empty());
    EXPECT_EQ(translator.pads().openCount(), 0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(WindowShape, OrientationRequestsShapeTheDesktopWindowAndKeepItsSize) {
    using O = engine::Orientation;
    using Size = std::optional<std::pair<int, int>>;
    // An empty size means the window is left alone, and a room of 0 by 0 sets no limit. For
    // 960x540 asked upright in 1280x480, the turned size is 540x960; its height is twice the
    // room's, so both sides are halved to 270x480.
    const struct {
        O requested;
        int width, height;
        Size size;
        int roomWidth = 0, roomHeight = 0;
    } cases[] = {
        // The default window, and a larger one the player asked for: already upright, kept.
        {O::Portrait, 540, 960, std::nullopt},
        {O::Portrait, 720, 1280, std::nullopt},
        // A landscape window asked to stand upright turns on its side, its size kept.
        {O::Portrait, 960, 540, std::pair{540, 960}},
        {O::PortraitUpsideDown, 1280, 720, std::pair{720, 1280}},
        {O::LandscapeLeft, 540, 960, std::pair{960, 540}},
        {O::LandscapeRight, 960, 540, std::nullopt},
        {O::AutoRotation, 960, 540, std::nullopt},
        {O::AutoRotation, 540, 960, std::nullopt},
        // A turned window that the screen has no room for is made smaller, its shape kept; one
        // that fits, or one already of the asked shape, keeps its size.
        {O::Portrait, 960, 540, std::pair{270, 480}, 1280, 480},
        {O::Portrait, 960, 540, std::pair{540, 960}, 1920, 1040},
        {O::LandscapeLeft, 720, 1280, std::pair{640, 360}, 640, 1000},
        {O::Portrait, 540, 960, std::nullopt, 1280, 480},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::windowSizeFor(c.requested, c.width, c.height, c.roomWidth, c.roomHeight), c.size)
            << static_cast<int>(c.requested) << " " << c.width << "x" << c.height << " in " << c.roomWidth << "x"
            << c.roomHeight;
}

}  // namespace
