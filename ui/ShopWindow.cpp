/*
 * Draws the equipment rows and the video rows of the shop and turns a tap on a row into a
 * purchase. Drawing and buying both use currShopPage for the kind of item and levelOfSlot for the
 * level, so they agree on what a slot holds. A gold or gem purchase is settled within the tap. A
 * video item is only requested there and is delivered later by videoResult, which reads
 * currBuyEquipIndex and currShopPage for what to give. Drawing an equipment row also prices it,
 * through priceShopRow.
 */
#include "ui/ShopWindow.h"

#include "battle/mergePetManager.h"
#include "board/BoardKinds.h"
#include "board/BoardPurchases.h"
#include "rewards/mergeShopController.h"

#include "core/AdGateway.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/MoneyShortNotice.h"
#include "ui/PriceButton.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/GridLayout.h"
#include "platform/Localization.h"
#include "platform/Object.h"
#include "platform/ScrollView.h"
#include "platform/Services.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace forgebound {
namespace {

using uiPaths::setImageColor;
using uiPaths::setInteractable;
using uiPaths::setShown;
using uiPaths::setSprite;
using uiPaths::setText;
using uiPaths::setTextColor;

const fb::Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1}, kGreen{0.3f, 0.9f, 0.3f, 1}, kRed{0.95f, 0.3f, 0.3f, 1};
// Position i is the widget "videoRow<i>", the value is the shop controller's row type: the third
// widget shows type 8, the free pet shards.
constexpr int32_t kVideoRows[] = {0, 1, 8};
// The three equipment tabs share the first page object, and only tab 3 uses the second.
const char* const kPages[] = {"equipPage", "gemsPage"};

std::string fullWidthSlash() { return "\xEF\xBC\x8F"; }

