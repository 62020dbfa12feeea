// The daily quest window (dailyQuestMenu): one bar per quest with its icon, text, progress and
// reward button, and the bonus window that offers to double a reward by video. The quests and
// their payments are the daily quest controller's (rewards/rudarOduvDailyQuetController); the
// reward and bonus buttons call it directly. The Quests button of the head-up display opens the
// window; every redraw of the game state keeps the quest marks and the bonus window in step.
#pragma once

#include "ui/UiWindow.h"

namespace forgebound {

class rudarOduvDailyQuetController;

class DailyQuestWindow : public UiWindowOf<DailyQuestWindow> {
public:
    using UiWindowOf::UiWindowOf;

    fb::ObjectRef dailyQuestMenu, dailyQuestBonusWindow;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    void refreshOpen(mergeGameController& g) override;

    // The Quests button of the extra-function list: closes the list and opens the window.
    void clickDailyQuestBtn();
    void openDailyQuestMenu();
    void closeDailyQuestMenu();
    void refreshDailyQuestUI();

private:
    rudarOduvDailyQuetController* quests() const;
};

} // namespace forgebound
