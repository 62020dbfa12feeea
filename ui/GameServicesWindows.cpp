/*
 * Builds the whole text of a window as one string and hands it to show(), which fills the title,
 * body and close label and puts the window over the shared shade. No answer is stored here: each
 * call brings all its data and replaces the former text. A failed request goes the same way, with
 * an error text as the body. The close methods hide the window and the shade together.
 */
#include "ui/GameServicesWindows.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Text.h"

#include <cmath>

namespace forgebound {

void GameServicesWindows::fields(fb::Fields& f) {
    f("leaderboardWindow", leaderboardWindow)("achievementWindow", achievementWindow);
}

void GameServicesWindows::methods(UiWindowMethods& m) {
    m.add<&GameServicesWindows::closeLeaderboards>("closeLeaderboards");
    m.add<&GameServicesWindows::closeAchievements>("closeAchievements");
}

// Without a game controller a gold score falls back to plain digits.
std::string GameServicesWindows::scoreText(const std::string& id, int64_t score) const {
    mergeGameController* g = game();
    // Gold grows past what plain digits can show; the other boards count levels and kills.
    if (g && id == "maxMoney") return g->data().changeBigNumToGameStr(static_cast<double>(score));
    return std::to_string(score);
}

void GameServicesWindows::showLeaderboards(const std::vector<fb::LeaderboardPage>& pages, const std::string& chosen) {
    const fb::Localization& loc = engine().localization();
    std::string content = loc.text("leaderboard.yourBest") + "\n";
    // Points into the given pages, so it is good only during this call. It stays null when no page
    // has the chosen id, and the text then ends after the player's own scores.
    const fb::LeaderboardPage* chosenPage = nullptr;
    for (const fb::LeaderboardPage& page : pages) {
        content += loc.text("leaderboard." + page.id) + ": " +
                   (page.playerScore ? scoreText(page.id, *page.playerScore) : loc.text("leaderboard.none")) + "\n";
        if (page.id == chosen) chosenPage = &page;
    }
    if (chosenPage) {
        content += "\n" + loc.text("leaderboard.bestPlayers") + " " + loc.text("leaderboard." + chosen) + "\n";
        if (chosenPage->top.empty()) content += loc.text("leaderboard.none") + "\n";
        // Entries keep the order and the rank numbers of the answer; nothing is sorted here.
        for (const fb::LeaderboardEntry& entry : chosenPage->top)
            content += std::to_string(entry.rank) + ". " +
                       (entry.isPlayer ? loc.text("leaderboard.you") : entry.player) + "  " +
                       scoreText(chosen, entry.score) + "\n";
    }
    show(leaderboardWindow, "leaderboard.title", content);
}

void GameServicesWindows::showAchievements(const std::vector<std::string>& ids,
                                           const std::map<std::string, double>& progress) {
    const fb::Localization& loc = engine().localization();
    std::string content;
    int done = 0;
    for (const std::string& id : ids) {
        // The order of the ids sets the order of the lines, and an achievement without a progress
        // record counts as 0%.
        auto it = progress.find(id);
        const double percent = it == progress.end() ? 0 : it->second;
        if (percent >= 100) ++done;
        // Rounding down keeps 100% from appearing early: 99.6 reads 99%, and from 100 on the done
        // text takes its place.
        content += loc.text("achievement." + id) + ": " +
                   (percent >= 100 ? loc.text("achievement.done")
                                   : std::to_string(static_cast<int>(std::floor(percent))) + "%") +
                   "\n";
    }
    // The count is known only after the loop, so it is put in front of the finished lines, for
    // example 2 / 5.
    content = std::to_string(done) + " / " + std::to_string(ids.size()) + "\n" + content;
    show(achievementWindow, "achievement.title", content);
}

void GameServicesWindows::showFailed(bool leaderboards) {
    show(leaderboards ? leaderboardWindow : achievementWindow, leaderboards ? "leaderboard.title" : "achievement.title",
         engine().localization().text("gameServices.failed"));
}

void GameServicesWindows::show(fb::ObjectRef ref, const std::string& titleKey, const std::string& content) {
    fb::Object* window = engine().get(ref);
    // Leaves before the shade is switched on, since a shade without its window would have no close
    // button to remove it.
    if (!window) return;
    // Each child is looked up on its own, so a window lacking one of them still opens with the
    // rest filled.
    if (fb::Object* title = window->find("title"))
        if (auto* text = title->getComponent<fb::Text>()) text->setText(engine().localization().text(titleKey));
    if (fb::Object* body = window->find("content"))
        if (auto* text = body->getComponent<fb::Text>()) text->setText(content);
    if (fb::Object* close = window->find("closeButton/label"))
        if (auto* text = close->getComponent<fb::Text>()) text->setText(engine().localization().text("engine.ok"));
    setActive(ui().bgMask, true);
    window->setActive(true);
}

void GameServicesWindows::closeLeaderboards() {
    playButtonSound();
    setActive(leaderboardWindow, false);
    setActive(ui().bgMask, false);
}

void GameServicesWindows::closeAchievements() {
    playButtonSound();
    setActive(achievementWindow, false);
    setActive(ui().bgMask, false);
}

} // namespace forgebound
