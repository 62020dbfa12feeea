#include "ui/DropBoxWindow.h"

#include "core/AmmunitionBoxes.h"
#include "core/mergeGameController.h"
#include "ui/mergeUIController.h"
#include "ui/uiWidgetPaths.h"

#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Services.h"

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

mergeGameController* DropBoxWindow::playing() const {
    mergeGameController* g = game();
    return g && g->hasSaveData() ? g : nullptr;
}

AmmunitionBoxes* DropBoxWindow::boxes() const {
    mergeGameController* g = game();
    return g ? g->component<AmmunitionBoxes>(g->amunitionController) : nullptr;
}

int32_t DropBoxWindow::selected() const {
    mergeGameController* g = playing();
    AmmunitionBoxes* a = boxes();
    if (!g || !a) return 0;
    const auto count = static_cast<int32_t>(g->gameStutasData->gameData.monsterBossDropBox.size());
    int32_t& s = a->currOpenBoxSelectIndex();
    // A selection left behind by a list that shrank elsewhere comes back inside it.
    if (s < 0 || s >= count) s = 0;
    return s;
}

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
    const std::vector<int32_t>& list = g->gameStutasData->gameData.monsterBossDropBox;
    fb::Object* w = engine().get(selectDropBoxWindow);
    if (!w) return;
    if (list.empty()) {
        w->setActive(false);
        return;
    }
    AmmunitionBoxes* a = boxes();
    const int32_t s = selected();
    const int32_t kind = list[static_cast<size_t>(s)];
    uiPaths::setText(w, "treasure_title_txt", std::to_string(s + 1) + "/" + std::to_string(list.size()));
    const std::vector<std::string>& pictures = ui().treasureBoxSprite;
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
    uiPaths::setInteractable(w, "diamondButton", a && g->currentHeroAttribute().diamondNum >= price);
    uiPaths::setInteractable(w, "ADButton", false);
}

void DropBoxWindow::selectDropBoxLeftOrRight(int32_t direction) {
    mergeGameController* g = playing();
    AmmunitionBoxes* a = boxes();
    if (!g || !a) return;
    const auto count = static_cast<int32_t>(g->gameStutasData->gameData.monsterBossDropBox.size());
    if (count == 0) return;
    int32_t& s = a->currOpenBoxSelectIndex();
    s = selected();
    s = direction != 0 ? (s + 1) % count : (s + count - 1) % count;
    refreshDropBoxSelectWindowUI();
}

void DropBoxWindow::dropBoxOpenClick(int32_t index) {
    mergeGameController* g = playing();
    AmmunitionBoxes* a = boxes();
    if (!g || (index != 0 && index != 1)) return;
    playButtonSound();
    // A video is asked of the ad gateway (isOpenDropBoxWatch, showAds(0)) once it is in the game;
    // until then the video button is disabled and nothing opens.
    if (index == 1) return;
    std::vector<int32_t>& list = g->gameStutasData->gameData.monsterBossDropBox;
    gameSaveData::heroAttribute& hero = g->currentHeroAttribute();
    if (a && !list.empty() && hero.diamondNum >= a->openDropBoxDiamondValue()) {
        hero.diamondNum -= a->openDropBoxDiamondValue();
        const int32_t kind = list[static_cast<size_t>(selected())];
        a->getAmunitions(kind);
        a->finishOpenDropBox();
        ++bossBoxesOpened_;
        engine().services().analytics().logEvent("OpenDropBoxByDiamond", fb::Json{{"Times", 1}});
    }
    ui().refreshGameStatusIndicatorUI();
    if (list.empty())
        setActive(selectDropBoxWindow, false);
    else
        refreshDropBoxSelectWindowUI();
}

} // namespace forgebound