// Replaces the first occurrence only. A text without the placeholder comes back unchanged, so a
// translation that leaves it out is still shown.
std::string replaced(std::string text, const std::string& key, const std::string& value) {
    if (size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

} // namespace

void ShopWindow::fields(fb::Fields& f) {
    f("shopUpdateMenu", shopUpdateMenu)("shopButtonEnabled", shopButtonEnabled)("shopButtonVideo", shopButtonVideo);
}

// The name a button calls carries its slot number, so each slot gets its own instance of buy:
// "shopBuyButtonOnClick0" up to "shopBuyButtonOnClick11" with 12 slots.
template <int... I> void ShopWindow::addBuyMethods(UiWindowMethods& m, std::integer_sequence<int, I...>) {
    (m.add<&ShopWindow::buy<I>>("shopBuyButtonOnClick" + std::to_string(I)), ...);
}

void ShopWindow::methods(UiWindowMethods& m) {
    m.add<&ShopWindow::openShopUpdateMenu>("openShopUpdateMenu");
    m.add<&ShopWindow::closeShopUpdateMenu>("closeShopUpdateMenu");
    m.add<&ShopWindow::fastOpenShopDiamondWindow>("fastOpenShopDiamondWindow");
    m.add<&ShopWindow::tab<0>>("changeShopEquipWindow0");
    m.add<&ShopWindow::tab<1>>("changeShopEquipWindow1");
    m.add<&ShopWindow::tab<2>>("changeShopEquipWindow2");
    m.add<&ShopWindow::tab<3>>("changeShopEquipWindow3");
    // The count comes from kRowSlots, the same constant that bounds the drawing loop and
    // levelOfSlot, so a longer list gets its buy methods along with its rows.
    addBuyMethods(m, std::make_integer_sequence<int, kRowSlots>());
}

mergeShopController* ShopWindow::shop() const {
    mergeGameController* g = game();
    return g ? g->component<mergeShopController>(g->shopController) : nullptr;
}

void ShopWindow::refreshOpen(mergeGameController&) {
    mergeShopController* s = shop();
    // Done before the test for an open window, because the mark on the Shop button matters while
    // the shop is closed. Without a shop controller the mark is cleared.
    ui().notifyFuncBtnNewChangeIndicator(UI_FUNC_BTN_TYPE::ITEM_SHOP_TYPE, s && s->isVideoRowWaiting());
    if (isOpen(shopUpdateMenu)) refreshShopItemUI(currShopPage);
}

// Without a pet manager this is false, which leaves the free shards row on offer.
bool ShopWindow::petHasShards(mergeGameController& g) const {
    auto* pets = g.component<mergePetManager>(g.petManager);
    return pets && pets->hasUnlockShards(pets->currentScenePet());
}

// ---------------------------------------------------------------- opening and pages

void ShopWindow::openShopUpdateMenu() {
    playButtonSound();
    fb::Object* menu = engine().get(shopUpdateMenu);
    mergeGameController* g = game();
    if (!menu || !g || !g->hasSaveData()) return;
    // The same button opens and closes the window; when this tap closed it, there is nothing left
    // to fill.
    if (!toggleOpen(*menu)) return;
    // The window pops up: it starts at 80 % of its size and grows to full size in 0.2 s.
    menu->setLocalScale({0.8f, 0.8f, 1});
    engine().tweens().scale(*menu, {1, 1, 1}, 0.2f);
    const fb::Localization& l = engine().localization();
    setText(menu, "title", l.text("shop.title"));
    for (int i = 0; i < 4; ++i)
        setText(menu, ("tab" + std::to_string(i) + "/label").c_str(), l.text("shop.tab" + std::to_string(i)));
    // With no board chosen activeBoard can be below zero, and the window then opens on page 0, the
    // weapons.
    changeShopEquipWindow(std::max(ui().activeBoard(), 0));
}

void ShopWindow::closeShopUpdateMenu() {
    playButtonSound();
    setActive(shopUpdateMenu, false);
}

void ShopWindow::fastOpenShopDiamondWindow() {
    // openShopUpdateMenu is a toggle, so calling it on an open shop would close it. An open shop
    // therefore only changes its page.
    if (!isOpen(shopUpdateMenu)) {
        openShopUpdateMenu();
        setActive(ui().heroUpdateMenu, false);
    }
    changeShopEquipWindow(3);
}

void ShopWindow::changeShopEquipWindow(int32_t index) {
    fb::Object* menu = engine().get(shopUpdateMenu);
    mergeGameController* g = game();
    // Pages 0 to 3 exist; any other index leaves the current page and its tab sprites as they are.
    if (!menu || !g || index < 0 || index > 3) return;
    playButtonSound();
    // Set before the refreshes below, since levelOfSlot and refreshShopItemUI work from
    // currShopPage.
    currShopPage = index;
    setShown(menu, kPages[0], index < 3);
    setShown(menu, kPages[1], index == 3);
    for (int i = 0; i < 4; ++i)
        setSprite(menu, ("tab" + std::to_string(i)).c_str(),
                  i == index ? ui().chooseEquipBtnPressedSprite : ui().chooseEquipBtnDisabledSprite);
    AdGateway* gateway = g->adGateway();
    // A page opens at its top: the newest levels.
    if (fb::Object* page = menu->find(kPages[0]))
        if (auto* scroll = page->getComponent<fb::ScrollView>()) scroll->scrollTo({0, 0});
    if (index < 3) {
        // An equipment tab also switches the board to the same kind. The gems page has no board,
        // so it leaves the chosen one alone.
        ui().changeEquipWindow(index);
        // The gems page waits with a mark while a video could pay there.
        if (gateway && gateway->isAdsAvail(kAdsRewardedVideo)) setShown(menu, "tab3/infor_indicator", true);
    } else {
        // Visiting the gems page clears its mark.
        setShown(menu, "tab3/infor_indicator", false);
    }
    ui().refreshGameStatusIndicatorUI();
}

void ShopWindow::refreshShopItemUI(int32_t index) {
    fb::Object* menu = engine().get(shopUpdateMenu);
    mergeGameController* g = game();
    // A request for a page that is not the current one is dropped, so it cannot draw over the rows
    // on show.
    if (!menu || !g || !g->hasSaveData() || index != currShopPage) return;
    if (fb::Object* page = menu->find(kPages[index < 3 ? 0 : 1])) {
        if (index < 3)
            refreshEquipPage(*g, *page);
        else
            refreshVideoPage(*g, *page);
    }
}

// ---------------------------------------------------------------- equipment page

std::string ShopWindow::priceText(STGDataController& data, const gameSaveData::shopItemAttribute& row) {
    // Gem prices are whole numbers: a cost value of 12.7 is shown as 12, and refreshEquipPage
    // checks the wallet against the same rounded value. Gold prices use the game's short form for
    // big numbers.
    return row.costType == 1 ? std::to_string(static_cast<int64_t>(std::floor(row.costValue)))
                             : data.changeBigNumToGameStr(row.costValue);
}

int32_t ShopWindow::levelOfSlot(mergeGameController& g, int32_t slot) const {
    if (currShopPage > 2 || slot < 0 || slot >= kRowSlots) return -1;
    // The smaller count wins, so a level has both an entry in the equipment table and a shop
    // record. An empty table gives n = 0 and top = -1, and every slot then answers -1.
    const int32_t n = static_cast<int32_t>(std::min<size_t>(g.equipTable(currShopPage).size(), kShopItemLevels));
    const int32_t worn = boardOf(g, currShopPage).worn.ID;
    // The newest levels first: one hidden level above the worn one, then down to level 0.
    const int32_t top = std::min(worn + 1, n - 1);
    // With level 6 worn in a table of 20, top is 7: slot 0 shows 7, slot 1 shows 6, slot 7 shows
    // 0, and slots 8 to 11 get -1 and stay hidden. With the last level worn there is no hidden
    // level, so slot 0 shows the worn one.
    const int32_t level = top - slot;
    return level >= 0 ? level : -1;
}

// Fills the row slots from the newest level down. Each row takes one of three forms, set by its
// distance from the worn level c. With c = 6, level 7 is hidden behind question marks, levels 6
// and 5 are locked, and level 4 and below have a buy button. The slots are reused by all three
// equipment pages and as the worn level rises, so a form must set again whatever another form may
// have changed.
void ShopWindow::refreshEquipPage(mergeGameController& g, fb::Object& page) {
    const int kind = currShopPage;
    STGDataController& data = g.data();
    const fb::Localization& l = engine().localization();
    BoardRecords records = boardOf(g, kind);
    const int32_t c = records.worn.ID;
    AdGateway* gateway = g.adGateway();
    const bool video = gateway && gateway->isAdsAvail(kAdsRewardedVideo);
    const std::string prefix = l.text("shop.content" + std::to_string(kind));
    fb::Object* list = page.find("Viewport/Content");
    int32_t shownRows = 0;
    for (int32_t slot = 0; slot < kRowSlots; ++slot) {
        fb::Object* r = list ? list->find("itemPurchaseBtn (" + std::to_string(slot) + ")") : nullptr;
        if (!r) continue;
        // Slots past level 0 are switched off here and left out of shownRows, which later sets the
        // list's height.
        const int32_t k = levelOfSlot(g, slot);
        r->setActive(k >= 0);
        if (k < 0) continue;
        ++shownRows;
        const mergeGameController::equipPrefab* entry = g.equipEntry(kind, k);
        const gameSaveData::shopItemAttribute& rec = records.shopItems[static_cast<size_t>(k)];
        setSprite(r, "skill_icon", entry ? entry->equipSprite : "");
        if (k > c) {
            // The sprite is the real one, painted black, so the player sees only its outline. The
            // other two forms turn it white again.
            setImageColor(r, "skill_icon", kBlack);
            setText(r, "name", "?????");
            setText(r, "levelTxt", "????");
            setText(r, "content", prefix + (kind == 2 ? "??" : "????"));
            setShown(r, "lock_icon", true);
            setShown(r, "Button", false);
            continue;
        }
        setImageColor(r, "skill_icon", kWhite);
        setText(r, "name", entry ? l.text(entry->name) : "");
        setText(r, "levelTxt", "LV." + std::to_string(k + 1));
        // Weapons show their attack and armors their defense, calculated from the level. Helmets
        // show the level number itself, so k = 4 reads 5.
        const std::string value = kind == 0 ? data.changeBigNumToGameStr(data.caculateRudarOduvWeaponOriAttackValue(k))
                                  : kind == 1
                                      ? data.changeBigNumToGameStr(data.caculateRudarOduvArmorOriDefenseValue(k))
                                      : std::to_string(k + 1);
        setText(r, "content", prefix + value);
        const int32_t behind = c - k;
        // Level 0 is exempt from the lock, so there is something to buy from the start, even while
        // level 0 or 1 is worn.
        if (k >= 1 && behind <= 1) {
            setShown(r, "lock_icon", true);
            setShown(r, "lock_icon/locked_quest", false);
            setShown(r, "Button", false);
            setText(r, "content", replaced(l.text("shop.unlockAt"), "{n}", std::to_string(k + 5)));
            continue;
        }
        setShown(r, "lock_icon", false);
        setShown(r, "Button", true);
        // Undoes the green left by a video offer. It has to come before showAffordable, because
        // PriceButton keeps the colour it finds on its price text at the first call as the colour
        // for a payable price.
        setTextColor(r, "Button/money_num", kWhite);
        // Prices the row before its cost type and value are read below. It is told whether a video
        // can be shown now, as that decides whether a row may be offered for one.
        priceShopRow(g, kind, k, video);
        if (rec.costType == 1) {
            setSprite(r, "Button/coin_icon", "gem");
            setText(r, "Button/money_num", priceText(data, rec));
        } else if (rec.costType == 2) {
            setSprite(r, "Button/coin_icon", "btn_video");
            setText(r, "Button/money_num", l.text("shop.free"));
            setTextColor(r, "Button/money_num", kGreen);
        } else {
            setSprite(r, "Button/coin_icon", "gold");
            setText(r, "Button/money_num", priceText(data, rec));
        }
        // A video row is always payable. Gems are compared after rounding down, so a player with
        // 12 gems can buy a row whose cost value is 12.7 and whose button says 12.
        const bool payable =
            rec.costType == 2 || g.wallet().canPay(rec.costType == 0 ? Currency::Gold : Currency::Gems,
                                                   rec.costType == 0 ? rec.costValue : std::floor(rec.costValue));
        setSprite(r, "Button", rec.costType == 2 ? shopButtonVideo : shopButtonEnabled);
        // A video row has no price to fall short of, so it skips the PriceButton and its
        // money-short warning.
        if (rec.costType == 2 || k > c) {
            setInteractable(r, "Button", payable);
            continue;
        }
        fb::Object* button = uiPaths::child(r, "Button");
        // A row bought with gold or gems looks short of them, and a tap on it says how much it costs.
        if (auto* price = button ? button->getComponent<PriceButton>() : nullptr)
            price->priceInGems = rec.costType == 1;
        PriceButton::showAffordable(button, payable, priceText(data, rec));
    }
    fitListToRows(list, shownRows);
}

void ShopWindow::fitListToRows(fb::Object* list, int32_t rows) {
    const auto* grid = list ? list->getComponent<fb::GridLayout>() : nullptr;
    if (!grid) return;
    // The list scrolls over the shown rows and no further.
    const float height = rows > 0 ? rows * (grid->cellSize().y + grid->spacing().y) - grid->spacing().y : 0;
    list->rect().sizeDelta.y = grid->paddingTop() + height;
}

void ShopWindow::shopBuyButtonOnClick(int32_t slot) {
    mergeGameController* g = game();
    if (!g || !g->hasSaveData() || currShopPage > 2) return;
    // The slot is turned into a level again at the tap, from the item worn now.
    const int32_t index = levelOfSlot(*g, slot);
    if (index < 0) return;
    // Remembered for videoResult, because the video request carries only the reward type and not
    // the level.
    currBuyEquipIndex = index;
    BoardRecords records = boardOf(*g, currShopPage);
    gameSaveData::shopItemAttribute& r = records.shopItems[static_cast<size_t>(index)];
    // The record has the last word on whether the level may be bought, whatever the button looked
    // like when it was drawn.
    if (!r.isUnlocked || index > records.worn.ID) return;
    // Must come before the room check and the delivery: addNewShopSupply is given only the level,
    // so the board has to be the one of this page already.
    ui().changeEquipWindow(currShopPage);
    const bool full = ui().isCellFull(0);
    if (r.costType == 2) {
        // Room is checked before the video is requested, so the player does not watch one for an
        // item that has no place to go.
        if (full) {
            setActive(ui().cellIsFullNotice, true);
        } else if (AdGateway* gateway = g->adGateway()) {
            g->playSoundEffect(g->SoundPurchaseItem);
            gateway->requestVideo(VIDEO_ADS_REWARD_TYPE::VIDEO_EQUIP_GET);
        }
        ui().refreshGameStatusIndicatorUI();
        return;
    }
    const bool inGems = r.costType == 1;
    // The free room is passed in, so that a full board is answered with NoRoom by the purchase
    // itself. The item is added only after Bought.
    switch (buyShopRow(*g, currShopPage, index, !full)) {
    case Purchase::Bought:
        g->playSoundEffect(g->SoundPurchaseItem);
        ui().addNewShopSupply(index);
        break;
    case Purchase::NoRoom: setActive(ui().cellIsFullNotice, true); break;
    case Purchase::Short: ui().window<MoneyShortNotice>().showMoneyShort(inGems, priceText(g->data(), r)); break;
    case Purchase::Unavailable: break;
    }
}

// Results for other rewards, and videos that were not watched to the end, give nothing here.
void ShopWindow::videoResult(VIDEO_ADS_REWARD_TYPE type, bool watched) {
    mergeGameController* g = game();
    if (type != VIDEO_ADS_REWARD_TYPE::VIDEO_EQUIP_GET || !watched || !g || !g->hasSaveData()) return;
    ui().addNewShopSupply(currBuyEquipIndex);
    g->events().publish(ItemGotByVideo{currShopPage, currBuyEquipIndex});
    ui().refreshGameStatusIndicatorUI();
}

// ---------------------------------------------------------------- gems and gold page

void ShopWindow::refreshVideoPage(mergeGameController& g, fb::Object& page) {
    mergeShopController* s = shop();
    if (!s) return;
    const fb::Localization& l = engine().localization();
    STGDataController& data = g.data();
    for (size_t i = 0; i < std::size(kVideoRows); ++i) {
        const int32_t type = kVideoRows[i];
        fb::Object* r = page.find("Viewport/videoRow" + std::to_string(i));
        const mergeShopController::shopBuyItemAttri* item = s->row(type);
        if (!r) continue;
        // The free shards row goes once the scene's pet has the shards it needs.
        const bool shardsNeeded = type != 8 || !petHasShards(g);
        r->setActive(item != nullptr && shardsNeeded);
        if (!item || !shardsNeeded) continue;
        // The shards row shows no count of today's videos, so its number text is emptied.
        if (type == 8) {
            setText(r, "content", l.text("shop.shardsRow"));
            setText(r, "money_num", "");
        } else {
            const int32_t n = s->videosToday(type), m = s->videosPerDay();
            setText(r, "money_num", l.text("shop.today") + std::to_string(n) + fullWidthSlash() + std::to_string(m));
            // Green while videos are left today, red once the limit is reached: with 5 a day, 4 is
            // green and 5 is red.
            setTextColor(r, "money_num", n < m ? kGreen : kRed);
            if (type == 0) {
                std::string text = replaced(l.text("shop.gemsRow"), "{min}",
                                            std::to_string(static_cast<int64_t>(std::floor(item->minNum))));
                setText(r, "content",
                        replaced(text, "{max}", std::to_string(static_cast<int64_t>(std::floor(item->maxNum)))));
            } else {
                setText(r, "content",
                        replaced(l.text("shop.goldRow"), "{n}", data.changeBigNumToGameStr(s->cashRowAmount())));
            }
        }
        // The mask is scaled in height by the share of the cooldown still left: 30 s of 120 s give
        // 0.25. An interval of zero gives 0 and avoids the division.
        const bool cooling = item->currInterval > 0;
        setShown(r, "Button/mask", cooling);
        setShown(r, "Button/timer", cooling);
        if (cooling) {
            if (fb::Object* mask = r->find("Button/mask"))
                mask->setLocalScale({1, item->intervalTime > 0 ? item->currInterval / item->intervalTime : 0, 1});
            setText(r, "Button/timer", data.convertSecToMMSS(item->currInterval));
        }
        // The controller decides whether the button works; the mask and timer only show the
        // cooldown.
        setInteractable(r, "Button", s->canWatch(type));
    }
}

} // namespace forgebound
