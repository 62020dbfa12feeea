/*
 * Checks the flat list of draw commands built from an engine's scene. Each test sets up a small
 * tree of canvas objects or world sprites, builds the list once the scene is ready, and compares
 * first the sequence of command kinds and then single fields such as rects and colours. Rects come
 * out in screen pixels with y growing downwards, while the boxes are given relative to their
 * parent. Clips appear as a push and a pop around what they limit.
 */
#include "WidgetFixture.h"

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/ScrollView.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

using widgettest::box;
using widgettest::canvas;
using widgettest::panel;
using Kind = fb::DrawCommand::Kind;

// Reduces a list to its kinds so that order and number are compared at once. Callers assert on it
// before indexing into commands, since a short list would otherwise be read past its end.
std::vector<Kind> kinds(const fb::DrawList& list) {
    std::vector<Kind> out;
    for (auto& c : list.commands) out.push_back(c.kind);
    return out;
}

TEST(DrawList, ACanvasDrawsPanelButtonAndTextInTreeOrder) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    panel(engine, &root, "panel", {10, 20, 300, 200}, {0.2f, 0.3f, 0.4f, 1});
    fb::Object& ok = panel(engine, &root, "ok", {50, 60, 100, 40});
    ok.getComponent<fb::Image>()->setSprite("button_green");
    auto& button = ok.addComponent<fb::Button>();
    button.setInteractable(false);
    // Placed relative to the button: {0, 0} inside a parent at {50, 60} is expected as {50, 60,
    // 100, 40} on screen.
    fb::Object& label = box(engine, &ok, "label", {0, 0, 100, 40});
    auto& text = label.addComponent<fb::Text>();
    text.setText("Buy");
    text.setFontSize(30);
    text.setBold(true);
    // Neither of the last two panels may leave a command: one is inactive, the other has alpha 0.
    // That is why three kinds are expected from five drawable objects.
    panel(engine, &root, "hidden", {0, 0, 10, 10}).setActive(false);
    panel(engine, &root, "clear", {0, 0, 10, 10}, {1, 1, 1, 0});

    fb::DrawList list = fb::buildDrawList(engine);
    ASSERT_EQ(kinds(list), (std::vector<Kind>{Kind::Rect, Kind::Sprite, Kind::Text}));
    EXPECT_EQ(list.commands[0].rect, (fb::Rect{10, 20, 300, 200}));
    EXPECT_EQ(list.commands[0].color, (fb::Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(list.commands[1].sprite, "button_green");
    EXPECT_EQ(list.commands[1].color, button.disabledColor()) << "white image under the disabled tint";
    EXPECT_EQ(list.commands[2].text, "Buy");
    EXPECT_EQ(list.commands[2].rect, (fb::Rect{50, 60, 100, 40}));
    EXPECT_FLOAT_EQ(list.commands[2].fontSize, 30);
    EXPECT_TRUE(list.commands[2].bold);
}

TEST(DrawList, AFilledPlainImageIsCutToItsShownPart) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    // A quarter of 200 x 20 is 50 wide or 5 high. Origin 0 keeps the left or the bottom part,
    // origin 1 the right or the top; the bottom quarter starts at y = 20 - 5 = 15.
    struct Case {
        fb::FillMethod method;
        int origin;
        fb::Rect expected;
    } cases[] = {
        {fb::FillMethod::Horizontal, 0, {0, 0, 50, 20}},
        {fb::FillMethod::Horizontal, 1, {150, 0, 50, 20}},
        {fb::FillMethod::Vertical, 0, {0, 15, 200, 5}},
        {fb::FillMethod::Vertical, 1, {0, 0, 200, 5}},
    };
    auto* image = panel(engine, &root, "fill", {0, 0, 200, 20}).getComponent<fb::Image>();
    image->setFillAmount(0.25f);
    for (const Case& c : cases) {
        image->setFillMethod(c.method);
        image->setFillOrigin(c.origin);
        fb::DrawList list = fb::buildDrawList(engine);
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_EQ(list.commands[0].rect, c.expected) << static_cast<int>(c.method) << "/" << c.origin;
        // The rect is already cut, so the command must not ask for a fill as well, or a backend
        // would cut the image a second time.
        EXPECT_EQ(list.commands[0].fill, fb::FillMethod::None);
    }
}

