/*
 * Checks the widgets, the camera and the demo scene from outside. A test builds its own engine,
 * from a scene file or object by object with canvas, panel and box, then feeds it pointer events
 * or setter calls and reads back widget state and drawn frames. Rectangles are left, top, width
 * and height in canvas pixels, with y growing downwards. Changes that need a layout are followed
 * by an engine step or a layoutUi call before frames are read. Failed loads are judged by the text
 * of the thrown fb::Error.
 */
#include "WidgetFixture.h"

#include "backends/headless/Script.h"
#include "demo/DemoCounter.h"
#include "platform/Bar.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Error.h"
#include "platform/GridLayout.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"

#include <gtest/gtest.h>

namespace {

using widgettest::box;
using widgettest::canvas;
using widgettest::panel;

// Presses and releases the same pointer at one point, with no move between that could make it a
// drag, then runs one frame so that the caller checks the state after it.
void click(fb::Engine& engine, fb::Vec2 at) {
    engine.events().pointerDown(1, at);
    engine.events().pointerUp(1, at);
    engine.step(0.016);
}

// The label covers y 0 to 50 and the button x 0 to 200, y 100 to 200, so a click at (100, 150)
// hits the middle of the button and misses the label. METHOD is a placeholder that buttonScene
// fills in.
constexpr const char* kButtonScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "counter", "components": [{"type": "DemoCounter", "label": "Canvas/label"}]},
    {"name": "label", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [200, 50]},
     "components": [{"type": "Text", "text": "none"}]},
    {"name": "ok", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [200, 100]},
     "position": [0, 100],
     "components": [{"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "Canvas/counter", "method": "METHOD"}]}]}
  ]}
]})";

// The search is case-sensitive, so it skips the key "method" and finds the placeholder, whose 6
// characters are replaced. Without the placeholder, find would return npos and replace would
// throw.
std::string buttonScene(const std::string& method) {
    std::string json = kButtonScene;
    json.replace(json.find("METHOD"), 6, method);
    return json;
}

TEST(Button, AClickRunsItsSceneBindingThenItsListeners) {
    widgettest::SceneDir dir("button", buttonScene("addClick"));
    fb::Engine engine(widgettest::quietConfig(dir.path()));
    engine.loadScene("button");
    auto* button = engine.find("Canvas/ok")->getComponent<fb::Button>();
    auto* label = engine.find("Canvas/label")->getComponent<fb::Text>();
    std::string seenByListener;
    // Copies the label's text at the moment the listener runs. Had the listener run before the
    // scene binding, it would have seen the scene's initial "none", so this copy is what proves
    // the order.
    button->addListener([&] { seenByListener = label->text(); });
    click(engine, {100, 150});
    EXPECT_EQ(label->text(), "Clicked 1 time");
    EXPECT_EQ(seenByListener, "Clicked 1 time");
}

TEST(Button, ABindingToAMethodNobodyRegisteredFailsTheLoadNamingTargetAndMethod) {
    widgettest::SceneDir dir("badbutton", buttonScene("explode"));
    fb::Engine engine(widgettest::quietConfig(dir.path()));
    try {
        engine.loadScene("badbutton");
        // FAIL returns from the test, so a load that wrongly succeeds ends here instead of passing
        // silently.
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("'Canvas/ok'"), std::string::npos) << what;
        EXPECT_NE(what.find("'explode'"), std::string::npos) << what;
        EXPECT_NE(what.find("'Canvas/counter'"), std::string::npos) << what;
    }
}

