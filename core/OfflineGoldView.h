// The offline-gold window as the game controller and the ad gateway drive it. The UI controller
// implements it on the object of the game controller's UIController reference
// (mergeGameController::offlineGoldView()).
#pragma once

#include <string>

namespace forgebound {

class OfflineGoldView {
public:
    virtual ~OfflineGoldView() = default;

    // Opens the window with the amount text; when it is open, only closes it.
    virtual void refreshOfflineGoldUI(const std::string& offlineMoneyNumStr) = 0;
    virtual void hideOfflineGoldWindow() = 0;
    virtual bool isOfflineGoldShown() const = 0;
};

} // namespace forgebound
