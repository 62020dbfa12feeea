/*
 * Builds small scenes of texts, panels and buttons and checks what the layout check reports about
 * them, measured with a real renderer. findings() makes a new engine for a case, lets the case
 * fill the canvas, steps one frame, builds the draw list and turns the findings of checkLayout
 * into short strings. Many cases come in pairs, a harmless layout next to a similar one that must
 * be reported. The last test asks the event system itself how far around a small button a tap
 * still counts.
 */
#include "SdlFixture.h"

#include "backends/sdl/LayoutCheck.h"

#include "platform/Button.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "tests/platform/WidgetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using sdltest::RendererTest;
using widgettest::box;
using widgettest::panel;

// Puts an opaque white text into a box of the given size. The box does not grow with the words, so
// a case makes a text fit or overflow through `r` and `size`.
fb::Object& text(fb::Engine& engine, fb::Object* parent, const char* name, fb::Rect r, const std::string& words,
                 float size = 24) {
    fb::Object& o = box(engine, parent, name, r);
    auto& t = o.addComponent<fb::Text>();
    t.setText(words);
    t.setFontSize(size);
    t.setColor({1, 1, 1, 1});
    return o;
}

fb::Object& button(fb::Engine& engine, fb::Object* parent, const char* name, fb::Rect r) {
    fb::Object& o = panel(engine, parent, name, r, {0.2f, 0.4f, 0.8f, 1});
    o.addComponent<fb::Button>();
    return o;
}

// The kinds and widgets of what the check finds in the scene that `build` makes on a canvas.
std::vector<std::string> findings(fb::SdlRenderer& renderer,
                                  const std::function<void(fb::Engine&, fb::Object&)>& build) {
    // A new engine for each call keeps the widgets of one case out of the findings of the next;
    // only the renderer is shared.
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = widgettest::canvas(engine);
    build(engine, root);
    // The frame has to run after `build` and before the draw list is made, so that the check looks
    // at a scene that has been through an update with its widgets in place.
    engine.step(1.0 / 60);
    std::vector<std::string> out;
    for (const fb::LayoutFinding& f : fb::checkLayout(engine, fb::buildDrawList(engine), renderer, 0.75f))
        out.push_back(f.kind + " " + f.widget);
    return out;
}

using Strings = std::vector<std::string>;

