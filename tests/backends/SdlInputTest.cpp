/*
 * Checks the way from window points and SDL events to the game. Letterbox is tested on numbers
 * alone. For SdlInput the fixture builds two widgets that share a 720 x 1280 canvas, and its
 * helpers push made-up events on SDL's queue; these take effect when frame() hands them to the
 * input and steps the engine. The widgets and the lifecycle component write to one log, so a test
 * can compare the whole order of calls.
 */
#include "SdlFixture.h"

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlInput.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "tests/platform/WidgetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Letterbox, MapsWindowPointsToTheCanvasAndBack) {
    struct Case {
        int w, h;
        fb::Vec2 window, canvas;
    } cases[] = {
        {720, 1280, {10, 20}, {10, 20}},
        {540, 960, {270, 480}, {360, 640}},       // the default window: three quarters
        {1080, 960, {270, 0}, {0, 0}},            // wide: bars left and right of 270 pixels
        {540, 1280, {0, 160}, {0, 0}},            // tall: bars above and below of 160 pixels
        {1080, 960, {100, 480}, {-226.67f, 640}}, // on a bar: outside the canvas
    };
    // The scale is the smaller of width / 720 and height / 1280, and the rest is split into two
    // bars. For 1080 x 960 it is min(1.5, 0.75) = 0.75: the canvas takes 540 pixels and each bar
    // 270, so window x 100 becomes (100 - 270) / 0.75 = -226.67.
    for (const Case& c : cases) {
        fb::Letterbox box(c.w, c.h);
        fb::Vec2 p = box.toCanvas(c.window);
        EXPECT_NEAR(p.x, c.canvas.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(p.y, c.canvas.y, 0.01) << c.w << "x" << c.h;
        // The way back must also hold for the point on a bar, so toCanvas() may not clamp points
        // to the canvas.
        fb::Vec2 back = box.toOutput(p);
        EXPECT_NEAR(back.x, c.window.x, 0.01);
        EXPECT_NEAR(back.y, c.window.y, 0.01);
    }
}

// Writes down the pointer events that reach its object.
class Recorder : public fb::ComponentOf<Recorder>, public fb::PointerHandler {
public:
    static constexpr const char* kTypeName = "Recorder";
    // Not owned. It has to be set before the first pointer event, since note() uses it unchecked.
    std::vector<std::string>* log = nullptr;
    // Enter and Exit are declined, so moving the pointer over the widgets adds no lines and the
    // expected logs hold presses, clicks and drags alone.
    bool handlesPointer(fb::PointerEventKind kind) const override {
        return kind != fb::PointerEventKind::Enter && kind != fb::PointerEventKind::Exit;
    }
    void note(const char* what) { log->push_back(object().name() + " " + what); }
    void onPointerDown(fb::PointerEvent&) override { note("down"); }
    void onPointerUp(fb::PointerEvent&) override { note("up"); }
    void onPointerClick(fb::PointerEvent&) override { note("click"); }
    void onBeginDrag(fb::PointerEvent&) override { note("begin-drag"); }
    void onEndDrag(fb::PointerEvent&) override { note("end-drag"); }
    void onDrop(fb::PointerEvent&) override { note("drop"); }
};

// Remembers the pause and quit calls of the application.
class Lifecycle : public fb::ComponentOf<Lifecycle> {
public:
    static constexpr const char* kTypeName = "Lifecycle";
    std::vector<std::string>* log = nullptr;
    void onApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { log->push_back("quit"); }
};

// Two widgets side by side in a 540 x 960 window, fed by SDL events pushed on SDL's queue.
class SdlInputTest : public ::testing::Test {
protected:
    sdltest::Window& window = sdltest::sharedWindow();
    // Declared before the input, which is built on it and so has to be destroyed first.
    fb::Engine engine{widgettest::quietConfig(FB_SOURCE_DIR "/data")};
    fb::SdlInput input{engine};
    std::vector<std::string> log;

