/*
 * Works out one goal word from the saved boards and gold, and shows it as a localized line in a
 * panel. Frame time adds up until checkSeconds is reached; then the word is worked out again, and
 * the panel and text change only when it differs from shown_. The summary calls the same goalOf
 * directly, so it does not depend on update having run.
 */
#include "ui/NextGoalHint.h"

#include "board/BoardKinds.h"
#include "core/mergeGameController.h"
#include "ui/UiWidgetPaths.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

#include <set>

namespace forgebound {
namespace {

// Whether a board holds two items of one level that still merge into a better one.
bool holdsPair(mergeGameController& game, BoardRecords records, int board) {
    std::set<int32_t> seen;
    for (const gameSaveData::equipNormalAttribute& item : records.items) {
        if (!game.equipEntry(board, item.ID + 1)) continue; // the top level merges into nothing new
        // insert reports false for an ID already in the set, so mergeable levels 3, 5, 3 give true
        // at the third item.
        if (!seen.insert(item.ID).second) return true;
    }
    return false;
}

} // namespace

std::string NextGoalHint::goalOf(mergeGameController& game) {
    if (!game.hasSaveData() || !game.isTutorialFinished()) return "none";
    if (game.levelInPlay() > 1) return "none";
    for (int board = 0; board < 3; ++board)
        if (holdsPair(game, boardOf(game, board), board)) return "merge";
    for (int board = 0; board < 3; ++board) {
        BoardRecords records = boardOf(game, board);
        // A full board, such as 12 items in 12 cells, never yields "buy", however much gold there
        // is.
        const bool room = static_cast<int32_t>(records.items.size()) < records.cellNum;
        if (room && game.heroValues().moneyNum >= records.buyCostNum) return "buy";
    }
    return "boss";
}

void NextGoalHint::update() {
    sinceCheck_ += engine().time().unscaledDeltaTime;
    if (sinceCheck_ < checkSeconds) return;
    sinceCheck_ = 0;
    auto* game = engine().singleton<mergeGameController>();
    const std::string goal = game ? goalOf(*game) : "none";
    if (goal == shown_) return;
    // shown_ starts empty, which equals no goal, so the first check sets the panel even for
    // "none".
    shown_ = goal;
    const bool show = goal != "none";
    if (fb::Object* panel = object().find("panel")) panel->setActive(show);
    const char* key = goal == "merge" ? "goal.merge" : goal == "buy" ? "goal.buy" : "goal.boss";
    if (show) uiPaths::setText(&object(), "panel/text", engine().localization().text(key));
}

void NextGoalHint::writeSummary(fb::Json& out) const {
    auto* game = engine().singleton<mergeGameController>();
    out["nextGoal"] = game ? goalOf(*game) : "none";
}

} // namespace forgebound
