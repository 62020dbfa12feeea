// The offline-gold window: the gold earned while the player was away, with a plain collect
// button, a triple button (by video when one was available when the gold was offered, else for
// gems) and a five-fold button for gems. The game controller computes and pays the gold
// (core/mergeGameControllerOffline.cpp); the buttons call its methods. The game controller and the
// ad gateway open and close the window through core's OfflineGoldView, which the UI controller
// forwards here.
#pragma once

#include "ui/UiWindow.h"

#include <string>

namespace forgebound {

class OfflineGoldWindow : public UiWindowOf<OfflineGoldWindow> {
public:
    using UiWindowOf::UiWindowOf;

    void fields(fb::Fields& f) override;
    void refreshOpen(mergeGameController& g) override;

    // Opens the window with the amount; when it is open, only closes it.
    void refreshOfflineGoldUI(const std::string& offlineMoneyNumStr);
    void hideOfflineGoldWindow();
    bool isShown() const;

    // The window ("cash_num_txt", "doubleButton" with "video_icon" and "diamond_icon/diamondNum",
    // "diamondButton/price", "collectButton").
    fb::ObjectRef offlineGoldObj;

private:
    // Whether each gem button can be paid now.
    void refreshGemButtons(mergeGameController& g);
};

} // namespace forgebound
