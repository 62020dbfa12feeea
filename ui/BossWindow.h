// The boss fight: the boss warning, the hero's boss-time bar and the revive window with its
// countdown and its gem price. The game controller reaches it through GameView, which the UI
// controller forwards here; the window's buttons and the countdown call it by the method names it
// registers.
#pragma once

#include "core/AdGateway.h"
#include "core/VideoRewardReceiver.h"
#include "ui/UiWindow.h"

#include <cstdint>

namespace forgebound {

class BossWindow : public UiWindowOf<BossWindow>, public VideoRewardReceiver {
public:
    using UiWindowOf::UiWindowOf;

    void methods(UiWindowMethods& m) override;

    // The banner for bossWarningSeconds, then the boss bars.
    void startBossWarningEffect();
    void stopBossWarning();
    // The boss-time bar: time left over the time limit.
    void refreshKillBossDefenseTimeUI();
    // The revive window and its countdown.
    void openReviveWindow();
    // One 0.1 s step of the countdown.
    void reviveCounter();
    // 0 revives by video, 1 by gems; anything else does nothing.
    void chooseReviveHero(int32_t type);
    // Gives the fight up (countdown end, an unwatched video).
    void closeReviveWindow();
    // The end of a video the gateway showed: an unpaid revival video gives the fight up.
    void videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) override;

private:
    void chooseReviveHero0() { chooseReviveHero(0); }
    void chooseReviveHero1() { chooseReviveHero(1); }
    void hideReviveWindow();
    bool videoAvailable() const;
};

} // namespace forgebound