    void SetUp() override {
        fb::Object& root = widgettest::canvas(engine);
        // Each panel is 360 wide and as high as the canvas, so together they fill it and canvas x
        // 360 is the border between them.
        for (auto [name, x] : {std::pair{"left", 0.f}, std::pair{"right", 360.f}}) {
            fb::Object& o = widgettest::panel(engine, &root, name, {x, 0, 360, 1280});
            o.addComponent<Recorder>().log = &log;
        }
        root.addComponent<Lifecycle>().log = &log;
        // 540 of 720 is a scale of 0.75 with no bars, so the border between the widgets lies at
        // window x 270. The size given here counts for the input, not that of the shared window.
        input.setView(540, 960, 540, 960);
        engine.step(1.0 / 60);
        // The queue belongs to the whole process; events left by an earlier test or by the window
        // would otherwise reach this test's first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Delivers the pushed events and runs a frame, as the front end does.
    void frame() {
        // Comes before the events are handled, so that what lasts one frame, such as the back key,
        // is cleared before new input sets it.
        input.beginFrame();
        for (SDL_Event e; SDL_PollEvent(&e);) input.handle(e);
        engine.step(1.0 / 60);
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // Motion carries the held buttons as a mask, while a press or release names its one
            // button. The events are zeroed first, so their mouse id is 0 and they are not taken
            // for touch echoes.
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        // SDL copies the event into its queue, so the local may go.
        SDL_PushEvent(&e);
    }
    // Positions are fractions of the window from 0 to 1, not pixels. Down, motion and up need the
    // same id to count as one touch.
    void finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void windowEvent(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window.window());
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInputTest, AMouseClickReachesTheWidgetUnderIt) {
    // Window x 400 is canvas x 533: the right widget.
    mouse(SDL_MOUSEBUTTONDOWN, 400, 300);
    frame();
    // Released in a frame of its own, so the engine sees the button held for one step.
    mouse(SDL_MOUSEBUTTONUP, 400, 300);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"right down", "right up", "right click"}));
}

TEST_F(SdlInputTest, AMouseDragDropsOnTheOtherWidget) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
    frame();
    // Eight moves, from window x 120 to 400, cross the border at 270. The drop goes to the widget
    // under the pointer before the dragged one hears of the end, and the drag yields neither an
    // "up" nor a click.
    for (int x = 120; x <= 400; x += 40) {
        mouse(SDL_MOUSEMOTION, x, 300);
        frame();
    }
    mouse(SDL_MOUSEBUTTONUP, 400, 300);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"left down", "left begin-drag", "right drop", "left end-drag"}));
}

TEST_F(SdlInputTest, ATouchDragWorksLikeTheMouseAndItsMouseEchoIsIgnored) {
    finger(SDL_FINGERDOWN, 0.9f, 0.5f);
    // SDL echoes touches as mouse events from the touch mouse id; they must not press again.
    SDL_Event echo{};
    // The echo lies where the finger does: 0.9 of 540 is 486 and 0.5 of 960 is 480. If it counted
    // as a press, a second "right down" could appear in the log.
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    echo.button.x = 486;
    echo.button.y = 480;
    SDL_PushEvent(&echo);
    frame();
    for (float x = 0.85f; x >= 0.1f; x -= 0.1f) {
        finger(SDL_FINGERMOTION, x, 0.5f);
        frame();
    }
    finger(SDL_FINGERUP, 0.1f, 0.5f);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"right down", "right begin-drag", "left drop", "right end-drag"}));
}

TEST_F(SdlInputTest, TouchPositionsUndoTheLetterbox) {
    // A wide window: the canvas is the middle 540 of 1080 pixels.
    input.setView(1080, 960, 1080, 960);
    finger(SDL_FINGERDOWN, 0.3f, 0.5f); // window x 324 is canvas x 72: the left widget
    frame();
    finger(SDL_FINGERUP, 0.3f, 0.5f);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"left down", "left up", "left click"}));
    // The left bar is 270 pixels, so (324 - 270) / 0.75 = 72.
    EXPECT_NEAR(input.windowToCanvas({324, 480}).x, 72, 0.01);
}

TEST_F(SdlInputTest, MinimisingPausesAndRestoringResumes) {
    // Both events wait in the queue for the same frame, as when minimising also takes the focus
    // away.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_TRUE(engine.isApplicationPaused());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_FALSE(engine.isApplicationPaused());
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"})) << "one pause for the two events";
}

TEST_F(SdlInputTest, APauseMidDragEndsTheDragWithoutADrop) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
    frame();
    mouse(SDL_MOUSEMOTION, 300, 300);
    frame();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    // The drag has already ended, so this late release over the right widget must add no drop,
    // click or second end to the log.
    mouse(SDL_MOUSEBUTTONUP, 400, 300);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"left down", "left begin-drag", "left end-drag", "pause"}));
}

TEST_F(SdlInputTest, EscapeAndTheBackKeyCountForOneFrame) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        key(sym);
        frame();
        EXPECT_TRUE(engine.isBackKeyDown()) << SDL_GetKeyName(sym);
        // No key release is pushed; a frame without a new press is enough to clear the state.
        frame();
        EXPECT_FALSE(engine.isBackKeyDown()) << SDL_GetKeyName(sym);
    }
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsTheGame) {
    // The window's own close event has to be enough, as no SDL_QUIT is pushed.
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    frame();
    EXPECT_TRUE(engine.hasQuit());
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
}

TEST_F(SdlInputTest, F3TogglesTheOverlayOnce) {
    key(SDLK_F3);
    frame();
    EXPECT_TRUE(input.takeOverlayToggle());
    // Taking the toggle also clears it, so one press cannot switch the overlay twice.
    EXPECT_FALSE(input.takeOverlayToggle());
}

} // namespace
