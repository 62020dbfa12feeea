// The ammunition menu (aumulationGetMenu) and the notice of what came out of a box
// (heroAumnitionUI.amunitionNoticeWindow). The menu has the boss-box bar (how many boss boxes
// wait, its "Button" opening the drop-box window), the gem buy bar ("money_num" the price, its
// "Button" buying one box) and fourteen rows, one per permanent bonus in the order of the item
// types 2 to 15, each with "skill_icon", "name_title/skill_name", "content", "levelTxt",
// "effect_num", "oldValue" and "oldValue/newValue". The notice has "equip_icon",
// "equip_name_txt", "equip_content" and "equip_value_txt"; it closes by itself after
// amunitionNoticeSeconds or when tapped.
//
// The boxes, the bonuses and the purchase are the ammunition controller's
// (powerups/mergeAmunitionController). The controller keeps the item its last box gave and ends
// every opening with a redraw of the game state; the window shows the notice for each new item it
// finds there, whichever way the box was opened (bought here, boss box by gems or by video).
#pragma once

#include "ui/UiWindow.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace forgebound {

class mergeAmunitionController;

class AmmunitionWindow : public UiWindowOf<AmmunitionWindow> {
public:
    using UiWindowOf::UiWindowOf;

    // One row of the menu: the bar showing one bonus.
    struct heroAmunitionBtnAttri {
        fb::ObjectRef bar;

        void fields(fb::Fields& f) { f("bar", bar); }
    };

    // The menu's bars and rows, the notice and its pictures of gold and gems. The drop-box
    // window's own object is DropBoxWindow's (selectDropBoxWindow).
    struct heroAumnitionUIAttri {
        fb::ObjectRef amunitionNoticeWindow, heroMonsterDropBar, heroBuyAumnitionBar;
        std::string cashesSprite, diamondSprite;
        std::vector<heroAmunitionBtnAttri> heroAumuitonInfor; // row k shows the bonus of item type k + 2

        void fields(fb::Fields& f);
    };

    fb::ObjectRef aumulationGetMenu;
    heroAumnitionUIAttri heroAumnitionUI;
    float amunitionNoticeSeconds = 2; // the notice closes by itself after this

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    // A new item out of a box shows its notice; the open menu redraws.
    void refreshOpen(mergeGameController& g) override;

    // The HUD's ammunition button: shows the menu and fills it.
    void openAumulationGetMenu(fb::ObjectRef btn);
    void closeAumulationGetMenu();
    void refreshAumulationUI();
    // The buy bar's button: one bought box for the gem price, nothing when the gems fall short.
    void amunitionBuyBtnClick();
    // Shows what one box gave: type is an AMUNITION_BOX_ITEM_TYPE, value the gold or gem count.
    void getNewAmunitionWindowEffect(int32_t type, double value);
    // The notice's end: it closes and the buy button is usable again when the gems suffice.
    void finishAmunitionWindowEffect();

private:
    mergeAmunitionController* ammunition() const;
    // The HUD's function button of this menu.
    fb::ObjectRef funcButton() const;
    void openFromFuncButton();
    // Shows the function button's mark when a boss box was won since the menu was last opened.
    void markNewBossBoxes(mergeGameController& g);
    // Whether the buy button may be used now: enough gems and no notice showing.
    bool canBuy(mergeGameController& g, const mergeAmunitionController& a) const;
    // The buy bar's button: usable when canBuy, greyed with its price in the warning colour when
    // the gems fall short, simply off while a notice shows.
    void drawBuyButton(mergeGameController& g, const mergeAmunitionController* a);
    void drawRow(fb::Object& bar, int row, mergeGameController& g, const mergeAmunitionController& a);

    int64_t noticeShownFor_ = 0; // serial of the last box whose notice was shown
    size_t seenBossBoxes_ = 0;   // boss boxes waiting when the menu was last opened
};

} // namespace forgebound
