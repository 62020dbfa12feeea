/*
 * Keeps two lists of window references, open_ from bottom to top and waiting_ in the order of
 * waiting, and derives the layer orders, the shade and the back key's target from open_. An
 * activated window arrives in opened(), which puts it on top or, while another window must be
 * answered, switches it off and queues it. closed() removes a window and, once no answer is
 * pending, reactivates the waiting ones, which come back through opened().
 */
#include "ui/WindowStack.h"

#include "ui/StackedWindow.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Object.h"

#include <algorithm>

namespace forgebound {

StackedWindow* WindowStack::window(fb::ObjectRef ref) const {
    fb::Object* o = engine().get(ref);
    return o ? o->getComponent<StackedWindow>() : nullptr;
}

// Keeps the order of the list, which top() and renumber() depend on, and skips references whose
// object or StackedWindow is gone.
std::vector<StackedWindow*> WindowStack::resolve(const std::vector<fb::ObjectRef>& refs) const {
    std::vector<StackedWindow*> out;
    for (fb::ObjectRef ref : refs)
        if (StackedWindow* w = window(ref)) out.push_back(w);
    return out;
}

StackedWindow* WindowStack::top() const {
    std::vector<StackedWindow*> open = openWindows();
    return open.empty() ? nullptr : open.back();
}

std::vector<StackedWindow*> WindowStack::openWindows() const { return resolve(open_); }
std::vector<StackedWindow*> WindowStack::waitingWindows() const { return resolve(waiting_); }

// Walks from the bottom up, so a window counts only against those below it. With A (must be
// answered) under B the result is true, unless B is marked neverWaits.
bool WindowStack::mustAnswerCovered() const {
    bool answerBelow = false;
    for (StackedWindow* w : openWindows()) {
        if (answerBelow && !w->neverWaits()) return true;
        answerBelow = answerBelow || w->mustAnswer();
    }
    return false;
}

bool WindowStack::answerPending(const StackedWindow* besides) const {
    for (StackedWindow* w : openWindows())
        if (w != besides && w->mustAnswer()) return true;
    return false;
}

// The result tells whether a window was on top, not whether a button was pressed: a window with no
// back button, or with a hidden one, still gives true.
bool WindowStack::back() {
    StackedWindow* w = top();
    if (!w) return false;
    if (w->backButton().empty()) return true;
    if (fb::Object* button = w->object().find(w->backButton()))
        if (auto* b = button->getComponent<fb::Button>(); b && button->activeInHierarchy()) b->click();
    return true;
}

void WindowStack::writeSummary(fb::Json& game) const {
    fb::Json open = fb::Json::array(), waiting = fb::Json::array();
    for (StackedWindow* w : openWindows()) open.push_back(w->object().name());
    for (StackedWindow* w : waitingWindows()) waiting.push_back(w->object().name());
    game["windows"] = {
        {"open", std::move(open)}, {"waiting", std::move(waiting)}, {"mustAnswerCovered", mustAnswerCovered()}};
}

void WindowStack::opened(StackedWindow& w) {
    fb::ObjectRef ref = w.object().ref();
    // The window leaves the waiting list first; if it has to wait again, holdBack() adds it back
    // at the end without a duplicate.
    std::erase(waiting_, ref);
    // A window already listed keeps its place, as a second entry would number its layer twice.
    if (std::find(open_.begin(), open_.end(), ref) != open_.end()) return;
    if (!w.neverWaits() && answerPending(&w)) {
        holdBack(w);
        return;
    }
    open_.push_back(ref);
    renumber();
}

void WindowStack::closed(StackedWindow& w) {
    std::erase(open_, w.object().ref());
    renumber();
    if (!answerPending(nullptr)) releaseWaiting();
}

void WindowStack::holdBack(StackedWindow& w) {
    waiting_.push_back(w.object().ref());
    // The flag must be set around setActive(false), because that call triggers the window's
    // onDisable(), which would otherwise report a close.
    w.holding_ = true;
    w.object().setActive(false);
    w.holding_ = false;
}

void WindowStack::renumber() const {
    // Two apart, so the shade fits between the top window and the one below it.
    int order = firstLayerOrder_;
    const std::vector<StackedWindow*> open = openWindows();
    for (StackedWindow* w : open) {
        if (auto* canvas = w->object().getComponent<fb::Canvas>()) canvas->setSortOrder(order);
        order += 2;
    }
    const auto* ui = object().getComponent<mergeUIController>();
    fb::Object* shade = ui ? engine().get(ui->bgMask) : nullptr;
    if (!shade) return;
    const bool shown = !open.empty();
    // order is now two past the top layer, so minus 3 lands just below the top window. With layers
    // 10, 12 and 14, order ends at 16 and the shade gets 13.
    if (auto* canvas = shade->getComponent<fb::Canvas>(); canvas && shown) canvas->setSortOrder(order - 3);
    if (shade->activeSelf() != shown) shade->setActive(shown);
}

void WindowStack::releaseWaiting() {
    if (releasing_) return; // a released window that closes at once comes back here
    releasing_ = true;
    // Each opens in turn; one that needs an answer makes the rest wait again, in their order.
    std::vector<fb::ObjectRef> waiting = std::move(waiting_);
    // The loop works on the moved list, because windows opened in it change waiting_ through
    // opened(). A moved-from vector has no guaranteed content, hence the explicit clear.
    waiting_.clear();
    for (size_t i = 0; i < waiting.size(); ++i) {
        fb::Object* o = engine().get(waiting[i]);
        if (!o) continue;
        // Asked anew for each window, since the one just opened may need an answer. With A, B and
        // C waiting and B needing one, A and B open and C goes back to waiting.
        if (answerPending(nullptr)) {
            waiting_.push_back(waiting[i]);
            continue;
        }
        o->setActive(true);
    }
    releasing_ = false;
}

} // namespace forgebound
