/*
 * Checks how pointer input turns into events: which object a point hits, and how presses, moves
 * and releases become hovers, clicks, drags and drops. Most tests feed coordinates to the event
 * system, run a frame and look at the "object:kind" entries that recorders write into one shared
 * log, where the order counts as much as the number. Others ask raycast() directly, which needs no
 * frame. The last two let a script player do the clicking, with its beforeFrame() called ahead of
 * each step.
 */
#include "WidgetFixture.h"

#include "backends/headless/Script.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using widgettest::box;
using widgettest::canvas;
using widgettest::panel;

using Log = std::vector<std::string>;

const char* kindName(fb::PointerEventKind k) {
    // Indexed by the numeric value of the kind, so the names must stand in the order of the enum.
    // A kind inserted there without a name here would shift the labels after it.
    static const char* names[] = {"enter", "exit", "down", "up", "click", "begin", "drag", "end", "drop", "scroll"};
    return names[static_cast<int>(k)];
}

// Writes "object:kind" for each event of the kinds it takes.
class Recorder : public fb::ComponentOf<Recorder>, public fb::PointerHandler {
public:
    static constexpr const char* kTypeName = "Recorder";
    Recorder(std::shared_ptr<Log> log, std::vector<fb::PointerEventKind> kinds)
        : log_(std::move(log)), kinds_(std::move(kinds)) {}
    // A kind that is not listed is left to objects further up. That is how the cell hears of the
    // pointer entering although the item lies on top of it.
    bool handlesPointer(fb::PointerEventKind kind) const override {
        return std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end();
    }
    void onPointerEnter(fb::PointerEvent& e) override { note(fb::PointerEventKind::Enter, e); }
    void onPointerExit(fb::PointerEvent& e) override { note(fb::PointerEventKind::Exit, e); }
    void onPointerDown(fb::PointerEvent& e) override { note(fb::PointerEventKind::Down, e); }
    void onPointerUp(fb::PointerEvent& e) override { note(fb::PointerEventKind::Up, e); }
    void onPointerClick(fb::PointerEvent& e) override { note(fb::PointerEventKind::Click, e); }
    void onBeginDrag(fb::PointerEvent& e) override { note(fb::PointerEventKind::BeginDrag, e); }
    void onDrag(fb::PointerEvent& e) override { note(fb::PointerEventKind::Drag, e); }
    void onEndDrag(fb::PointerEvent& e) override { note(fb::PointerEventKind::EndDrag, e); }
    void onDrop(fb::PointerEvent& e) override { note(fb::PointerEventKind::Drop, e); }
    std::function<void(fb::PointerEventKind, fb::PointerEvent&)> also;

private:
    void note(fb::PointerEventKind k, fb::PointerEvent& e) {
        log_->push_back(object().name() + ":" + kindName(k));
        // Runs after the entry is written, so whatever the hook causes is logged behind the event
        // that set it off.
        if (also) also(k, e);
    }
    // Shared, because Board declares its engine before its log and so destroys the log member
    // first; the recorders keep the list alive while the engine goes down.
    std::shared_ptr<Log> log_;
    std::vector<fb::PointerEventKind> kinds_;
};

using K = fb::PointerEventKind;

// Two cells side by side; an item in the first that moves to a drag layer while dragged, like a
// board item.
struct Board {
    fb::Engine engine{widgettest::quietConfig()};
    std::shared_ptr<Log> log = std::make_shared<Log>();
    fb::Object* cellA;
    fb::Object* cellB;
    fb::Object* item;
    fb::Object* layer;
    Recorder* itemRecorder;

