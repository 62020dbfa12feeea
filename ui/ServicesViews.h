// The UI's answer to the services controllers, on the object of the game controller's
// UIController reference beside mergeUIController: it implements core/CloudView.h and
// core/GameServicesView.h and passes each call on to the cloud windows (ui/CloudWindows.h) or
// the leaderboard and achievement windows (ui/GameServicesWindows.h) of the UI controller.
#pragma once

#include "core/CloudView.h"
#include "core/GameServicesView.h"

#include "platform/Component.h"

namespace forgebound {

class CloudWindows;
class GameServicesWindows;

class ServicesViews : public fb::ComponentOf<ServicesViews>, public CloudView, public GameServicesView {
public:
    static constexpr const char* kTypeName = "ServicesViews";

    void fields(fb::Fields&) override {}

    void showCloudFinished() override;
    void showCloudFailed() override;
    void refreshCloudButtons() override;
    void showCloudChoice(const CloudChoice& choice) override;
    void showLeaderboards(const std::vector<fb::LeaderboardPage>& pages, const std::string& chosen) override;
    void showAchievements(const std::vector<std::string>& ids, const std::map<std::string, double>& progress) override;
    void showGameServicesFailed(bool leaderboards) override;

private:
    // The windows of the UI controller on this object, or nullptr without one.
    CloudWindows* cloud() const;
    GameServicesWindows* gameServices() const;
};

} // namespace forgebound
