/*
 * Each call finds the UI controller on this object, takes the matching window from it and hands
 * the arguments over unchanged. No window pointer or other state is kept between calls, so they
 * need no order among themselves, and without a controller a call does nothing.
 */
#include "ui/ServicesViews.h"

#include "ui/CloudChoiceWindow.h"
#include "ui/CloudWindows.h"
#include "ui/GameServicesWindows.h"
#include "ui/mergeUIController.h"

#include "platform/Object.h"

namespace forgebound {

// A null result means there is no controller here, so each caller tests it before use.
CloudWindows* ServicesViews::cloud() const {
    auto* ui = object().getComponent<mergeUIController>();
    return ui ? &ui->window<CloudWindows>() : nullptr;
}

GameServicesWindows* ServicesViews::gameServices() const {
    auto* ui = object().getComponent<mergeUIController>();
    return ui ? &ui->window<GameServicesWindows>() : nullptr;
}

void ServicesViews::showCloudFinished() {
    if (CloudWindows* w = cloud()) w->showFinished();
}

void ServicesViews::showCloudFailed() {
    if (CloudWindows* w = cloud()) w->showFailed();
}

// The choice has a window of its own, so this call goes to the controller directly instead of
// through cloud().
void ServicesViews::showCloudChoice(const CloudChoice& choice) {
    if (auto* ui = object().getComponent<mergeUIController>()) ui->window<CloudChoiceWindow>().showChoice(choice);
}

void ServicesViews::refreshCloudButtons() {
    if (CloudWindows* w = cloud()) w->refreshCloudButtons();
}

void ServicesViews::showLeaderboards(const std::vector<fb::LeaderboardPage>& pages, const std::string& chosen) {
    if (GameServicesWindows* w = gameServices()) w->showLeaderboards(pages, chosen);
}

void ServicesViews::showAchievements(const std::vector<std::string>& ids,
                                     const std::map<std::string, double>& progress) {
    if (GameServicesWindows* w = gameServices()) w->showAchievements(ids, progress);
}

void ServicesViews::showGameServicesFailed(bool leaderboards) {
    if (GameServicesWindows* w = gameServices()) w->showFailed(leaderboards);
}

} // namespace forgebound