TEST(Button, ANonInteractableButtonIgnoresClicksAndShowsTheDisabledTint) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    // Created before "ok" under the same parent, so it lies behind it. The click at (50, 50) is
    // inside both panels, which lets the test tell a click that is swallowed from one that falls
    // through.
    fb::Object& behind = panel(engine, &root, "behind", {0, 0, 720, 1280});
    fb::Object& ok = panel(engine, &root, "ok", {0, 0, 200, 100});
    int clicks = 0, behindClicks = 0;
    auto& button = ok.addComponent<fb::Button>();
    button.addListener([&] { ++clicks; });
    behind.addComponent<fb::Button>().addListener([&] { ++behindClicks; });
    button.setInteractable(false);
    click(engine, {50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(behindClicks, 0) << "a disabled button still covers what lies behind it";
    EXPECT_EQ(ok.getComponent<fb::Image>()->tint(), button.disabledColor());
    button.setInteractable(true);
    click(engine, {50, 50});
    EXPECT_EQ(clicks, 1);
    // White leaves the image's own colour unchanged: once enabled and no longer pressed, the
    // button carries no trace of the disabled tint.
    EXPECT_EQ(ok.getComponent<fb::Image>()->tint(), (fb::Color{1, 1, 1, 1}));
}

TEST(Toggle, AClickFlipsItShowsTheGraphicAndTellsListenersUnlessSilenced) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    fb::Object& t = panel(engine, &root, "music", {0, 0, 100, 100});
    // The graphic spans 10 to 90 on both axes, so the click at (50, 50) lands within it as well as
    // within the toggle. A child lying on top must not keep the click from its toggle.
    fb::Object& check = panel(engine, &t, "check", {10, 10, 80, 80});
    auto& toggle = t.addComponent<fb::Toggle>();
    toggle.setGraphic(check.ref());
    std::vector<bool> heard;
    toggle.addListener([&](bool on) { heard.push_back(on); });
    click(engine, {50, 50});
    // The toggle starts on, so the first click turns it off and hides the graphic.
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.activeSelf());
    // The second argument silences the listeners. The state and the graphic still change, but the
    // list of heard values keeps just the false from the click.
    toggle.setIsOn(true, false);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.activeSelf());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST(GridLayout, ActiveChildrenFillRowsFromTheTopLeft) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    fb::Object& grid = box(engine, &root, "grid", {100, 200, 400, 400});
    auto& layout = grid.addComponent<fb::GridLayout>();
    layout.setColumns(3);
    layout.setCellSize({100, 80});
    layout.setSpacing({10, 20});
    layout.setPaddingLeft(5);
    layout.setPaddingTop(7);
    std::vector<fb::Object*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&box(engine, &grid, ("cell" + std::to_string(i)).c_str(), {0, 0, 1, 1}));
    cells[1]->setActive(false); // hidden children leave no gap
    // A centred pivot must not shift the cell: the layout places the drawn rectangle, not the
    // pivot point.
    cells[4]->rect().pivot = {0.5f, 0.5f};
    // No frame is stepped here, so the layout pass is run by hand before the frames are read.
    fb::layoutUi(engine);
    // The first cell starts at 100 + 5 = 105 and 200 + 7 = 207. Columns are 100 + 10 = 110 apart,
    // giving 105, 215 and 325; rows are 80 + 20 = 100 apart, giving 207 and 307. With cell 1
    // hidden, cells 0, 2 and 3 fill the first row and cell 4 opens the second. The children's own
    // 1 by 1 size gives way to the cell size.
    struct Case {
        int cell;
        fb::Rect expected;
    } cases[] = {
        {0, {105, 207, 100, 80}},
        {2, {215, 207, 100, 80}},
        {3, {325, 207, 100, 80}},
        {4, {105, 307, 100, 80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cells[static_cast<size_t>(c.cell)]->uiFrame().drawn(), c.expected) << "cell" << c.cell;
}

TEST(ScrollView, DraggingMovesTheContentButNeverPastItsEdges) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    fb::Object& scroll = box(engine, &root, "List", {0, 100, 400, 300});
    fb::Object& viewport = panel(engine, &scroll, "Viewport", {0, 0, 400, 300});
    // The content is 1000 high in a viewport of 300, so it can travel 700 at most.
    fb::Object& content = box(engine, &viewport, "Content", {0, 0, 400, 1000});
    auto& view = scroll.addComponent<fb::ScrollView>();
    fb::EventSystem& events = engine.events();
    events.pointerDown(1, {200, 350});
    events.pointerMove(1, {200, 250}); // up by 100: the content follows
    // From the press at (200, 350) the pointer is now 150 higher and 20 to the right. The upward
    // part moves the content's top from 100 to -50; the sideways part is dropped.
    events.pointerMove(1, {220, 200});
    engine.step(0.016);
    EXPECT_EQ(content.uiFrame().drawn().y, 100 - 150.f);
    EXPECT_EQ(content.uiFrame().drawn().x, 0) << "a vertical list does not move sideways";
    // Far more travel than the 700 there is. The content's top stops at 100 - 700 = -600, which
    // puts its bottom at 400, the viewport's bottom, and the normalized position at 1.
    events.pointerMove(1, {200, -2000});
    events.pointerUp(1, {200, -2000});
    engine.step(0.016);
    EXPECT_EQ(content.uiFrame().drawn().y, 100 - 700.f) << "stops with its bottom at the viewport's bottom";
    EXPECT_FLOAT_EQ(view.normalizedPosition().y, 1);
    // A positive wheel turn scrolls back towards the start. The frame is read without a step
    // between, so the wheel has to move the content at once.
    view.wheel(100);
    EXPECT_EQ(content.uiFrame().drawn().y, 100.f) << "stops with its top at the viewport's top";
}

