// A small game scene for the board tests: the game controller with the real item catalogue and
// the UI controller and the window stack with the real board (data/scenes/mergeScene/ui/board.json
// and the new-item notice over it), nothing else. A test prepares the save data, builds the boards
// and drives them with pointer input through the engine's event system, as a player would.
#pragma once

#include "app/GameSetup.h"
#include "board/BoardKinds.h"
#include "board/mergeCellController.h"
#include "board/mergeItemController.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace forgebound::boardtest {

namespace fs = std::filesystem;

inline const char* const kGroups[3] = {"Canvas/Board/weaponGroup", "Canvas/Board/armorGroup",
                                       "Canvas/Board/helmetGroup"};

// A directory of its own for each test.
inline fs::path tempDir() {
    fs::path dir = freshTestDir("board");
    fs::create_directories(dir / "scenes");
    return dir;
}

inline void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
}

// The scene, with copies of the game's tables and game scene parts beside it to include (an
// include may not leave the data directory).
inline void writeBoardScene(const fs::path& dir) {
    const fs::path data = FB_SOURCE_DIR "/data";
    const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(data / "tables", dir / "tables", copy);
    fs::copy(data / "scenes" / "mergeScene", dir / "scenes" / "mergeScene", copy);
    writeFile(dir / "scenes" / "boardTest.json", R"({"objects": [
  {"name": "GameControllers", "components": [
    {"type": "mergeGameController", "include": ["../tables/equipment.json"],
     "UIController": "Canvas", "maxCellGetAsdWatchNum": [3, 2, 3]},
    {"type": "STGDataController"}]},
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "components": [{"type": "Canvas"}, {"type": "WindowStack"},
                  {"type": "mergeUIController", "include": "mergeScene/ui/boardFields.json"}],
   "children": [{"include": "mergeScene/ui/board.json"},
                {"include": "mergeScene/ui/newEquipNotice.json"}]}
]})");
    if (!fs::exists(dir / "localization")) fs::create_directory_symlink(data / "localization", dir / "localization");
}

class BoardGame : public GameHarness {
public:
    // `prepare` changes the fresh save data before the boards are built.
    explicit BoardGame(fs::path dir, const std::function<void(mergeGameController&)>& prepare = {})
        : dir_(std::move(dir)) {
        writeBoardScene(dir_);
        start(prepare);
    }

    // A new engine on the same directory: new game data, changed by `prepare`, then the boards.
    void start(const std::function<void(mergeGameController&)>& prepare) {
        startEngine(dir_, dir_ / "save", "English", "boardTest");
        game().creatGameData();
        if (prepare) prepare(game());
        ui().creatEquipCell();
        step();
    }

    // Saves, then a new engine on the same files loads the saved game, as a restart would.
    void saveAndRestart() {
        game().saveGame();
        startEngine(dir_, dir_ / "save", "English", "boardTest");
        step();
    }

    gameSaveData::gameSaveStatus& status() { return game().saveRecord().gameData; }
    BoardRecords board(int b) { return boardOf(status(), b); }

    std::string cellPath(int b, int cell) const { return std::string(kGroups[b]) + "/cell" + std::to_string(cell); }
    fb::Object& cell(int b, int c) { return at(cellPath(b, c)); }
    mergeCellController& cellController(int b, int c) { return *cell(b, c).getComponent<mergeCellController>(); }
    // The level (ID) of the item shown in a cell, or -1 for an empty cell.
    int levelIn(int b, int c) {
        mergeItemController* item = cellController(b, c).item();
        gameSaveData::equipNormalAttribute* record = item ? item->equipAttribue() : nullptr;
        return record ? record->ID : -1;
    }

    // Where a widget is now, after the grids placed what changed since the last frame.
    fb::Vec2 centre(const std::string& path) {
        fb::layoutUi(*engine_);
        return at(path).worldPosition().xy();
    }
    // Presses at `from`, drags past the threshold and along to `to`, without letting go.
    void press(fb::Vec2 from, fb::Vec2 to, int pointer = 0) {
        fb::EventSystem& events = engine_->events();
        events.pointerDown(pointer, from);
        events.pointerMove(pointer, {from.x + 20, from.y});
        events.pointerMove(pointer, to);
        step();
    }
    void release(fb::Vec2 at, int pointer = 0) {
        engine_->events().pointerUp(pointer, at);
        step();
    }
    // A whole drag gesture in one frame, then time for a flight back to end.
    void drag(fb::Vec2 from, fb::Vec2 to, bool settle = true) {
        fb::EventSystem& events = engine_->events();
        events.pointerDown(0, from);
        events.pointerMove(0, {from.x + 20, from.y});
        events.pointerMove(0, to);
        events.pointerUp(0, to);
        step();
        if (settle) run(mergeItemController::kReturnSeconds + 0.1);
    }
    void dragCell(int b, int from, int to) { drag(centre(cellPath(b, from)), centre(cellPath(b, to))); }
    void tap(const std::string& path) {
        fb::Vec2 p = centre(path);
        engine_->events().pointerDown(0, p);
        engine_->events().pointerUp(0, p);
        step();
    }
    std::string textOf(const std::string& path) { return at(path).getComponent<fb::Text>()->text(); }

private:
    fs::path dir_;
};

// Items of a board: level per cell, in cell order (for a save prepared by a test).
inline void putItems(mergeGameController& game, int b, std::initializer_list<std::pair<int, int>> cellAndLevel) {
    BoardRecords records = boardOf(game.saveRecord().gameData, b);
    records.items.clear();
    for (auto [cell, level] : cellAndLevel)
        records.items.push_back(
            {level, game.equipTable(b)[static_cast<size_t>(level)].type, EQUIPMENT_CLASS::NORMAL, cell});
}

// Puts items of these levels on the hero, as a merge would have.
inline void wear(mergeGameController& game, int weapon, int armor, int helmet) {
    game.rudarOduvEquip(weapon, static_cast<int32_t>(game.equipTable(0)[static_cast<size_t>(weapon)].type));
    game.rudarOduvEquip(armor, 4);
    game.rudarOduvEquip(helmet, 5);
}

} // namespace forgebound::boardtest
