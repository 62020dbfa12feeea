/*
 * Lets the player browse the boxes won from bosses and open one for gems or a video. The
 * ammunition controller holds the selection, the price and the opening itself; this window draws
 * them and passes clicks on. A gem purchase is settled within the click, while a video only starts
 * there and ends in watchResult. Both ways finish in showOpened, which redraws the window or
 * closes it after the last box.
 */
#include "ui/DropBoxWindow.h"

#include "core/AmmunitionBoxes.h"
#include "core/mergeGameController.h"
#include "rewards/mergeSuppriseController.h"
#include "ui/MoneyShortNotice.h"
#include "ui/PriceButton.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

#include <string>

namespace forgebound {

void DropBoxWindow::methods(UiWindowMethods& m) {
    m.add<&DropBoxWindow::openDropBoxSelectWindow>("openDropBoxSelectWindow");
    m.add<&DropBoxWindow::closeDropBoxSelectWindow>("closeDropBoxSelectWindow");
    // The arrows: 0 the previous box, 1 the next; the open buttons: 0 gems, 1 video.
    m.add<&DropBoxWindow::selectLeft>("selectDropBoxLeftOrRight0");
    m.add<&DropBoxWindow::selectRight>("selectDropBoxLeftOrRight1");
    m.add<&DropBoxWindow::openByGems>("dropBoxOpenClick0");
    m.add<&DropBoxWindow::openByVideo>("dropBoxOpenClick1");
}

void DropBoxWindow::fields(fb::Fields& f) {
    f("selectDropBoxWindow", selectDropBoxWindow)("dropBoxKinds", dropBoxKinds);
}

void DropBoxWindow::refreshOpen(mergeGameController&) {
    if (isOpen(selectDropBoxWindow)) refreshDropBoxSelectWindowUI();
}

// The game only when it has save data, which the box list and wallet are read from; otherwise
// null.
mergeGameController* DropBoxWindow::playing() const {
    mergeGameController* g = game();
    return g && g->hasSaveData() ? g : nullptr;
}

AmmunitionBoxes* DropBoxWindow::boxes() const {
    mergeGameController* g = game();
    return g ? g->component<AmmunitionBoxes>(g->amunitionController) : nullptr;
}

// The 0 given without a game or controller is only a fallback and a valid position only if the
// list is not empty.
int32_t DropBoxWindow::selected() const {
    mergeGameController* g = playing();
    AmmunitionBoxes* a = boxes();
    return g && a ? a->selectedDropBox(*g) : 0;
}

// The window is activated first; with a game running and no boxes left, the refresh hides it again
// at once.
void DropBoxWindow::openDropBoxSelectWindow() {
    playButtonSound();
    setActive(selectDropBoxWindow, true);
    refreshDropBoxSelectWindowUI();
}

void DropBoxWindow::closeDropBoxSelectWindow() {
    playButtonSound();
    setActive(selectDropBoxWindow, false);
}

void DropBoxWindow::refreshDropBoxSelectWindowUI() {
    mergeGameController* g = playing();
    if (!g) return;
    const std::vector<int32_t>& list = g->bossBoxes();
    fb::Object* w = engine().get(selectDropBoxWindow);
    if (!w) return;
    // Must come before the list is indexed, since even position 0 does not exist in an empty list.
    if (list.empty()) {
        w->setActive(false);
        return;
    }
    AmmunitionBoxes* a = boxes();
    // Not range-checked here: selectedDropBox has to return a position within the list. Position 0
    // of 3 is titled "1/3".
    const int32_t s = selected();
    const int32_t kind = list[static_cast<size_t>(s)];
    uiPaths::setText(w, "treasure_title_txt", std::to_string(s + 1) + "/" + std::to_string(list.size()));
    const std::vector<std::string>& pictures = ui().treasureBoxSprite;
    // Pictures and looks are separate tables, each with its own bounds check; a kind beyond one of
    // them leaves that part of the window as it was.
    if (kind >= 0 && static_cast<size_t>(kind) < pictures.size())
        uiPaths::setSprite(w, "spriteIcon", pictures[static_cast<size_t>(kind)]);
    if (kind >= 0 && static_cast<size_t>(kind) < dropBoxKinds.size()) {
        const boxKindLook& look = dropBoxKinds[static_cast<size_t>(kind)];
        uiPaths::setText(w, "treasure_name_txt", engine().localization().text(look.name));
        uiPaths::setTextColor(w, "treasure_name_txt", look.color);
    }
    const int32_t price = a ? a->openDropBoxDiamondValue() : 0;
    uiPaths::setText(w, "diamondButton/txt", a ? std::to_string(price) : "-");
    // Arrows only with a choice; a box opens only with an ammunition controller to open it.
    const bool several = list.size() > 1 && a;
    uiPaths::setInteractable(w, "LeftButton", several);
    uiPaths::setInteractable(w, "RightButton", several);
    if (a)
        PriceButton::showAffordable(uiPaths::child(w, "diamondButton"), g->wallet().canPay(Currency::Gems, price),
                                    std::to_string(price));
    else
        PriceButton::showNotForSale(uiPaths::child(w, "diamondButton"));
    // The video button needs both the ammunition controller, to open the box, and a gateway with a
    // video available.
    mergeSuppriseController* ads = gateway();
    uiPaths::setInteractable(w, "ADButton", a && !list.empty() && ads && ads->isAdsAvail(0));
}

// The controller moves the selection and this window keeps no copy, so the redraw has to follow to
// show the new box.
void DropBoxWindow::selectDropBoxLeftOrRight(int32_t direction) {
    mergeGameController* g = playing();
    AmmunitionBoxes* a = boxes();
    if (!g || !a) return;
    a->selectDropBox(*g, direction);
    refreshDropBoxSelectWindowUI();
}

// Any index but 0 and 1 is dropped without a sound. For a valid one the click sounds even when
// there is then nothing to open.
void DropBoxWindow::dropBoxOpenClick(int32_t index) {
    mergeGameController* g = playing();
    AmmunitionBoxes* a = boxes();
    if (!g || (index != 0 && index != 1)) return;
    playButtonSound();
    if (!a || g->bossBoxes().empty()) return;
    if (index == 1) {
        // The box opens when the gateway reports the video watched (watchResult).
        mergeSuppriseController* ads = gateway();
        if (!ads || !ads->isAdsAvail(0)) return;
        // The window registers as the receiver before the video is requested, so a result reported
        // during that call would already find it.
        ui().awaitVideo(*this, VIDEO_WATCH_FLAG::OPEN_DROP_BOX);
        ads->watchVideoToOpenDropBox();
        a->noteDropBoxVideoAsked(*g);
        return;
    }
    // Too few gems adds a notice naming the price; the redraw below runs after every outcome.
    if (a->openDropBoxByGems(*g) == Purchase::Short)
        ui().window<MoneyShortNotice>().showMoneyShort(true, std::to_string(a->openDropBoxDiamondValue()));
    // Opened or not, the window shows the gems and boxes as they are now.
    showOpened(*g);
}

// Results for other videos and unwatched ones leave the boxes alone. Game and controller are
// looked up again, as they may have changed while the video ran.
void DropBoxWindow::watchResult(VIDEO_WATCH_FLAG flag, bool watched) {
    if (flag != VIDEO_WATCH_FLAG::OPEN_DROP_BOX || !watched) return;
    mergeGameController* g = playing();
    AmmunitionBoxes* a = boxes();
    if (g && a && a->openDropBoxByVideo(*g)) showOpened(*g);
}

// The status display is refreshed in both cases, then the last box closes the window and any other
// leaves it open on the current selection.
void DropBoxWindow::showOpened(mergeGameController& g) {
    ui().refreshGameStatusIndicatorUI();
    if (g.bossBoxes().empty())
        setActive(selectDropBoxWindow, false);
    else
        refreshDropBoxSelectWindowUI();
}

// Falls back to 0 without the controller, so the summary can ask at any time.
int64_t DropBoxWindow::bossBoxesOpened() const {
    AmmunitionBoxes* a = boxes();
    return a ? a->bossBoxesOpened() : 0;
}

mergeSuppriseController* DropBoxWindow::gateway() const {
    mergeGameController* g = game();
    return g ? g->component<mergeSuppriseController>(g->surpriseController) : nullptr;
}

} // namespace forgebound