    // With true the item lets rays through while it is dragged, so the cell below is hit in the
    // ordinary way. With false it goes on blocking, and the event system itself has to look past
    // it.
    explicit Board(bool itemStopsBlocking = true) {
        fb::Object& root = canvas(engine);
        panel(engine, &root, "bg", {0, 0, 720, 1280});
        cellA = &panel(engine, &root, "cellA", {100, 100, 100, 100});
        cellB = &panel(engine, &root, "cellB", {300, 100, 100, 100});
        // Added after the cells, so an item moved into it is drawn above both of them.
        layer = &box(engine, &root, "dragLayer", {0, 0, 720, 1280});
        for (fb::Object* cell : {cellA, cellB}) {
            cell->addComponent<Recorder>(log, std::vector<K>{K::Enter, K::Exit, K::Drop});
            panel(engine, cell, "badge", {0, 0, 30, 30}); // a child the pointer crosses inside the cell
        }
        // Covers 110 to 190 on both axes, which puts its centre at (150, 150), where the tests
        // press.
        item = &panel(engine, cellA, "item", {10, 10, 80, 80});
        itemRecorder = &item->addComponent<Recorder>(log, std::vector<K>{K::BeginDrag, K::Drag, K::EndDrag, K::Click});
        itemRecorder->also = [this, itemStopsBlocking](K k, fb::PointerEvent& e) {
            if (k == K::BeginDrag) {
                // Takes the item out of cellA, so during the drag it is no longer a child of the
                // cell it came from.
                item->setParent(layer);
                item->setBlocksRaycasts(!itemStopsBlocking);
            } else if (k == K::Drag) {
                // Takes off half of the item's 80 units to keep it centred on the pointer: at
                // (350, 150) it goes to (310, 110).
                item->setWorldPosition({e.position.x - 40, e.position.y - 40, 0});
            }
        };
    }
    // Gives the press, each move and the release a frame of their own. From x 150 to 350 in 4
    // steps the moves land on 200, 250, 300 and 350.
    void drag(fb::Vec2 from, fb::Vec2 to, int steps = 4) {
        engine.events().pointerDown(1, from);
        engine.step(0.016);
        for (int i = 1; i <= steps; ++i) {
            // Without the cast the division would be one of integers and give 0 until the last
            // step.
            engine.events().pointerMove(1, fb::lerp(from, to, static_cast<float>(i) / steps));
            engine.step(0.016);
        }
        engine.events().pointerUp(1, to);
        engine.step(0.016);
    }
    int count(const std::string& entry) const { return static_cast<int>(std::count(log->begin(), log->end(), entry)); }
    // Gives the length of the log for an entry that is missing. An order check is therefore only
    // sound for a later entry whose presence is checked too, as the counts do.
    size_t indexOf(const std::string& entry) const {
        return static_cast<size_t>(std::find(log->begin(), log->end(), entry) - log->begin());
    }
};

TEST(EventSystem, DragAndDropReachesTheCellUnderTheDraggedItem) {
    Board b;
    b.drag({150, 150}, {350, 150});
    EXPECT_EQ(b.count("item:begin"), 1);
    EXPECT_EQ(b.count("item:drag"), 4) << "every move after the threshold drags, including the first";
    EXPECT_EQ(b.count("cellB:drop"), 1);
    EXPECT_EQ(b.count("cellA:drop"), 0);
    EXPECT_EQ(b.count("item:end"), 1);
    EXPECT_LT(b.indexOf("item:begin"), b.indexOf("item:drag"));
    EXPECT_LT(b.indexOf("cellB:enter"), b.indexOf("cellB:drop"));
    EXPECT_LT(b.indexOf("cellB:drop"), b.indexOf("item:end")) << "the drop comes before the end of the drag";
    EXPECT_EQ(b.count("item:click"), 0) << "a press that became a drag does not click";
    EXPECT_FALSE(b.engine.events().isDragging());
}

TEST(EventSystem, AnItemThatStillBlocksRaysIsNeverItsOwnDropTarget) {
    Board b(false);
    b.drag({150, 150}, {350, 150});
    // At the release the item covers 310 to 390 around the pointer and still blocks, yet the drop
    // has to reach the cell under it.
    EXPECT_EQ(b.count("cellB:drop"), 1);
}

TEST(EventSystem, HoverEntersAndLeavesCellsNotTheirChildren) {
    Board b;
    fb::EventSystem& events = b.engine.events();
    // The stops are the item in cellA, the badge of cellB, cellB beside its badge, and the bare
    // background, which has no recorder. No button is pressed, so these are pure hovers.
    for (fb::Vec2 at : {fb::Vec2{150, 150}, fb::Vec2{305, 105}, fb::Vec2{350, 150}, fb::Vec2{600, 600}}) {
        events.pointerMove(2, at);
        b.engine.step(0.016);
    }
    // Moving from cellB's badge to cellB itself stays inside cellB.
    EXPECT_EQ(*b.log, (Log{"cellA:enter", "cellA:exit", "cellB:enter", "cellB:exit"}));
}

