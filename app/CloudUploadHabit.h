// The automatic player's cloud habit: every uploadInterval seconds of play it opens the option
// menu from the extra function list, saves to the cloud, confirms, dismisses the finished or
// failed notice and closes the menu again, as a careful player backs up now and then.
#pragma once

#include "app/AutoHabit.h"

namespace forgebound {

class CloudUploadHabit : public AutoHabit {
public:
    static constexpr double kFirstUpload = 300;    // seconds of play before the first upload
    static constexpr double kUploadInterval = 600; // seconds between uploads

    static constexpr double kGiveUpWaiting = 30; // seconds without an answer before closing the menu

    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;

private:
    enum class stage { Idle, Confirmed, Answered };
    stage stage_ = stage::Idle;
    double nextUpload_ = kFirstUpload;
    double confirmedAt_ = 0;
};

} // namespace forgebound
