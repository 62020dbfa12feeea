// The surprise menu's looks: the heading, picture and content of the offer the surprises hold
// (rewards/OnlineSurprise), with the amount written into the content and the video mark on
// the accept button when the gift needs a video. The menu, the flying surprise and the
// information button are opened and closed by the surprises; this window redraws the open menu.
#pragma once

#include "ui/UiWindow.h"

namespace forgebound {

class OnlineSurprise;

class SurpriseWindow : public UiWindowOf<SurpriseWindow> {
public:
    using UiWindowOf::UiWindowOf;

    void refreshOpen(mergeGameController& g) override;

private:
    void drawOffer(mergeGameController& g, OnlineSurprise& s, fb::Object& menu);
};

} // namespace forgebound
