// The head-up display's boss-box button: the count of boxes won from bosses in "countBg/count",
// interactable while any wait; its click opens the drop-box window (mergeDropBoxWindow). It
// follows the saved list every frame, so every way a box arrives or goes shows at once. It also
// puts the boxes into the headless summary.
#pragma once

#include "core/SummarySource.h"

#include "platform/Component.h"

#include <cstddef>

namespace forgebound {

class DropBoxButton : public fb::ComponentOf<DropBoxButton>, public SummarySource {
public:
    static constexpr const char* kTypeName = "DropBoxButton";

    DropBoxButton() { setUpdates(true); }
    void update() override;

    // "boxes": supply and shop boxes on the boards, boss boxes waiting, boxes opened.
    void writeSummary(fb::Json& game) const override;

private:
    size_t shownCount_ = SIZE_MAX; // the count the button shows now
};

} // namespace forgebound