TEST(EventSystem, ClickNeedsTheReleaseOverThePressedHandler) {
    Board b;
    fb::EventSystem& events = b.engine.events();
    events.setDragThreshold(1000); // moves never become drags here
    events.pointerDown(1, {150, 150});
    events.pointerUp(1, {150, 150});
    // The second press is released 200 units away over cellB. That is far below the threshold of
    // 1000, so it is the place of the release and not a drag that denies the click.
    events.pointerDown(1, {150, 150});
    events.pointerMove(1, {350, 150});
    events.pointerUp(1, {350, 150});
    b.engine.step(0.016);
    EXPECT_EQ(b.count("item:click"), 1);
}

TEST(EventSystem, HitsGoToTheLastDrawnTargetThroughBlockingParents) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& back = canvas(engine, "Back", 1);
    fb::Object& front = canvas(engine, "Front", 0); // later in the tree, but drawn first
    panel(engine, &back, "backPanel", {0, 0, 400, 400});
    fb::Object& under = panel(engine, &front, "under", {0, 0, 400, 400});
    // A child is drawn after its parent, so it wins inside its 200 by 200 corner and leaves the
    // rest to the parent.
    fb::Object& over = panel(engine, &under, "over", {0, 0, 200, 200});
    fb::Object& label = box(engine, &under, "label", {0, 0, 100, 100});
    label.addComponent<fb::Text>().setText("no rays");
    // Drawn last of all at (10, 10), so it would take the hit if it blocked rays.
    panel(engine, &front, "ghost", {0, 0, 50, 50}).setBlocksRaycasts(false);

    fb::EventSystem& events = engine.events();
    EXPECT_EQ(events.raycast({10, 10}), engine.find("Back/backPanel")) << "the higher sort order is drawn last";
    back.setActive(false);
    EXPECT_EQ(events.raycast({10, 10}), &over)
        << "a text without raycastTarget and a non-blocking object let the ray through";
    EXPECT_EQ(events.raycast({300, 300}), &under);
    EXPECT_EQ(events.raycast({300, 300}, &under), nullptr) << "an excluded object hides its children too";
    over.setActive(false);
    EXPECT_EQ(events.raycast({10, 10}), &under);
    EXPECT_EQ(events.raycast({500, 500}), nullptr);
}

TEST(EventSystem, AScrollViewIsOnlyHitInsideItsViewport) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    fb::Object& behind = panel(engine, &root, "behind", {0, 0, 720, 1280});
    fb::Object& scroll = box(engine, &root, "List", {0, 100, 400, 300});
    fb::Object& viewport = panel(engine, &scroll, "Viewport", {0, 0, 400, 300});
    fb::Object& content = box(engine, &viewport, "Content", {0, 0, 400, 1000});
    fb::Object& row = panel(engine, &content, "row9", {0, 900, 400, 100});
    panel(engine, &content, "row0", {0, 0, 400, 100});
    scroll.addComponent<fb::ScrollView>();

    fb::EventSystem& events = engine.events();
    EXPECT_EQ(events.raycast({10, 150}), engine.find("Canvas/List/Viewport/Content/row0"));
    // row0 ends at y 200 and the content is a plain box that takes no hits, so the ray falls
    // through to the viewport.
    EXPECT_EQ(events.raycast({10, 250}), &viewport);
    // The list starts at y 100, which puts row9 at 1000 to 1100, while the viewport ends at 400.
    EXPECT_EQ(events.raycast({10, 1050}), &behind) << "row9 lies below the viewport and is not shown";
    // Scrolled to the end, row9 comes into the viewport.
    scroll.getComponent<fb::ScrollView>()->scrollTo({0, 1});
    // The content is 700 taller than the viewport. Moved up by that much, row9 goes from 1000 to
    // 300 and covers y 350.
    EXPECT_EQ(events.raycast({10, 350}), &row);
    (void)content;
}

