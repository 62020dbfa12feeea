// The game's link to the leaderboards and achievements of the game service. It signs in when the
// game scene starts, takes every report of the game (core/GameReports.h: levels, hero level,
// equipment, kills, gold and gems) and opens the game's own leaderboard and achievement windows
// (core/GameServicesView.h) from the two buttons of the UI. It sits on its own object of the game
// scene, reached through the game controller's gameServicesController. Reports are fire-and-forget
// and only a gain counts: a leaderboard or an achievement hears of a value when it beats what it
// was sent before, at most once every m_reportInterval seconds of the engine's clock (the highest
// value of the wait goes then), however often the game reports it.
#pragma once

#include "core/GameEvents.h"
#include "core/GameReports.h"
#include "core/SummarySource.h"

#include "platform/Component.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace forgebound {

class mergeGameServiceController : public fb::ComponentOf<mergeGameServiceController>,
                                   public GameReports,
                                   public SummarySource {
public:
    static constexpr const char* kTypeName = "mergeGameServiceController";

    int32_t m_maxScoreResults = 20; // best players listed per leaderboard
    double m_reportInterval = 5;    // seconds between two reports of one value
    std::string m_curLeaderboardGID;
    int32_t m_curLeaderboardGIDIndex = -1;
    std::vector<std::string> m_leaderboardGIDList; // from the service's settings, at start
    std::string m_curAchievementGID;
    int32_t m_curAchievementGIDIndex = -1;
    std::vector<std::string> m_achievementGIDList;

    mergeGameServiceController();
    void fields(fb::Fields& f) override {
        f("m_maxScoreResults", m_maxScoreResults)("m_reportInterval", m_reportInterval);
    }
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void start() override;
    void writeSummary(fb::Json& game) const override;

    void ReportScoreWithGlobalID(const std::string& _leaderboardGID, int64_t _Score) override;
    void ReportProgressWithGlobalID(const std::string& _achievementGID, double _progress) override;

    // The two buttons: sign in first if needed, otherwise open the window.
    void onClickLeaderBoard();
    void onClickAchievement();
    bool IsAvailable() const;
    bool IsAuthenticated() const;
    void AuthenticateUser();

private:
    // Moves an index by `by` through a list, wrapping at both ends.
    static void stepIndex(int32_t& index, std::string& current, const std::vector<std::string>& list, int by);
    void stepToFirstEntries();
    // Whether a button may open its window now; starts the sign-in when it may not.
    bool readyForView();
    void playButtonSound() const;

    // One leaderboard's or achievement's reports: the highest offered and the highest sent.
    struct Report {
        bool isScore = true;
        double offered = 0;
        std::optional<double> sent;
        double sentAt = 0; // engine seconds (unscaled)
    };
    void offer(const std::string& id, bool isScore, double value);
    // Sends a report whose gain has waited long enough; `now` ignores the wait.
    void sendDue(const std::string& id, Report& report, bool now);

    std::map<std::string, Report> reports_;
    int64_t reportsSent_ = 0;
    Subscriptions subscriptions_;
    std::set<std::string> completed_; // achievements reported done while signed in
};

} // namespace forgebound
