/*
 * Shows the daily quests as rows and keeps their mark and bonus window up to date. The quest
 * controller owns all the data; this code only reads it, on opening and on each refreshOpen.
 * Opening clears the quest mark, and refreshOpen sets it again while a finished quest is unpaid.
 * Payment is not handled here, so a row changes only when refreshDailyQuestUI runs again.
 */
#include "ui/DailyQuestWindow.h"

#include "rewards/rudarOduvDailyQuetController.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Toggle.h"
#include "platform/Tweens.h"

#include <string>

namespace forgebound {
namespace {

using uiPaths::setInteractable;
using uiPaths::setShown;
using uiPaths::setSprite;
using uiPaths::setText;

// Progress colours: grey while unfinished, green when finished but not yet rewarded, yellow once
// rewarded.
const fb::Color kGreen{0.3f, 0.85f, 0.3f, 1}, kYellow{1, 0.85f, 0.25f, 1}, kGrey{0.78f, 0.82f, 0.88f, 1};

} // namespace

void DailyQuestWindow::fields(fb::Fields& f) {
    f("dailyQuestMenu", dailyQuestMenu)("dailyQuestBonusWindow", dailyQuestBonusWindow);
}

void DailyQuestWindow::methods(UiWindowMethods& m) {
    m.add<&DailyQuestWindow::clickDailyQuestBtn>("clickDailyQuestBtn");
    m.add<&DailyQuestWindow::openDailyQuestMenu>("openDailyQuestMenu");
    m.add<&DailyQuestWindow::closeDailyQuestMenu>("closeDailyQuestMenu");
}

rudarOduvDailyQuetController* DailyQuestWindow::quests() const {
    mergeGameController* g = game();
    return g ? g->component<rudarOduvDailyQuetController>(g->dailyQuestController) : nullptr;
}

// The mark and the bonus window are handled even while the quest window is closed; the rows are
// redrawn only when it is open.
void DailyQuestWindow::refreshOpen(mergeGameController&) {
    rudarOduvDailyQuetController* q = quests();
    if (!q) return;
    if (q->hasUnpaidFinishedQuest()) ui().notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE::DAILY_QUEST_TYPE, true);
    fb::Object* bonus = engine().get(dailyQuestBonusWindow);
    // A negative index means no quest waits for its bonus decision; otherwise it is a position in
    // dailyQuests.
    const bool waiting = q->currDailyQuestFinishedIndex >= 0;
    // Acts only when the window's state differs from what is wanted. Redraws in between therefore
    // neither restart the growing animation nor switch the double button back on.
    if (bonus && bonus->activeSelf() != waiting) {
        bonus->setActive(waiting);
        if (waiting) {
            const auto& quest = q->dailyQuests[static_cast<size_t>(q->currDailyQuestFinishedIndex)];
            const fb::Localization& l = engine().localization();
            setText(bonus, "title", l.text("quest.bonusTitle"));
            setText(bonus, "money_num", "x" + std::to_string(quest.rewardNum));
            setText(bonus, "doubleButton/label", "x2");
            setText(bonus, "closeButton/label", l.text("quest.collect"));
            // Enabled anew on each opening, so a button left disabled by an earlier bonus does not
            // carry over.
            setInteractable(bonus, "doubleButton", true);
            bonus->setLocalScale({0.6f, 0.6f, 1});
            engine().tweens().scale(*bonus, {1, 1, 1}, 0.25f);
        }
    }
    if (isOpen(dailyQuestMenu)) refreshDailyQuestUI();
}

void DailyQuestWindow::clickDailyQuestBtn() {
    fb::Object* toggle = engine().get(ui().extraFuncBtn);
    // The list's toggle may be missing; the quest window opens all the same.
    if (auto* t = toggle ? toggle->getComponent<fb::Toggle>() : nullptr) t->setIsOn(false, false);
    // Opening comes before the loop because it asks for the quest mark to be cleared, and the loop
    // counts the marks still shown.
    openDailyQuestMenu();
    // The list closes behind the window; its toggle keeps a mark only while an entry still has one.
    bool marked = false;
    for (fb::ObjectRef entry : ui().extraFuncList) {
        // The mark is read before its entry is hidden. Once one is found the remaining entries are
        // no longer asked, but they are still hidden.
        marked = marked || uiPaths::isShown(engine().get(entry), "infor_indicator");
        setActive(entry, false);
    }
    if (!marked) setShown(toggle, "infor_indicator", false);
}

void DailyQuestWindow::openDailyQuestMenu() {
    playButtonSound();
    fb::Object* menu = engine().get(dailyQuestMenu);
    if (!menu || !quests()) return;
    // Only a closed menu is scaled up from 0.8; a call while it is open just refreshes the rows.
    if (!menu->activeSelf()) {
        menu->setActive(true);
        menu->setLocalScale({0.8f, 0.8f, 1});
        engine().tweens().scale(*menu, {1, 1, 1}, 0.2f);
    }
    ui().notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE::DAILY_QUEST_TYPE, false);
    refreshDailyQuestUI();
}

void DailyQuestWindow::closeDailyQuestMenu() {
    playButtonSound();
    setActive(dailyQuestMenu, false);
}

void DailyQuestWindow::refreshDailyQuestUI() {
    fb::Object* menu = engine().get(dailyQuestMenu);
    rudarOduvDailyQuetController* q = quests();
    if (!menu || !q) return;
    const fb::Localization& l = engine().localization();
    setText(menu, "title", l.text("quest.title"));
    // The window has eight rows, named from 1, so quest 0 fills dailyDutyBar1. With five quests,
    // rows 6 to 8 are hidden; a ninth quest would get no row.
    for (size_t i = 0; i < 8; ++i) {
        fb::Object* bar = menu->find("updateView/Viewport/dailyDutyBar" + std::to_string(i + 1));
        if (!bar) continue;
        if (i >= q->dailyQuests.size()) {
            bar->setActive(false);
            continue;
        }
        bar->setActive(true);
        const rudarOduvDailyQuetController::questAttri& quest = q->dailyQuests[i];
        setSprite(bar, "skill_icon", quest.questIcon);
        std::string text = l.text("quest.type" + std::to_string(static_cast<int>(quest.type)));
        // Replaces the first "{n}", three characters long, with the target: "Win {n} fights" and
        // 20 give "Win 20 fights". A text without it stays as it is.
        if (size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(quest.questNum));
        setText(bar, "content", text);
        setText(bar, "money_num", std::to_string(quest.rewardNum));
        setSprite(bar, "money_icon", quest.rewardType == DAILY_QUEST_REWARD_TYPE::DIAMOND_TYPE ? "gem" : "gold");
        setText(bar, "getRewardButton/label", l.text("quest.get"));
        const bool finished = quest.finished();
        // The reward button and its mark share one condition, finished and not yet rewarded, so a
        // paid quest offers nothing more.
        setInteractable(bar, "getRewardButton", finished && !quest.isRewarded);
        setShown(bar, "indicatorFinished", finished && !quest.isRewarded);
        if (!finished) {
            // U+FF0F, the full-width slash.
            setText(bar, "progress",
                    std::to_string(quest.currProgressNum) + "\xEF\xBC\x8F" + std::to_string(quest.questNum));
            uiPaths::setTextColor(bar, "progress", kGrey);
        } else {
            setText(bar, "progress", l.text(quest.isRewarded ? "quest.rewarded" : "quest.finished"));
            uiPaths::setTextColor(bar, "progress", quest.isRewarded ? kYellow : kGreen);
        }
    }
}

} // namespace forgebound
