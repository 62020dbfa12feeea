/*
 * Draws the ammunition menu and the notice of what a box gave, reading its figures from the game,
 * its save data and the ammunition controller. Game redraws arrive in refreshOpen, which compares
 * the serial of the last drawn item with the one already announced, marks the HUD button for new
 * boss boxes and refills the menu if it is open. Buying only hands the request to the controller,
 * so a bought box comes back through the same redraw as any other. While a notice is open the buy
 * button is off, until finishAmunitionWindowEffect closes the notice and draws the button again.
 */
#include "ui/AmmunitionWindow.h"

#include "powerups/mergeAmunitionController.h"
#include "powerups/rudarOduvSkillController.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/PriceButton.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <string>

namespace forgebound {
namespace {

using uiPaths::setInteractable;
using uiPaths::setShown;
using uiPaths::setSprite;
using uiPaths::setText;

// Rows 0 and 2 add seconds to a skill's run (skills 0 and 2); rows 12 and 13 take a fraction of
// the monsters' life, small enough to need two decimals.
constexpr int kViolentRow = 0, kFuryRow = 2, kFirstLifeRow = 12;
// The name under which the closing method is registered, scheduled and cancelled; the three uses
// must agree, or the timer would not reach the method or could not be stopped.
constexpr const char* kNoticeEnd = "finishAmunitionWindowEffect";

// A missing child or text component gives an empty string, so a caller can copy the result
// straight into another label.
std::string textOf(fb::Object* parent, const char* path) {
    fb::Object* o = uiPaths::child(parent, path);
    auto* t = o ? o->getComponent<fb::Text>() : nullptr;
    return t ? t->text() : std::string();
}

std::string spriteOf(fb::Object* parent, const char* path) {
    fb::Object* o = uiPaths::child(parent, path);
    auto* image = o ? o->getComponent<fb::Image>() : nullptr;
    return image ? image->sprite() : std::string();
}

} // namespace

void AmmunitionWindow::heroAumnitionUIAttri::fields(fb::Fields& f) {
    f("amunitionNoticeWindow", amunitionNoticeWindow)("heroMonsterDropBar", heroMonsterDropBar);
    f("heroBuyAumnitionBar", heroBuyAumnitionBar)("cashesSprite", cashesSprite)("diamondSprite", diamondSprite);
    f("heroAumuitonInfor", heroAumuitonInfor);
    // An empty list passes, but a partly filled one is reported while reading: rows are matched to
    // bonuses by position alone, so one row left out in the middle would shift every later bonus
    // onto the wrong bar.
    if (f.reading() && !heroAumuitonInfor.empty() && heroAumuitonInfor.size() != kAmmunitionBonusCount)
        f.addError(f.path() + ".heroAumuitonInfor", "needs one row per bonus (" +
                                                        std::to_string(kAmmunitionBonusCount) + "), has " +
                                                        std::to_string(heroAumuitonInfor.size()));
}

void AmmunitionWindow::fields(fb::Fields& f) {
    f("aumulationGetMenu", aumulationGetMenu)("heroAumnitionUI", heroAumnitionUI);
    f("amunitionNoticeSeconds", amunitionNoticeSeconds);
}

void AmmunitionWindow::methods(UiWindowMethods& m) {
    // The registered name leads to the wrapper without arguments, which looks up the HUD button
    // itself and passes it to openAumulationGetMenu.
    m.add<&AmmunitionWindow::openFromFuncButton>("openAumulationGetMenu");
    m.add<&AmmunitionWindow::closeAumulationGetMenu>("closeAumulationGetMenu");
    m.add<&AmmunitionWindow::refreshAumulationUI>("refreshAumulationUI");
    m.add<&AmmunitionWindow::amunitionBuyBtnClick>("amunitionBuyBtnClick");
    m.add<&AmmunitionWindow::finishAmunitionWindowEffect>(kNoticeEnd);
}

// Null without a running game or without the component; callers test for it before use.
mergeAmunitionController* AmmunitionWindow::ammunition() const {
    mergeGameController* g = game();
    return g ? g->component<mergeAmunitionController>(g->amunitionController) : nullptr;
}

void AmmunitionWindow::refreshOpen(mergeGameController& g) {
    // The serial tells two boxes apart even when they gave the same item. It is recorded before
    // anything is shown, so further redraws with the same serial open no second notice, and a draw
    // skipped for want of save data or for a negative type is not announced later.
    if (const mergeAmunitionController* a = ammunition(); a && a->lastDrawn.serial != noticeShownFor_) {
        noticeShownFor_ = a->lastDrawn.serial;
        if (g.hasSaveData() && a->lastDrawn.type >= 0)
            getNewAmunitionWindowEffect(a->lastDrawn.type, a->lastDrawn.value);
    }
    markNewBossBoxes(g);
    if (isOpen(aumulationGetMenu)) refreshAumulationUI();
}

// ---------------------------------------------------------------- the menu

fb::ObjectRef AmmunitionWindow::funcButton() const {
    // Gives an empty reference when no HUD button has this type.
    const std::vector<mergeUIController::funcBtnUIAttri>& buttons = ui().funcBtns;
    auto button = std::find_if(buttons.begin(), buttons.end(), [](const mergeUIController::funcBtnUIAttri& b) {
        return b.btnType == UI_FUNC_BTN_TYPE::AMUNITION_SHOP_TYPE;
    });
    return button != buttons.end() ? button->btn : fb::ObjectRef{};
}

void AmmunitionWindow::openFromFuncButton() { openAumulationGetMenu(funcButton()); }

void AmmunitionWindow::markNewBossBoxes(mergeGameController& g) {
    if (!g.hasSaveData()) return;
    // A boss box won since the menu was last opened marks its button; boxes opened elsewhere (the
    // drop-box window) lower the count that has been seen.
    const size_t waiting = g.bossBoxes().size();
    // Without this lowering a new box could go unnoticed: with 3 seen and 2 of them opened
    // elsewhere, 1 waits and the seen count drops to 1, so the next win makes 2 > 1 and sets the
    // mark. Had the count stayed at 3, 2 > 3 would be false.
    seenBossBoxes_ = std::min(seenBossBoxes_, waiting);
    if (waiting > seenBossBoxes_) setShown(engine().get(funcButton()), "infor_indicator", true);
}

void AmmunitionWindow::openAumulationGetMenu(fb::ObjectRef btn) {
    playButtonSound();
    fb::Object* menu = engine().get(aumulationGetMenu);
    mergeGameController* g = game();
    if (!menu || !g || !g->hasSaveData()) return;
    // A menu that is already showing keeps its scale and is not animated again, but its mark is
    // still cleared and its contents redrawn.
    if (!menu->activeSelf()) {
        menu->setActive(true);
        menu->setLocalScale({0.8f, 0.8f, 1});
        engine().tweens().scale(*menu, {1, 1, 1}, 0.2f);
    }
    // Hiding the mark and storing the count belong together: with the old count kept, the next
    // refreshOpen would find more boxes waiting than seen and show the mark again.
    setShown(engine().get(btn), "infor_indicator", false);
    seenBossBoxes_ = g->bossBoxes().size();
    refreshAumulationUI();
}

void AmmunitionWindow::closeAumulationGetMenu() {
    playButtonSound();
    setActive(aumulationGetMenu, false);
}

// Serves both the drawing of the button and the tap on it, so the two follow one rule. Gems equal
// to the price are enough.
bool AmmunitionWindow::canBuy(mergeGameController& g, const mergeAmunitionController& a) const {
    // A box bought while the last one's notice shows would replace it before it was read.
    return g.wallet().gems() >= a.buyOpenBoxValue && !isOpen(heroAumnitionUI.amunitionNoticeWindow);
}

// The notice is tested first, so by the time canBuy is asked only the gems can make it false, and
// the unaffordable look stands for a lack of gems alone. A missing controller has no price to show
// and also turns the button off.
void AmmunitionWindow::drawBuyButton(mergeGameController& g, const mergeAmunitionController* a) {
    fb::Object* button = uiPaths::child(engine().get(heroAumnitionUI.heroBuyAumnitionBar), "Button");
    // Waiting for the notice to close is no lack of gems: the button is only off until then.
    if (!a || isOpen(heroAumnitionUI.amunitionNoticeWindow))
        PriceButton::showNotForSale(button);
    else
        PriceButton::showAffordable(button, canBuy(g, *a), std::to_string(a->buyOpenBoxValue));
}

void AmmunitionWindow::refreshAumulationUI() {
    mergeGameController* g = game();
    const mergeAmunitionController* a = ammunition();
    fb::Object* menu = engine().get(aumulationGetMenu);
    // Without save data there are no boxes or bonuses to read. A missing controller is handled
    // later: the box count is still drawn, the price becomes "-", the buy button goes off and the
    // rows keep their old text.
    if (!g || !g->hasSaveData() || !menu) return;
    const size_t waiting = g->bossBoxes().size();
    fb::Object* dropBar = engine().get(heroAumnitionUI.heroMonsterDropBar);
    setText(dropBar, "levelTxt", std::to_string(waiting));
    setInteractable(dropBar, "Button", waiting > 0);
    fb::Object* buyBar = engine().get(heroAumnitionUI.heroBuyAumnitionBar);
    setText(buyBar, "money_num", a ? std::to_string(a->buyOpenBoxValue) : "-");
    drawBuyButton(*g, a);
    if (!a) return;
    const std::vector<heroAmunitionBtnAttri>& rows = heroAumnitionUI.heroAumuitonInfor;
    // Bounded by the list as well as by the bonus count, since the list may be empty; a row whose
    // bar is not set is passed over.
    for (size_t k = 0; k < rows.size() && k < kAmmunitionBonusCount; ++k)
        if (fb::Object* bar = engine().get(rows[k].bar)) drawRow(*bar, static_cast<int>(k), *g, *a);
}

// The row must be below kAmmunitionBonusCount, because the result of bonusOf is used without a
// null test. Row 0 shows item type 2 and row 13 item type 15.
void AmmunitionWindow::drawRow(fb::Object& bar, int row, mergeGameController& g, const mergeAmunitionController& a) {
    const auto type = static_cast<AMUNITION_BOX_ITEM_TYPE>(row + 2);
    const gameSaveData::shopAmmunitionItem& bonus = *mergeAmunitionController::bonusOf(g.ammunitionBonuses(), type);
    const float step = a.shopAmunitionBasePara.step(row);
    STGDataController& formulas = g.data();
    setText(&bar, "levelTxt", "Lv." + std::to_string(bonus.lvl));
    std::string effect, now, next;
    if (row == kViolentRow || row == kFuryRow) {
        // The seconds a run of the skill lasts now and after one more item.
        const auto* skills = g.component<rudarOduvSkillController>(g.heroSkill);
        // With no skill controller, or too few skills in it, the duration counts as 0 and the row
        // still draws.
        const size_t skill = row == kViolentRow ? 0 : 2;
        const float duration = skills && skill < skills->heroBoostSkillParameter.size()
                                   ? skills->heroBoostSkillParameter[skill].updatedDuration
                                   : 0;
        // The effect is the bonus alone, while the old and new values are the whole run: a bonus
        // of 4 with a duration of 14 and a step of 2 shows "+4", "14" and "16".
        effect = "+" + std::to_string(static_cast<int32_t>(bonus.value)) + engine().localization().text("ammo.sec");
        now = std::to_string(static_cast<int32_t>(duration));
        // The sum is cut to whole seconds after adding, so fractions can carry over: 10.6 + 0.5
        // gives 11, where cutting each part first would give 10.
        next = std::to_string(static_cast<int32_t>(duration + step));
    } else if (row >= kFirstLifeRow) {
        // Only the effect has the minus sign; the old and new values show the size of the
        // reduction, which grows with the step.
        effect = "-" + formulas.convertNumToPercentTwoStr(bonus.value);
        now = formulas.convertNumToPercentTwoStr(bonus.value);
        next = formulas.convertNumToPercentTwoStr(bonus.value + step);
    } else {
        effect = "+" + formulas.convertNumToPercentStr(bonus.value);
        now = formulas.convertNumToPercentStr(bonus.value);
        next = formulas.convertNumToPercentStr(bonus.value + step);
    }
    setText(&bar, "effect_num", effect);
    setText(&bar, "oldValue", now);
    setText(&bar, "oldValue/newValue", next);
}

void AmmunitionWindow::amunitionBuyBtnClick() {
    mergeGameController* g = game();
    mergeAmunitionController* a = ammunition();
    if (!g || !g->hasSaveData()) return;
    // The test is made again at the tap because the gems or the notice may have changed since the
    // button was drawn. A refused tap buys nothing and asks for a redraw instead.
    playButtonSound();
    // The controller takes the gems only when they suffice and redraws the screen as it opens the
    // box; the redraw shows the notice of the box.
    if (a && canBuy(*g, *a))
        a->buyAmunitionBox();
    else
        ui().refreshGameStatusIndicatorUI();
}

// ---------------------------------------------------------------- the notice

void AmmunitionWindow::getNewAmunitionWindowEffect(int32_t type, double value) {
    fb::Object* notice = engine().get(heroAumnitionUI.amunitionNoticeWindow);
    mergeGameController* g = game();
    if (!notice || !g || !g->hasSaveData()) return;
    const fb::Localization& l = engine().localization();
    // One notice object serves every kind of item, so the description hidden by an earlier gold or
    // gem notice has to be switched on again.
    setShown(notice, "equip_content", true);
    const auto item = static_cast<AMUNITION_BOX_ITEM_TYPE>(type);
    if (item == AMUNITION_BOX_ITEM_TYPE::GET_MONEY || item == AMUNITION_BOX_ITEM_TYPE::GET_DIAMOND) {
        const bool gold = item == AMUNITION_BOX_ITEM_TYPE::GET_MONEY;
        setSprite(notice, "equip_icon", gold ? heroAumnitionUI.cashesSprite : heroAumnitionUI.diamondSprite);
        setText(notice, "equip_name_txt", l.text(gold ? "ammo.cash" : "ammo.gems"));
        setShown(notice, "equip_content", false);
        setShown(notice, "equip_value_txt", true);
        setText(notice, "equip_value_txt", g->data().changeBigNumToGameStr(value));
    } else {
        const gameSaveData::shopAmmunitionItem* bonus = mergeAmunitionController::bonusOf(g->ammunitionBonuses(), item);
        // Type 5 leads to row 3. A type below 2 wraps to a huge unsigned number and fails the size
        // test, leaving the bar null. Picture and texts are copied from the menu row; the value
        // argument is not used for a bonus.
        const auto row = static_cast<size_t>(type - 2);
        const std::vector<heroAmunitionBtnAttri>& rows = heroAumnitionUI.heroAumuitonInfor;
        fb::Object* bar = bonus && row < rows.size() ? engine().get(rows[row].bar) : nullptr;
        setSprite(notice, "equip_icon", spriteOf(bar, "skill_icon"));
        setText(notice, "equip_name_txt", textOf(bar, "name_title/skill_name"));
        setText(notice, "equip_content", textOf(bar, "content"));
        // The first item of a bonus is news of its own; only the later ones raise a level.
        setText(notice, "equip_value_txt", l.text("ammo.levelUp"));
        // The level read here already includes the new item: at level 1 the line stays hidden,
        // from level 2 on it shows.
        setShown(notice, "equip_value_txt", bonus && bonus->lvl > 1);
    }
    notice->setActive(true);
    notice->setLocalScale({0.6f, 0.6f, 1});
    // A scale animation left from an earlier notice would go on writing to the same object and
    // disturb the new one.
    engine().tweens().kill(*notice);
    engine().tweens().scale(*notice, {1, 1, 1}, 0.25f);
    // A second box before the first notice closed gives the new notice its full time.
    ui().cancelInvoke(kNoticeEnd);
    ui().invoke(kNoticeEnd, amunitionNoticeSeconds);
    // Comes after the notice is made active, since drawBuyButton turns the button off by finding
    // the notice open.
    if (g && g->hasSaveData() && isOpen(aumulationGetMenu)) drawBuyButton(*g, ammunition());
}

void AmmunitionWindow::finishAmunitionWindowEffect() {
    // Needed when a tap closes the notice early: the timer still running would otherwise cut short
    // a notice opened soon after.
    ui().cancelInvoke(kNoticeEnd);
    // Closed before the button is drawn; in the other order drawBuyButton would still find the
    // notice open and leave the button off.
    setActive(heroAumnitionUI.amunitionNoticeWindow, false);
    mergeGameController* g = game();
    const mergeAmunitionController* a = ammunition();
    if (g && g->hasSaveData()) drawBuyButton(*g, a);
}

} // namespace forgebound