TEST(EventSystem, DestroyingTheDraggedItemMidGestureEndsQuietly) {
    Board b;
    fb::EventSystem& events = b.engine.events();
    events.pointerDown(1, {150, 150});
    events.pointerMove(1, {250, 150});
    b.engine.step(0.016);
    ASSERT_EQ(b.count("item:begin"), 1);
    // Removes the item at once, in the middle of the gesture. The board's item and itemRecorder
    // pointers are dangling from here on, so the rest of the test reads only the log.
    b.engine.destroyImmediate(*b.item);
    events.pointerMove(1, {350, 150});
    events.pointerUp(1, {350, 150});
    b.engine.step(0.016);
    // The recorder died with the item, so nobody is left to be told of the end.
    EXPECT_EQ(b.count("item:end"), 0);
    EXPECT_EQ(b.count("cellB:drop"), 1) << "the cell still hears of the drop and finds nothing dragged";
    EXPECT_FALSE(events.isDragging());
}

TEST(EventSystem, CancelledDragsEndWithoutADropAndTheReleaseDoesNothing) {
    Board b;
    fb::EventSystem& events = b.engine.events();
    events.pointerDown(1, {150, 150});
    // Brings the pointer over cellB, so a release that was not cancelled would drop there.
    events.pointerMove(1, {350, 150});
    b.engine.step(0.016);
    ASSERT_TRUE(events.isDragging());
    events.cancelDrags();
    EXPECT_FALSE(events.isDragging());
    // The end arrives inside cancelDrags(), before any frame. The count of 1 further down shows
    // that the release does not send it again.
    EXPECT_EQ(b.count("item:end"), 1);
    events.pointerUp(1, {350, 150});
    b.engine.step(0.016);
    EXPECT_EQ(b.count("cellB:drop"), 0);
    EXPECT_EQ(b.count("item:end"), 1);
}

TEST(EventSystem, AScriptedClickReachesTheButton) {
    fb::Engine engine(widgettest::quietConfig());
    fb::Object& root = canvas(engine);
    fb::Object& ok = panel(engine, &root, "ok", {200, 600, 200, 80});
    int clicks = 0;
    ok.addComponent<fb::Button>().addListener([&] { ++clicks; });
    fb::ScriptPlayer player(engine, fb::Script::parse("click Canvas/ok\n", "test"));
    // The limit on frames makes a script that never finishes fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 5 && !player.finished(); ++frame) {
        player.beforeFrame();
        engine.step(0.016);
    }
    // The loop stops as soon as the player is finished, so one more frame runs before the clicks
    // are counted.
    engine.step(0.016);
    EXPECT_TRUE(player.problems().empty());
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, AScriptWaitsForAnObjectToShowAtMostItsSeconds) {
    for (bool shows : {true, false}) {
        SCOPED_TRACE(shows ? "it shows" : "it never shows");
        fb::Engine engine(widgettest::quietConfig());
        fb::Object& root = canvas(engine);
        fb::Object& later = panel(engine, &root, "later", {200, 600, 200, 80});
        later.setActive(false);
        int clicks = 0;
        panel(engine, &root, "ok", {200, 800, 200, 80}).addComponent<fb::Button>().addListener([&] { ++clicks; });
        // The 2 is the longest the script waits, not a fixed delay. When it runs out, the player
        // notes a problem and still goes on to the click.
        fb::ScriptPlayer player(engine, fb::Script::parse("wait-for Canvas/later 2\nclick Canvas/ok\n", "test"));
        double clickedAt = -1;
        // 300 frames at 60 per second are 5 seconds, well beyond the 2 second limit.
        for (int frame = 0; frame < 300 && !player.finished(); ++frame) {
            // Frame 30 falls at 0.5 seconds. The click is expected between 0.5 and 0.6, which
            // leaves a few frames for noticing the object and for the press and release.
            if (shows && frame == 30) later.setActive(true);
            player.beforeFrame();
            engine.step(1.0 / 60);
            // Keeps only the time of the first frame with a click; -1 stands for none so far.
            if (clicks > 0 && clickedAt < 0) clickedAt = engine.time().time;
        }
        EXPECT_EQ(clicks, 1);
        if (shows) {
            EXPECT_TRUE(player.problems().empty());
            EXPECT_NEAR(clickedAt, 0.55, 0.05);
        } else {
            ASSERT_EQ(player.problems().size(), 1u);
            // The message begins with the name given to parse() and the number of the script line
            // that failed.
            EXPECT_NE(player.problems()[0].find("test:1: 'Canvas/later' did not show within 2 seconds"),
                      std::string::npos)
                << player.problems()[0];
            EXPECT_NEAR(clickedAt, 2.05, 0.05);
        }
    }
}

} // namespace
