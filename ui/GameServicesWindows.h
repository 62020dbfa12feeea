// The game's own leaderboard and achievement windows, filled when the game service answers (the
// game services controller passes the answers on through core/GameServicesView.h and
// ui/ServicesViews.h): the player's best on every leaderboard with the best players of the chosen
// one, and every achievement with the progress reached. Each window has the children "title",
// "content" (the names, left-aligned), "values" (right-aligned beside them) and "closeButton".
#pragma once

#include "ui/UiWindow.h"

#include "platform/GameServices.h"

#include <map>
#include <string>
#include <vector>

namespace forgebound {

class GameServicesWindows : public UiWindowOf<GameServicesWindows> {
public:
    using UiWindowOf::UiWindowOf;

    fb::ObjectRef leaderboardWindow, achievementWindow;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;

    void showLeaderboards(const std::vector<fb::LeaderboardPage>& pages, const std::string& chosen);
    void showAchievements(const std::vector<std::string>& ids, const std::map<std::string, double>& progress);
    void showFailed(bool leaderboards);
    void closeLeaderboards();
    void closeAchievements();

private:
    // Shows a window over the shade with its title and its two columns: the names on the left
    // ("content") and their values on the right ("values"), line by line.
    void show(fb::ObjectRef window, const std::string& titleKey, const std::string& names, const std::string& values);
    // A leaderboard's score as the HUD writes numbers.
    std::string scoreText(const std::string& id, int64_t score) const;
};

} // namespace forgebound
