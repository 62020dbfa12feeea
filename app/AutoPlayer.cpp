/*
 * Turns what the screen and the save show into queued pointer steps, and keeps statistics of the
 * run. Each call first updates the gold count, then either sends one queued step or, with the
 * queue empty and the think time over, takes one decision. A decision tries the first run,
 * revival, scene change, habits, hero upgrades and board in that order and stops at the first that
 * acts. Longer tasks such as changing the scene hold no script: each decision reads the windows
 * again and taps the next button. The flag progressed_ carries the result of a decision back to
 * the idle statistics.
 */
#include "app/AutoPlayer.h"

#include "board/mergeCellController.h"
#include "board/mergeItemController.h"

#include "core/mergeGameController.h"
#include "ui/BoardWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace forgebound {
namespace {

// The buttons of the first run, in the order they come up.
constexpr const char* kFirstRunButtons[] = {"Canvas/MergeStory/MergeStoryFinishBtn",
                                            "Canvas/MergeChooseCharMenu/characterChooseMenu/confirmBtn",
                                            "Canvas/tutorialSimpleShowMenu/picture/okBtn"};

} // namespace

// The habits live as long as the player, so their own timers and states last from one decision to
// the next.
AutoPlayer::AutoPlayer(double thinkSeconds) : thinkSeconds_(thinkSeconds), habits_(makeAutoHabits()) {}

AutoPlayer::~AutoPlayer() = default;