TEST(Bar, TheValueInPercentDrivesTheFillAndTheColourItsImage) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    fb::Object& barObject = panel(engine, &root, "life", {0, 0, 200, 20});
    fb::Object& fill = panel(engine, &barObject, "Fill", {0, 0, 200, 20});
    auto& bar = barObject.addComponent<fb::Bar>();
    auto* image = fill.getComponent<fb::Image>();
    bar.setValue(25);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // Values above 100 are accepted, but the fill stops at the full image.
    bar.setValue(140);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    bar.setFillColor({0, 0, 1, 1});
    EXPECT_EQ(image->color(), (fb::Color{0, 0, 1, 1}));
}

TEST(Camera, MapsTheWorldIntoItsViewportAndBack) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& eye = engine.createObject("camera");
    eye.setLocalPosition({10, 2, -10});
    auto& camera = eye.addComponent<fb::Camera>();
    // Half a height of 2 makes the view 4 units high. Over 400 pixels that is 100 pixels per unit.
    camera.setHalfHeight(2);
    camera.setViewport({0, 100, 720, 400}); // 100 pixels per unit
    // The camera looks at its own x and y, so (10, 2) falls on the viewport's centre: 720 / 2 =
    // 360 and 100 + 400 / 2 = 300. One unit right and one up gives 360 + 100 = 460 and 300 - 100 =
    // 200, since canvas y grows downwards.
    EXPECT_EQ(camera.worldToCanvas({10, 2, 0}), (fb::Vec2{360, 300}));
    EXPECT_EQ(camera.worldToCanvas({11, 3, 0}), (fb::Vec2{460, 200})) << "up in the world is up on the screen";
    fb::Vec3 back = camera.canvasToWorld({460, 200});
    EXPECT_FLOAT_EQ(back.x, 11);
    EXPECT_FLOAT_EQ(back.y, 3);
    EXPECT_EQ(fb::Camera::main(engine), &camera);
    // An inactive object's camera does not count as the main one, and with no other camera the
    // answer is null, so callers have to expect that.
    eye.setActive(false);
    EXPECT_EQ(fb::Camera::main(engine), nullptr);
}

TEST(WidgetFields, AnOutOfRangeEnumerationIsReportedWithFileAndPath) {
    widgettest::SceneDir dir("badenum", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "title", "components": [{"type": "Text", "alignment": 7}]}]}]})");
    fb::Engine engine(widgettest::quietConfig(dir.path()));
    try {
        engine.loadScene("badenum");
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        std::string what = e.what();
        // The message must carry the file, the object's path, the component with its field, the
        // allowed range and the value found, so that a scene author can find the bad entry.
        EXPECT_NE(what.find("badenum.json: Canvas/title: Text.alignment: expected 0 to 2, got 7"), std::string::npos)
            << what;
    }
}

TEST(DemoScene, LoadsAndItsButtonCountsClicks) {
    fb::Engine engine(widgettest::quietConfig(std::filesystem::path(FB_SOURCE_DIR) / "tests/platform/demo"));
    engine.loadScene("demo");
    engine.step(0.016);
    fb::Object* button = engine.find("Canvas/panel/clickButton");
    ASSERT_NE(button, nullptr);
    // The click point is taken from the button's drawn frame, so the test still holds when the
    // demo scene's layout changes.
    click(engine, button->uiFrame().drawn().center());
    EXPECT_EQ(engine.find("Canvas/panel/clickLabel")->getComponent<fb::Text>()->text(), "Clicked 1 time");
}

TEST(DemoScene, AScriptedDragMovesASquareFromTheGridIntoASlot) {
    fb::Engine engine(widgettest::quietConfig(std::filesystem::path(FB_SOURCE_DIR) / "tests/platform/demo"));
    engine.loadScene("demo");
    fb::ScriptPlayer player(engine,
                            fb::Script::parse("drag Canvas/panel/squares/square0 Canvas/panel/slot1\n", "test"));
    // The player acts before each frame, then the engine runs it. The limit of 20 frames keeps a
    // script that does not finish from hanging the test.
    for (int frame = 0; frame < 20 && !player.finished(); ++frame) {
        player.beforeFrame();
        engine.step(0.016);
    }
    EXPECT_TRUE(player.problems().empty());
    // The new path shows that DemoSlot::onDrop handed the square to settleIn, which reparents it,
    // centres it and makes it catch rays again after onBeginDrag had switched that off. The marker
    // is hidden because onDrop turns it off before anything else.
    fb::Object* square = engine.find("Canvas/panel/slot1/square0");
    ASSERT_NE(square, nullptr) << "the drop reached the slot under the dragged square";
    EXPECT_TRUE(square->blocksRaycasts());
    EXPECT_EQ(square->uiFrame().drawn().center(), engine.find("Canvas/panel/slot1")->uiFrame().drawn().center());
    EXPECT_FALSE(engine.find("Canvas/panel/slot1/marker")->activeSelf());
}

} // namespace
