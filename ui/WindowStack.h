// The stack of the open windows, on the root canvas of the game screen. Each window that takes
// part has a StackedWindow (and a Canvas layer); the stack keeps them in the order they opened and
// numbers their layers so the last opened draws and takes taps on top. A window that must be
// answered (revive, quit, offline gold, cloud choice, the kept games, a playing video) is never
// covered: while one is open, any other window that opens is held closed and waits, and the
// waiting windows open in their order once no window needing an answer is left. Only the video
// screen never waits: it is how a revive or the offline gold is answered. The back key presses
// the top window's back button. While any window is open the shade (the UI controller's bgMask)
// lies right under the top one, so every window dims the screen below it the same way and takes
// every tap there.
#pragma once

#include "core/SummarySource.h"

#include "platform/Component.h"
#include "platform/Handles.h"

#include <string>
#include <vector>

namespace forgebound {

class StackedWindow;

class WindowStack final : public fb::ComponentOf<WindowStack>, public SummarySource {
public:
    static constexpr const char* kTypeName = "WindowStack";

    void fields(fb::Fields& f) override { f("firstLayerOrder", firstLayerOrder_); }

    // The open window on top, or nullptr when none is open.
    StackedWindow* top() const;
    // The open windows, bottom first.
    std::vector<StackedWindow*> openWindows() const;
    // Windows that opened while one needed an answer and wait for it, first to open first.
    std::vector<StackedWindow*> waitingWindows() const;
    // Whether a window that must be answered has another window above it (never, unless a
    // window opened around the stack).
    bool mustAnswerCovered() const;
    // The back key: presses the top window's back button. False when no window is open (the
    // caller then offers to quit).
    bool back();

    // "windows": the open ones bottom first, the waiting ones, and whether one needing an answer is covered.
    void writeSummary(fb::Json& game) const override;

    // From StackedWindow: the window was activated or deactivated.
    void opened(StackedWindow& window);
    void closed(StackedWindow& window);

private:
    StackedWindow* window(fb::ObjectRef ref) const;
    std::vector<StackedWindow*> resolve(const std::vector<fb::ObjectRef>& refs) const;
    bool answerPending(const StackedWindow* besides) const;
    void holdBack(StackedWindow& window);
    // Orders the layers from the bottom up, the shade just under the top window.
    void renumber() const;
    void releaseWaiting();

    int firstLayerOrder_ = 2; // layer order of the bottom window; the root canvas draws below
    std::vector<fb::ObjectRef> open_, waiting_;
    bool releasing_ = false;
};

} // namespace forgebound
