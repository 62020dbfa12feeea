// The simulated video screen: while an ad network without real videos (the local video simulator)
// plays a rewarded video or an interstitial, a full-screen panel says so plainly and counts down to
// the reward or the end; its close button ends the video early, without reward, as a player
// closing a real advertisement would. With another ad network the network draws its own screen and
// this stays hidden.
#pragma once

#include "ui/UiWindow.h"

namespace forgebound {

class VideoAdScreen : public UiWindowOf<VideoAdScreen> {
public:
    using UiWindowOf::UiWindowOf;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    void start() override;

    // Shows, counts down or hides the screen after what the simulator plays (every 0.1 s).
    void refreshVideoAdScreen();
    // The close button: the video ends now, unpaid.
    void closeVideoAdScreen();

    // The screen ("frame/title", "frame/note", "frame/countdown", "closeButton/label").
    fb::ObjectRef videoAdScreen;
};

} // namespace forgebound