// A drawn frame at x 100, y 40 with size 60 by 20 gives the point 130, 50.
fb::Vec2 AutoPlayer::centre(const fb::Object& o) {
    fb::Rect r = o.uiFrame().drawn();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// With a revival at 30 gems this keeps 60.
int32_t AutoPlayer::gemsKeptForRevival(const mergeUIController& ui) { return 2 * ui.reviveDiamondCost; }

// Accepts null, so the result of a lookup can be passed in unchecked.
bool AutoPlayer::shown(const fb::Object* o) { return o && o->activeInHierarchy(); }

// May need two decisions: while no entry of the list offers the settings button, the toggle is
// tapped, and a later call finds the button in the opened list.
bool AutoPlayer::openOptionMenu(fb::Engine& engine, mergeUIController& ui) {
    for (fb::ObjectRef entry : ui.extraFuncList)
        if (fb::Object* settings = buttonCalling(engine.get(entry), "clickSettingStaticsBtn"))
            if (tap(engine, settings)) return true;
    return tap(engine, engine.get(ui.extraFuncBtn));
}

// Matches the name of a bound click method rather than an object name, so it does not depend on
// where the button sits below root. A null or hidden root gives nullptr, which tap() accepts and
// answers with false.
fb::Object* AutoPlayer::buttonCalling(fb::Object* root, const std::string& method) {
    if (!shown(root)) return nullptr;
    for (fb::Button* button : root->getComponentsInChildren<fb::Button>())
        for (const fb::MethodBinding& b : button->onClick().entries())
            if (b.method == method) return &button->object();
    return nullptr;
}

// Sends at most one queued step per call, so a drag spreads over four frames. No new decision is
// taken until the queue is empty, which means a decision sees the screen after the whole gesture
// was sent.
void AutoPlayer::operator()(fb::Engine& engine) {
    noteGold(engine);
    fb::EventSystem& events = engine.events();
    if (!steps_.empty()) {
        // Copied, because pop_front destroys the element that front refers to.
        pointerStep s = steps_.front();
        steps_.pop_front();
        switch (s.kind) {
        case pointerStep::Kind::Tap:
            events.pointerDown(0, s.at);
            events.pointerUp(0, s.at);
            break;
        case pointerStep::Kind::Down: events.pointerDown(0, s.at); break;
        case pointerStep::Kind::Move: events.pointerMove(0, s.at); break;
        case pointerStep::Kind::Up: events.pointerUp(0, s.at); break;
        }
        return;
    }
    const double now = engine.time().time;
    if (now < nextThink_) return;
    nextThink_ = now + thinkSeconds_;
    if (firstRun(engine)) return;
    mergeGameController* game = engine.singleton<mergeGameController>();
    mergeUIController* ui = game ? mergeUIController::of(*game) : nullptr;
    if (!game || !ui || !game->hasSaveData()) return;
    const bool fallen = shown(engine.get(ui->failBloodEffect));
    // Counts only the change from hidden to shown; an effect that stays up over several decisions
    // is one fall.
    if (fallen && !heroFallen_) ++bossFalls_;
    heroFallen_ = fallen;
    // Progress is a merge or a purchase; looking through the boards and menus is not.
    progressed_ = false;
    decide(engine, *game, *ui);
    if (progressed_) lastAction_ = now;
    // After a decision with progress the difference is 0. Otherwise it grows with game time, and
    // the maximum keeps the longest gap.
    longestIdle_ = std::max(longestIdle_, now - lastAction_);
    noteAdvance(*game, now);
}

void AutoPlayer::noteAdvance(const mergeGameController& game, double now) {
    const gameSaveData::gameSaveStatus& s = game.savedGame();
    const gameSaveData::heroAttribute& h = s.heroGameAttri;
    const std::array<int64_t, 6> seen{s.gameSceneIndex,
                                      s.gameLevel,
                                      h.heroEquipment.weaponCurrUse.ID,
                                      h.heroEquipment.armorCurrUse.ID,
                                      h.heroEquipment.helmetCurrUse.ID,
                                      h.heroAllAbilityBonusLvl};
    // A change in any of the six values restarts the stall clock. Spent gold restarts it too,
    // through noteGold().
    if (seen != advance_) lastAdvance_ = now;
    advance_ = seen;
    longestStall_ = std::max(longestStall_, now - lastAdvance_);
}

// Every frame, so that a purchase and the coins of the same moment rarely meet in one step: a
// rise of the purse is gold earned, a fall is gold spent (a purchase, which counts as progress).
void AutoPlayer::noteGold(fb::Engine& engine) {
    mergeGameController* game = engine.singleton<mergeGameController>();
    if (!game || !game->hasSaveData()) return;
    const double gold = game->wallet().gold();
    // A negative frameGold_ means there is no earlier reading, so the gold already in the save is
    // not counted as earned. Readings of 100, 130 and 90 add 30 to goldEarned_ and then restart
    // the stall clock at the fall.
    if (frameGold_ >= 0 && gold > frameGold_) goldEarned_ += gold - frameGold_;
    if (frameGold_ >= 0 && gold < frameGold_) lastAdvance_ = engine.time().time;
    frameGold_ = gold;
    // Second 125 belongs to minute 2. Only the first call within a new minute adds a sample.
    const auto minute = static_cast<int64_t>(engine.time().time / 60);
    if (minute == minute_) return;
    minute_ = minute;
    earnedByMinute_.push_back(goldEarned_);
    // Sixty-one samples one minute apart span sixty minutes, so the front is the total of an hour
    // ago.
    if (earnedByMinute_.size() > 61) earnedByMinute_.pop_front();
}

// Subtracts the oldest kept sample from the present total. During the first hour that sample is
// the 0 stored at the first reading, so the result covers the whole run so far.
double AutoPlayer::goldEarnedLastHour() const {
    return earnedByMinute_.empty() ? goldEarned_ : goldEarned_ - earnedByMinute_.front();
}

// The order is a priority, and a step that returns true ends the decision. The board comes last
// because it nearly always finds something to tap and would starve whatever stood behind it.
void AutoPlayer::decide(fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    if (revive(engine, ui)) return;
    if (switchScene(engine, game, ui)) return;
    for (const std::unique_ptr<AutoHabit>& habit : habits_)
        if (habit->act(*this, engine, game, ui)) return;
    if (heroUpgrades(engine, ui)) return;
    board(engine, game, ui);
}

// True means the tap is queued, not that its effect is visible; the pointer events go out on a
// later call. An object without a Button component is accepted as long as it is shown and can be
// hit.
bool AutoPlayer::tap(fb::Engine& engine, fb::Object* button) {
    if (!shown(button)) return false;
    if (auto* b = button->getComponent<fb::Button>(); b && !b->interactable()) return false;
    fb::Vec2 at = centre(*button);
    // A person cannot press what a notice or window covers.
    fb::Object* hit = engine.events().raycast(at);
    // The ray may meet a label or picture inside the button, so a child counts as a hit as well.
    if (!hit || !(hit == button || hit->isChildOf(button))) return false;
    steps_.push_back({pointerStep::Kind::Tap, at});
    ++taps_;
    return true;
}

// Makes none of the checks of tap(): the caller has to know that the point is visible and
// uncovered.
void AutoPlayer::tapAt(fb::Vec2 at) {
    steps_.push_back({pointerStep::Kind::Tap, at});
    ++taps_;
}

// A drag from 0, 0 to 100, 40 passes through 50, 20. The separate moves give the event system a
// pointer in motion between press and release.
void AutoPlayer::drag(fb::Vec2 from, fb::Vec2 to) {
    fb::Vec2 mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    steps_.push_back({pointerStep::Kind::Down, from});
    steps_.push_back({pointerStep::Kind::Move, mid});
    steps_.push_back({pointerStep::Kind::Move, to});
    steps_.push_back({pointerStep::Kind::Up, to});
    ++drags_;
}

// Keeps no record of finished steps: each decision tries all paths again, and tap() refuses those
// that are missing or hidden.
bool AutoPlayer::firstRun(fb::Engine& engine) {
    for (const char* path : kFirstRunButtons)
        if (tap(engine, engine.find(path))) return true;
    return false;
}

// Returns false when the button cannot be tapped, so an open revive window alone does not block
// the rest of the decision.
bool AutoPlayer::revive(fb::Engine& engine, mergeUIController& ui) {
    fb::Object* window = engine.get(ui.reviveWindow);
    return shown(window) && tap(engine, buttonCalling(window, "chooseReviveHero1"));
}

// Takes one step per call towards a scene: open the extra list, open the map, choose the scene,
// confirm. The current scene is marked as visited on each call, in memory only, so a new player
// starts with no visits.
bool AutoPlayer::switchScene(fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    const gameSaveData::gameSaveStatus& status = game.savedGame();
    const int32_t current = status.gameSceneIndex;
    if (current >= 0 && current < 5) visited_[static_cast<size_t>(current)] = true;
    int32_t target = -1;
    // Takes the lowest scene above the current one that is unlocked and not yet visited. In scene
    // 1, with 2 and 3 unlocked and neither visited, the target is 2. Lower scenes are not
    // considered.
    for (int32_t i = current + 1; i < 5 && target < 0; ++i)
        if (status.mapUnlocked[static_cast<size_t>(i)] && !visited_[static_cast<size_t>(i)]) target = i;
    fb::Object* map = engine.get(ui.mapMenu);
    if (target < 0) {
        // Nothing new to go to: a map or scene window left open (a notice of requirements that are
        // not met yet) is closed, as it covers the boards.
        if (fb::Object* notice = engine.get(ui.mapNoticeWindow); shown(notice))
            return tap(engine, buttonCalling(notice, "closeMapNoticeWindow"));
        return shown(map) && tap(engine, buttonCalling(map, "battleSceneSelectOpen"));
    }

    if (shown(map)) {
        fb::Object* notice = engine.get(ui.mapNoticeWindow);
        // Confirms only when the notice belongs to the target. If another scene was chosen, the
        // line below picks the target first, for example with the method battleSceneSelectChoose2.
        if (shown(notice) && game.sceneChosenOnMap() == target)
            return tap(engine, buttonCalling(notice, "clickChangeSceneBtn"));
        return tap(engine, buttonCalling(map, "battleSceneSelectChoose" + std::to_string(target)));
    }
    for (fb::ObjectRef entry : ui.extraFuncList)
        if (fb::Object* mapEntry = buttonCalling(engine.get(entry), "clickMapBtn")) return tap(engine, mapEntry);
    return tap(engine, engine.get(ui.extraFuncBtn));
}

// Opening the menu and buying in it are separate decisions. While it is open each decision buys
// one upgrade, and when no row can be tapped it taps the menu's own toggle button to close it.
bool AutoPlayer::heroUpgrades(fb::Engine& engine, mergeUIController& ui) {
    fb::Object* menu = engine.get(ui.heroUpdateMenu);
    if (!shown(menu)) {
        const double now = engine.time().time;
        if (now < nextUpgradeLook_) return false;
        // A look at the hero menu now and then; the board gets the rest of the gold.
        nextUpgradeLook_ = now + 20;
        for (const mergeUIController::funcBtnUIAttri& f : ui.funcBtns)
            if (f.btnType == UI_FUNC_BTN_TYPE::HERO_UPDATE_TYPE) return tap(engine, engine.get(f.btn));
        return false;
    }
    for (const mergeUIController::heroUpdateFuncAttri& page : ui.heroUpdateFuncAttris) {
        if (!shown(engine.get(page.menuObj))) continue;
        // Rows are tried in their listed order, and tap() passes over buttons that are not
        // interactable.
        for (const mergeUIController::heroUpdateUIAttri& row : page.heroUpdateUIAttrs)
            if (tap(engine, engine.get(row.updateBtn))) return progressed_ = true;
    }
    return tap(engine, buttonCalling(menu, "openHeroUpdateMenu"));
}

// Goes from the most to the least useful step: choose a board if none is active, deal with the
// cell purchase window, merge, buy an item, ask for another cell, and finally change the board.
bool AutoPlayer::board(fb::Engine& engine, mergeGameController& game, mergeUIController& ui) {
    const int active = ui.window<BoardWindow>().activeBoard();
    if (active < 0) return tap(engine, engine.get(ui.equipUIStatus[0].chooseEquipBtn));

    fb::Object* buyCell = engine.get(ui.buyCellWindow);
    // Buys if the button can be tapped and otherwise closes the window. The assignment marks
    // progress only for the purchase.
    if (shown(buyCell))
        return (progressed_ = tap(engine, buttonCalling(buyCell, "buyNewCell"))) ||
               tap(engine, buttonCalling(buyCell, "closeBuyCellWindow"));

    fb::Object* group = engine.get(ui.equipUIStatus[static_cast<size_t>(active)].mergeGroup);
    if (!shown(group)) return false;
    // Maps an item ID to the first cell that holds it, which becomes the target of a merge.
    std::map<int32_t, fb::Object*> firstOfLevel;
    for (fb::Object* cell : group->children()) {
        auto* c = cell->getComponent<mergeCellController>();
        if (!c || !cell->activeInHierarchy()) continue;
        mergeItemController* item = c->item();
        const gameSaveData::equipNormalAttribute* record = item ? item->equipAttribue() : nullptr;
        if (!record) continue;
        // emplace leaves an existing entry alone. With IDs 3, 5, 3 the third cell finds the first
        // and its item is dragged there, provided an entry for ID 4 exists; without a next entry
        // the pair stays as it is.
        auto [it, first] = firstOfLevel.emplace(record->ID, cell);
        if (!first && game.equipEntry(active, record->ID + 1)) {
            drag(centre(item->object()), centre(*it->second));
            return progressed_ = true;
        }
    }

    const bool hasFreeCell = ui.window<BoardWindow>().firstFreeCell(active) != nullptr;
    // An item is bought only when a cell is free to take it. On a full board the button for more
    // cells is tried instead, and that tap alone is not progress.
    if (hasFreeCell && tap(engine, engine.get(ui.addNewItemBtn))) return progressed_ = true;
    if (!hasFreeCell && tap(engine, engine.get(ui.equipUIStatus[static_cast<size_t>(active)].addMergeCellBtn)))
        return true;
    // Nothing to do here: look at the next board.
    return tap(engine, engine.get(ui.equipUIStatus[static_cast<size_t>((active + 1) % 3)].chooseEquipBtn));
}

// Adding 0.5 before the cast rounds to the nearest minute: 89 seconds print as 1 and 90 as 2. Worn
// IDs count from 0 and are printed one higher.
std::string progressLine(fb::Engine& engine, double gameSeconds) {
    char line[256];
    const int minutes = static_cast<int>(gameSeconds / 60 + 0.5);
    mergeGameController* game = engine.singleton<mergeGameController>();
    if (!game || !game->hasSaveData()) {
        std::snprintf(line, sizeof line, "[%3d min] no game yet", minutes);
        return line;
    }
    const gameSaveData::gameSaveStatus& s = game->savedGame();
    const gameSaveData::equipmentAttribute& e = s.heroGameAttri.heroEquipment;
    std::snprintf(line, sizeof line, "[%3d min] scene %d level %d-%d kills %lld gold %.0f gems %d worn %d/%d/%d",
                  minutes, s.gameSceneIndex, s.gameLevel, game->subLevelInPlay(),
                  static_cast<long long>(game->monstersKilled()), s.heroGameAttri.moneyNum, s.heroGameAttri.diamondNum,
                  e.weaponCurrUse.ID + 1, e.armorCurrUse.ID + 1, e.helmetCurrUse.ID + 1);
    return line;
}

} // namespace forgebound
