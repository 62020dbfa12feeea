/*
 * Turns the answers of the game service into text for two windows. Each show method builds two
 * strings side by side, one for names and one for values, and they stay level only because a row
 * adds one line to both. The private show() then looks up the window, writes its texts and makes
 * it visible. A failed request takes the same path with a single message and no values. No answer
 * is kept here, so each call writes both columns anew.
 */
#include "ui/GameServicesWindows.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

#include <cmath>

namespace forgebound {

void GameServicesWindows::fields(fb::Fields& f) {
    f("leaderboardWindow", leaderboardWindow)("achievementWindow", achievementWindow);
}

void GameServicesWindows::methods(UiWindowMethods& m) {
    m.add<&GameServicesWindows::closeLeaderboards>("closeLeaderboards");
    m.add<&GameServicesWindows::closeAchievements>("closeAchievements");
}

// Without a game controller even gold falls back to plain digits.
std::string GameServicesWindows::scoreText(const std::string& id, int64_t score) const {
    mergeGameController* g = game();
    // Gold grows past what plain digits can show; the other boards count levels and kills.
    if (g && id == "maxMoney") return g->data().changeBigNumToGameStr(static_cast<double>(score));
    return std::to_string(score);
}

namespace {

// A window's two columns of text, line by line: names on the left, values on the right.
struct Columns {
    std::string names, values;
    // An empty value still adds its line break, which keeps later values beside their names. A
    // name that itself holds a line break would push the columns apart.
    void row(const std::string& name, const std::string& value = {}) {
        names += name + "\n";
        values += value + "\n";
    }
};

} // namespace

// The player's own bests come first, in the order of the pages. If no page has the chosen id, the
// list of best players is left out.
void GameServicesWindows::showLeaderboards(const std::vector<fb::LeaderboardPage>& pages, const std::string& chosen) {
    const fb::Localization& loc = engine().localization();
    Columns c;
    c.row(loc.text("leaderboard.yourBest"));
    const fb::LeaderboardPage* chosenPage = nullptr;
    for (const fb::LeaderboardPage& page : pages) {
        // The test is for a score being present, so a score of 0 is written as 0 and not as the
        // "none" text.
        c.row(loc.text("leaderboard." + page.id),
              page.playerScore ? scoreText(page.id, *page.playerScore) : loc.text("leaderboard.none"));
        if (page.id == chosen) chosenPage = &page;
    }
    if (chosenPage) {
        // A blank line in both columns sets the two parts apart.
        c.row({});
        c.row(loc.text("leaderboard.bestPlayers") + " " + loc.text("leaderboard." + chosen));
        if (chosenPage->top.empty()) c.row(loc.text("leaderboard.none"));
        for (const fb::LeaderboardEntry& entry : chosenPage->top)
            c.row(std::to_string(entry.rank) + ". " + (entry.isPlayer ? loc.text("leaderboard.you") : entry.player),
                  scoreText(chosen, entry.score));
    }
    show(leaderboardWindow, "leaderboard.title", c.names, c.values);
}

// An id missing from the progress map counts as 0 percent, so it is still listed.
void GameServicesWindows::showAchievements(const std::vector<std::string>& ids,
                                           const std::map<std::string, double>& progress) {
    const fb::Localization& loc = engine().localization();
    Columns c;
    int done = 0;
    for (const std::string& id : ids) {
        auto it = progress.find(id);
        const double percent = it == progress.end() ? 0 : it->second;
        if (percent >= 100) ++done;
        // Rounding down keeps 99.7 at "99%"; a full hundred appears only as the "done" text.
        c.row(loc.text("achievement." + id), percent >= 100
                                                 ? loc.text("achievement.done")
                                                 : std::to_string(static_cast<int>(std::floor(percent))) + "%");
    }
    // The summary goes in front once the loop has counted, one line on each side, such as "3 / 10"
    // beside its label.
    show(achievementWindow, "achievement.title", loc.text("achievement.completed") + "\n" + c.names,
         std::to_string(done) + " / " + std::to_string(ids.size()) + "\n" + c.values);
}

// The empty values text clears numbers left by an earlier answer.
void GameServicesWindows::showFailed(bool leaderboards) {
    show(leaderboards ? leaderboardWindow : achievementWindow, leaderboards ? "leaderboard.title" : "achievement.title",
         engine().localization().text("gameServices.failed"), {});
}

void GameServicesWindows::show(fb::ObjectRef ref, const std::string& titleKey, const std::string& names,
                               const std::string& values) {
    fb::Object* window = engine().get(ref);
    if (!window) return;
    uiPaths::setText(window, "title", engine().localization().text(titleKey));
    uiPaths::setText(window, "content", names);
    uiPaths::setText(window, "values", values);
    uiPaths::setText(window, "closeButton/label", engine().localization().text("engine.ok"));
    window->setActive(true);
}

void GameServicesWindows::closeLeaderboards() {
    playButtonSound();
    setActive(leaderboardWindow, false);
}

void GameServicesWindows::closeAchievements() {
    playButtonSound();
    setActive(achievementWindow, false);
}

} // namespace forgebound
