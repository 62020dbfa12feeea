/*
 * Passes the game's scores and achievement progress to the game service and opens the two windows
 * that show them. Each reported value goes through offer, which keeps the highest one per id, and
 * sendDue, which decides whether it goes now or waits; update sends the waiting gains later and
 * onDisable sends the rest. The windows work the other way round: a button asks the service to
 * load, and the handlers set in onEnable pass the answer to the view. Reports and windows both
 * need a signed-in player, and start begins that sign-in.
 */
#include "services/mergeGameServiceController.h"

#include "core/GameServicesView.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/Services.h"

#include <algorithm>

namespace forgebound {

mergeGameServiceController::mergeGameServiceController() {
    setUpdates(true); // a gain that waits for its interval goes from update()
    method("onClickLeaderBoard", &mergeGameServiceController::onClickLeaderBoard);
    method("onClickAchievement", &mergeGameServiceController::onClickAchievement);
}

void mergeGameServiceController::start() {
    fb::GameServices& services = engine().services().gameServices();
    m_leaderboardGIDList = services.leaderboardIds();
    m_achievementGIDList = services.achievementIds();
    // Needs the two id lists filled just above; with empty lists it does nothing.
    stepToFirstEntries();
    AuthenticateUser();
    if (mergeGameController* g = engine().singleton<mergeGameController>())
        subscriptions_.add(g->events().subscribe<MonsterKilled>(
            [this](const MonsterKilled& kill) { ReportScoreWithGlobalID("numberOfKillMonster", kill.kills); }));
}

void mergeGameServiceController::onEnable() {
    stepToFirstEntries();
    // Answers come on later frames; the handlers find this component again by its reference.
    fb::GameServiceEvents events;
    auto self = refAs<mergeGameServiceController>();
    fb::Engine& e = engine();
    // Checks that the component still exists before looking for the view. A view that is not null
    // therefore proves the component is there, which is why the handlers use e.get(self) without a
    // further check.
    auto viewOf = [&e](fb::ComponentRef<mergeGameServiceController> ref) -> GameServicesView* {
        mergeGameController* g = e.get(ref) ? e.singleton<mergeGameController>() : nullptr;
        return g ? g->component<GameServicesView>(g->UIController) : nullptr;
    };
    events.leaderboardsLoaded = [self, &e, viewOf](bool ok, const std::vector<fb::LeaderboardPage>& pages) {
        GameServicesView* view = viewOf(self);
        if (!view) return;
        if (ok)
            view->showLeaderboards(pages, e.get(self)->m_curLeaderboardGID);
        else
            view->showGameServicesFailed(true);
    };
    events.achievementsLoaded = [self, &e, viewOf](bool ok, const std::map<std::string, double>& progress) {
        GameServicesView* view = viewOf(self);
        if (!view) return;
        if (ok)
            view->showAchievements(e.get(self)->m_achievementGIDList, progress);
        else
            view->showGameServicesFailed(false);
    };
    engine().services().gameServices().setEvents(std::move(events));
}

void mergeGameServiceController::onDisable() {
    // What still waits goes now: the game is leaving this scene.
    for (auto& [id, report] : reports_) sendDue(id, report, true);
    engine().services().gameServices().setEvents({});
}

void mergeGameServiceController::stepToFirstEntries() {
    // An index of -1 means no entry was chosen yet. The test makes the calls from both start and
    // onEnable harmless: the second one keeps the current entry.
    if (!m_leaderboardGIDList.empty() && m_curLeaderboardGIDIndex == -1)
        stepIndex(m_curLeaderboardGIDIndex, m_curLeaderboardGID, m_leaderboardGIDList, 1);
    if (!m_achievementGIDList.empty() && m_curAchievementGIDIndex == -1)
        stepIndex(m_curAchievementGIDIndex, m_curAchievementGID, m_achievementGIDList, 1);
}

void mergeGameServiceController::stepIndex(int32_t& index, std::string& current, const std::vector<std::string>& list,
                                           int by) {
    if (list.empty()) return;
    const int32_t n = static_cast<int32_t>(list.size());
    // The remainder of a negative number is negative in C++, hence the added n. With three
    // entries, 0 and -1 give (-1 + 3) % 3 = 2, the last entry; the initial -1 and +1 give 0, the
    // first.
    index = ((index + by) % n + n) % n;
    current = list[static_cast<size_t>(index)];
}

bool mergeGameServiceController::IsAvailable() const { return engine().services().gameServices().isAvailable(); }

bool mergeGameServiceController::IsAuthenticated() const { return engine().services().gameServices().isSignedIn(); }

void mergeGameServiceController::AuthenticateUser() {
    if (IsAvailable()) engine().services().gameServices().signIn();
}

void mergeGameServiceController::ReportScoreWithGlobalID(const std::string& _leaderboardGID, int64_t _Score) {
    if (!IsAuthenticated()) return; // lost, as on the platform
    // Negative scores become 0 and large ones fb::kMaxScore. The value travels as a double because
    // scores and achievement progress share one Report type, and sendDue turns it back into an
    // integer.
    offer(_leaderboardGID, true, static_cast<double>(std::clamp<int64_t>(_Score, 0, fb::kMaxScore)));
}

void mergeGameServiceController::ReportProgressWithGlobalID(const std::string& _achievementGID, double _progress) {
    if (!IsAuthenticated()) return;
    _progress = fb::progressFrom(_progress);
    offer(_achievementGID, false, _progress);
    // Tested on the value after progressFrom, and entered when reported, even if the sending still
    // waits for its interval.
    if (_progress >= 100) completed_.insert(_achievementGID);
}

void mergeGameServiceController::offer(const std::string& id, bool isScore, double value) {
    // Creates the entry for a new id and otherwise returns the existing one unchanged, so isScore
    // stays as the first report set it. A new entry has nothing sent, so its first value goes at
    // once.
    Report& report = reports_.try_emplace(id, Report{isScore, value, std::nullopt, 0}).first->second;
    report.offered = std::max(report.offered, value);
    sendDue(id, report, false);
}

void mergeGameServiceController::sendDue(const std::string& id, Report& report, bool now) {
    if (report.sent && report.offered <= *report.sent) return;
    const double clock = engine().time().unscaledTime;
    // With an interval of 5, a 10 sent at second 100 holds back a 12 at 101 and a 15 at 103; the
    // first update from second 105 on sends 15, and the 12 is never sent.
    if (!now && report.sent && clock - report.sentAt < m_reportInterval) return;
    fb::GameServices& services = engine().services().gameServices();
    if (report.isScore)
        services.reportScore(id, static_cast<int64_t>(report.offered));
    else
        services.reportAchievementProgress(id, report.offered);
    report.sent = report.offered;
    report.sentAt = clock;
    ++reportsSent_;
}

void mergeGameServiceController::update() {
    // While signed out, waiting gains stay in reports_ and go after the next sign-in.
    if (!IsAuthenticated()) return;
    for (auto& [id, report] : reports_) sendDue(id, report, false);
}

bool mergeGameServiceController::readyForView() {
    if (!IsAvailable()) return false;
    if (!IsAuthenticated()) {
        // The press that starts the sign-in opens no window; the player presses again once signed
        // in.
        AuthenticateUser();
        return false;
    }
    return true;
}

void mergeGameServiceController::playButtonSound() const {
    if (mergeGameController* g = engine().singleton<mergeGameController>()) g->playSoundEffect(g->SoundNormalButton);
}

void mergeGameServiceController::onClickLeaderBoard() {
    // Played before the check, so a press that opens nothing is heard too.
    playButtonSound();
    if (!readyForView()) return;
    // Each opening moves one entry back, wrapping from the first to the last. The step comes
    // before the load, since the handler reads m_curLeaderboardGID when the answer arrives.
    stepIndex(m_curLeaderboardGIDIndex, m_curLeaderboardGID, m_leaderboardGIDList, -1);
    engine().services().gameServices().loadLeaderboards(m_maxScoreResults);
}

void mergeGameServiceController::onClickAchievement() {
    playButtonSound();
    if (!readyForView()) return;
    // Moves the current achievement in the same way, though the window receives the whole list of
    // ids.
    stepIndex(m_curAchievementGIDIndex, m_curAchievementGID, m_achievementGIDList, -1);
    engine().services().gameServices().loadAchievements();
}

void mergeGameServiceController::writeSummary(fb::Json& game) const {
    game["gameServices"] = {{"available", IsAvailable()},
                            {"signedIn", IsAuthenticated()},
                            {"reportsSent", reportsSent_},
                            {"achievements", completed_}};
}

} // namespace forgebound
