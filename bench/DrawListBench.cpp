// Building the draw list of a game-like screen (three boards of 15 cells with items and level
// texts in grids, a HUD of buttons and texts, a scrolling list, a battle of 40 sprites) and hit
// testing it. The draw list is built every frame, so it should stay far below the 4 ms a frame
// may spend drawing.
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Anchors and pivot all sit at (0, 0), so r can be given as a plain offset and size within the
// parent.
fb::Object& widget(fb::Engine& engine, fb::Object* parent, const std::string& name, fb::Rect r) {
    fb::Object& o = engine.createObject(name, parent);
    fb::RectLayout layout;
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    layout.sizeDelta = {r.w, r.h};
    o.setRect(layout);
    o.setLocalPosition({r.x, r.y, 0});
    return o;
}

// The width comes from the parent's sizeDelta, so the parent must already have its rect, as
// widget() gives it: a cell 120 wide gets a 120 by 30 label.
void labelled(fb::Engine& engine, fb::Object& parent, const std::string& words) {
    fb::Object& label = widget(engine, &parent, "label", {0, 0, parent.rect().sizeDelta.x, 30});
    label.addComponent<fb::Text>().setText(words);
}

// Builds the scene that both benchmarks share, so their times refer to the same objects.
void buildScreen(fb::Engine& engine) {
    fb::Object& camera = engine.createObject("camera");
    camera.addComponent<fb::Camera>().setViewport({0, 0, 720, 560});
    for (int i = 0; i < 40; ++i) {
        fb::Object& s = engine.createObject("sprite" + std::to_string(i));
        // Eight sprites to a row, centred roughly on the origin: x runs from -4 to 3 and y from -2
        // to 2. Sprite 13 lands at (1, -1).
        s.setLocalPosition({static_cast<float>(i % 8) - 4, static_cast<float>(i / 8) - 2, 0});
        s.addComponent<fb::SpriteRenderer>().setSprite("monster_part_" + std::to_string(i));
    }
    fb::Object& root = engine.createObject("Canvas");
    root.addComponent<fb::Canvas>();
    for (int b = 0; b < 3; ++b) {
        fb::Object& board = widget(engine, &root, "board" + std::to_string(b), {20, 600, 680, 560});
        board.addComponent<fb::Image>().setSprite("board_bg");
        auto& grid = board.addComponent<fb::GridLayout>();
        grid.setColumns(5);
        grid.setCellSize({120, 160});
        for (int c = 0; c < 15; ++c) {
            // Cells are all created at (0, 0) because the grid sets their places. Five columns
            // make three rows, 600 by 480 before any spacing, which fits the 680 by 560 board.
            fb::Object& cell = widget(engine, &board, "cell" + std::to_string(c), {0, 0, 120, 160});
            cell.addComponent<fb::Image>().setSprite("cell_bg");
            fb::Object& item = widget(engine, &cell, "mergeItem", {10, 10, 100, 100});
            item.addComponent<fb::Image>().setSprite("weapon_" + std::to_string(c));
            labelled(engine, cell, std::to_string(c + 1));
        }
        // The boards share one rectangle, so only the first is active; the other two stay in the
        // scene as hidden subtrees.
        board.setActive(b == 0);
    }
    for (int h = 0; h < 12; ++h) {
        // Six buttons go in each of two rows, at y 0 and y 1180. Button 7 is in column 1 of the
        // second row, at x 120, and a width of 110 leaves a gap of 10.
        fb::Object& button = widget(engine, &root, "hud" + std::to_string(h),
                                    {static_cast<float>(h % 6) * 120, h < 6 ? 0.f : 1180.f, 110, 90});
        button.addComponent<fb::Image>().setSprite("button");
        button.addComponent<fb::Button>();
        labelled(engine, button, "1.25M gold");
    }
    fb::Object& list = widget(engine, &root, "list", {40, 200, 640, 400});
    list.addComponent<fb::ScrollView>();
    fb::Object& viewport = widget(engine, &list, "Viewport", {0, 0, 640, 400});
    viewport.addComponent<fb::Image>();
    // Twenty rows of 100 fill the height of 2000, while the viewport is 400 tall, so about four
    // rows fit in view and the others lie outside it.
    fb::Object& content = widget(engine, &viewport, "Content", {0, 0, 640, 2000});
    content.addComponent<fb::GridLayout>().setCellSize({640, 100});
    for (int r = 0; r < 20; ++r) {
        fb::Object& row = widget(engine, &content, "row" + std::to_string(r), {0, 0, 640, 100});
        row.addComponent<fb::Image>().setSprite("row_bg");
        labelled(engine, row, "Quest number " + std::to_string(r));
    }
}

void BM_BuildDrawListOfAGameScreen(benchmark::State& state) {
    fb::EngineConfig config;
    config.logToStderr = false;
    fb::Engine engine(config);
    buildScreen(engine);
    size_t commands = 0;
    // The engine is not stepped, so every pass builds the list from the same unchanged scene. The
    // timing includes freeing the list, and the reported count is that of the last pass.
    for (auto _ : state) {
        fb::DrawList list = fb::buildDrawList(engine);
        commands = list.commands.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_BuildDrawListOfAGameScreen)->Unit(benchmark::kMicrosecond);

void BM_RaycastAGameScreen(benchmark::State& state) {
    fb::EngineConfig config;
    config.logToStderr = false;
    fb::Engine engine(config);
    buildScreen(engine);
    // In widget coordinates the point lies inside the boards' rectangle, x 20 to 700 and y 600 to
    // 1160, and below the scrolling list, which ends at y 600.
    for (auto _ : state) benchmark::DoNotOptimize(engine.events().raycast({300, 900}));
}
BENCHMARK(BM_RaycastAGameScreen)->Unit(benchmark::kMicrosecond);

} // namespace