TEST(DrawList, AScrollViewClipsWhatIsInsideItsViewport) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    fb::Object& scroll = box(engine, &root, "List", {0, 100, 400, 300});
    fb::Object& viewport = panel(engine, &scroll, "Viewport", {0, 0, 400, 300});
    fb::Object& content = box(engine, &viewport, "Content", {0, 0, 400, 1000});
    panel(engine, &content, "row0", {0, 0, 400, 100});
    panel(engine, &content, "row9", {0, 900, 400, 100}); // wholly outside: left out
    scroll.addComponent<fb::ScrollView>();
    // Outside the scroll view and later in the tree, so its rect must follow the PopClip. row9
    // would lie at y 1000 to 1100, while the viewport ends at 400.
    panel(engine, &root, "after", {0, 0, 10, 10});

    fb::DrawList list = fb::buildDrawList(engine);
    // The viewport's own image lies inside its rect: the clip starts at the viewport.
    ASSERT_EQ(kinds(list), (std::vector<Kind>{Kind::PushClip, Kind::Rect, Kind::Rect, Kind::PopClip, Kind::Rect}));
    EXPECT_EQ(list.commands[0].rect, (fb::Rect{0, 100, 400, 300}));
    EXPECT_EQ(list.commands[2].rect, (fb::Rect{0, 100, 400, 100}));
}

TEST(DrawList, TheWorldIsDrawnThroughTheMainCameraBeforeTheCanvases) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& eye = engine.createObject("camera");
    auto& camera = eye.addComponent<fb::Camera>();
    // Half a height of 2 units over 400 pixels gives 400 / 4 = 100 pixels a unit, with the world's
    // origin at the viewport's centre, (360, 200).
    camera.setHalfHeight(2);
    camera.setViewport({0, 0, 720, 400});
    camera.setBackground({0, 0, 0.5f, 1});
    auto sprite = [&](const char* name, fb::Vec3 at, int order) -> fb::SpriteRenderer& {
        fb::Object& o = engine.createObject(name);
        o.setLocalPosition(at);
        auto& s = o.addComponent<fb::SpriteRenderer>();
        s.setSprite(name);
        s.setSortingOrder(order);
        return s;
    };
    // Made before the ground but with a higher order, so creation order alone would give the wrong
    // result. At x = 1 its centre is 360 + 100 = 460, and a sprite 100 pixels wide starts at 410.
    sprite("hero", {1, 0, 0}, 5);
    sprite("ground", {0, -1, 0}, 0);
    // 50 units to the right is 5000 pixels from the centre, far outside the 720 wide viewport, so
    // no command is expected for it.
    sprite("farAway", {50, 0, 0}, 0);
    // This canvas is empty, so nothing comes after the camera's PopClip.
    canvas(engine);

    fb::DrawList list = fb::buildDrawList(engine);
    ASSERT_EQ(kinds(list), (std::vector<Kind>{Kind::PushClip, Kind::Rect, Kind::Sprite, Kind::Sprite, Kind::PopClip}));
    EXPECT_EQ(list.commands[0].rect, (fb::Rect{0, 0, 720, 400}));
    EXPECT_EQ(list.commands[1].color, (fb::Color{0, 0, 0.5f, 1}));
    EXPECT_EQ(list.commands[2].sprite, "ground") << "lower sorting order first";
    EXPECT_EQ(list.commands[3].sprite, "hero");
    EXPECT_EQ(list.commands[3].rect, (fb::Rect{360 + 100 - 50, 200 - 50, 100, 100}));
}

} // namespace
