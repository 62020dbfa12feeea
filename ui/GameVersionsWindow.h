// The window of the games kept as versions (core/GameVersions.h), opened from the option menu:
// one row per version, newest first, with its time, what replaced it and how far it had come,
// and a button that puts it back in place of the running game (which is kept as a version too).
#pragma once

#include "core/GameVersions.h"
#include "ui/UiWindow.h"

#include <vector>

namespace forgebound {

class GameVersionsWindow : public UiWindowOf<GameVersionsWindow> {
public:
    using UiWindowOf::UiWindowOf;
    static constexpr int kRows = GameVersions::kVersionsKept;

    // Children "title", "empty", "closeButton/label" and "row0".."row5", each with "text" and
    // "restoreButton/label".
    fb::ObjectRef gameVersionsWindow;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;

    void openVersions();
    void hideVersions();
    void restoreVersion0() { restoreRow(0); }
    void restoreVersion1() { restoreRow(1); }
    void restoreVersion2() { restoreRow(2); }
    void restoreVersion3() { restoreRow(3); }
    void restoreVersion4() { restoreRow(4); }
    void restoreVersion5() { restoreRow(5); }

private:
    void restoreRow(int row);
    // The versions the rows show, in their order.
    std::vector<int64_t> shown_;
};

} // namespace forgebound