// The whole list is compared, so an unexpected extra finding fails a case as much as a missing
// one, and an empty list means that the layout must pass without any remark.
TEST_F(RendererTest, TheLayoutCheckNamesTheKindAndTheWidgetOfEachFault) {
    struct Case {
        const char* what;
        std::function<void(fb::Engine&, fb::Object&)> build;
        Strings expected;
    };
    const Case cases[] = {
        {"a text that fits its box",
         [](fb::Engine& e, fb::Object& r) {
             text(e, &r, "fits", {100, 100, 400, 40}, "Daily quests");
         },
         {}},
        {"a number broken across two lines",
         [](fb::Engine& e, fb::Object& r) {
             // The words hold no space to break at, so a box 60 wide splits them in the middle.
             // That counts as overflow even with a height of 80 to spare for a second line.
             text(e, &r, "price", {100, 100, 60, 80}, "28.15aa");
         },
         {"overflow Canvas/price"}},
        {"a sentence wrapped onto more lines than its box holds",
         [](fb::Engine& e, fb::Object& r) {
             // At size 20 a box 30 high has room for one line, and this sentence needs more than
             // one at a width of 200.
             text(e, &r, "desc", {100, 100, 200, 30}, "Double attack and speed for a while", 20);
         },
         {"overflow Canvas/desc"}},
        {"two texts over each other",
         [](fb::Engine& e, fb::Object& r) {
             text(e, &r, "a", {100, 100, 300, 40}, "Hero level");
             // The boxes share x 150 to 400 and y 110 to 140. The pair gives one finding, under
             // the name of the text that was added first.
             text(e, &r, "b", {150, 110, 300, 40}, "1220%");
         },
         {"text overlap Canvas/a"}},
        {"a column of names beside a column of values",
         [](fb::Engine& e, fb::Object& r) {
             // Both texts have the very same box and are kept apart only by their alignment, so
             // the check must go by where the words are drawn and not by the boxes.
             fb::Object& names = text(e, &r, "names", {100, 100, 500, 90}, "Hero level\nMonsters killed\nMost gold");
             names.getComponent<fb::Text>()->setAlignment(fb::TextAlign::Left);
             fb::Object& values = text(e, &r, "values", {100, 100, 500, 90}, "7\n1234\n5");
             values.getComponent<fb::Text>()->setAlignment(fb::TextAlign::Right);
         },
         {}},
        {"a notice on its own plate over a text",
         [](fb::Engine& e, fb::Object& r) {
             text(e, &r, "below", {100, 100, 300, 40}, "Hero level");
             // Opaque, and larger than the box of the text on each side: x 90 to 490 against 100
             // to 400, y 90 to 150 against 100 to 140. The text below is hidden before the label
             // is drawn, so the two do not count as overlapping.
             fb::Object& plate = panel(e, &r, "notice", {90, 90, 400, 60}, {0.1f, 0.1f, 0.1f, 1});
             text(e, &plate, "label", {10, 10, 300, 40}, "Not enough gold");
         },
         {}},
        {"a text of a window above over a text below",
         [](fb::Engine& e, fb::Object& r) {
             text(e, &r, "below", {100, 100, 300, 40}, "Hero level");
             // Half transparent, so the text below still shows through. What sets this case apart
             // from two texts over each other is the window's own canvas with a higher sort order.
             fb::Object& window = panel(e, &r, "window", {80, 80, 400, 100}, {0.1f, 0.1f, 0.1f, 0.5f});
             window.addComponent<fb::Canvas>().setSortOrder(1);
             text(e, &window, "title", {20, 20, 300, 40}, "Shop");
         },
         {}},
        {"a row of a window drawn far below it",
         [](fb::Engine& e, fb::Object& r) {
             fb::Object& window = panel(e, &r, "window", {100, 100, 400, 300}, {0.1f, 0.1f, 0.1f, 1});
             window.addComponent<fb::Canvas>().setSortOrder(1);
             // The window is 300 high and the row starts at 500, so no part of the row lies on its
             // window.
             panel(e, &window, "row", {0, 500, 400, 60}, {0.3f, 0.3f, 0.3f, 1});
         },
         {"outside window Canvas/window/row"}},
        {"two small buttons a finger apart",
         [](fb::Engine& e, fb::Object& r) {
             button(e, &r, "upper", {100, 100, 150, 54});
             // The tops are 88 apart and the buttons 54 high, which leaves 34 between them.
             button(e, &r, "lower", {100, 188, 150, 54});
         },
         {}},
        {"two small buttons closer than a finger",
         [](fb::Engine& e, fb::Object& r) {
             button(e, &r, "upper", {100, 100, 150, 54});
             // Now the tops are 70 apart and only 16 is left between the buttons, so the areas
             // that take their taps run into each other.
             button(e, &r, "lower", {100, 170, 150, 54});
         },
         // the lower one, drawn later, takes the taps where the two fingers' areas meet
         {"small button Canvas/upper"}},
    };
    for (const Case& c : cases) EXPECT_EQ(findings(*renderer_, c.build), c.expected) << c.what;
}

TEST_F(RendererTest, AButtonTakesTapsOverAFingersAreaAroundItsSmallPicture) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = widgettest::canvas(engine);
    fb::Object& close = button(engine, &root, "close", {300, 300, 44, 44});
    engine.step(1.0 / 60);
    // The picture spans 300 to 344 with its middle at 322. A tap at 280, 42 from the middle, must
    // still reach the button, and one at 275, 47 from it, must find nothing, as no other widget
    // there takes taps.
    EXPECT_EQ(engine.events().raycast({322, 322}), &close);
    EXPECT_EQ(engine.events().raycast({300 - 20, 322}), &close) << "beside the picture, within a finger";
    EXPECT_EQ(engine.events().raycast({300 - 25, 322}), nullptr) << "beyond a finger's area";
}

} // namespace
