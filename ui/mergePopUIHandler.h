// Sits on each unlock notice of the head-up display. A shown notice stays up for showSeconds
// (while its scene animation plays) and then ends itself with destorySelfUI, which lets the UI
// controller show the next queued notice. A notice waiting in the queue is inactive, so its time
// only starts once it is shown.
#pragma once

#include "platform/Component.h"

namespace forgebound {

class mergePopUIHandler : public fb::ComponentOf<mergePopUIHandler> {
public:
    static constexpr const char* kTypeName = "mergePopUIHandler";

    float showSeconds = 2.5f; // how long a notice stays up

    mergePopUIHandler();
    void fields(fb::Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    // The notice has finished showing: it leaves the queue, the next one shows, and this
    // notice's object is destroyed (at once when called outside a frame).
    void destorySelfUI();
};

} // namespace forgebound
