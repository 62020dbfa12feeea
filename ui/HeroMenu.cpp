/*
 * Draws the hero upgrade menu and passes purchases on to the game controller. Opening the menu,
 * choosing a page and refreshOpen all end in refreshHeroUpdateFuncUI, which draws only pages that
 * are active, so a page must be switched on before it is drawn. The widgets belong to the UI
 * controller, the levels and money to the saved hero, and the prices to the game controller and
 * its formulas. Drawing the skill page also has a lasting effect: it releases a skill the first
 * time its row is drawn as unlocked.
 */
#include "ui/HeroMenu.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "powerups/rudarOduvSkillController.h"
#include "ui/PriceButton.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace forgebound {
namespace {

using namespace uiPaths;

using heroUpdateUIAttri = mergeUIController::heroUpdateUIAttri;
using heroUpdateFuncAttri = mergeUIController::heroUpdateFuncAttri;
using heroSkillBtnAttri = mergeUIController::heroSkillBtnAttri;

// Positions in heroUpdateFuncAttris; showHeroUpdatePage0 and showHeroUpdatePage1 use the same
// numbers.
constexpr size_t kAttriPage = 0, kSkillPage = 1;
// Matches the four purchase methods of each page; further rows set up in the scene are not drawn.
constexpr size_t kRowsPerPage = 4;

// A value as the menu writes it: as few digits as show it (5.3, 30, 0.1).
std::string general(float value) {
    // Seven significant digits hide the rounding noise of a float: 5.3f is slightly more than 5.3
    // as a double, yet prints as "5.3". The g format also drops trailing zeros.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

std::string general(double value) {
    char text[32];
    // Fifteen digits do the same for a double: 3 * 0.1 is not exactly 0.3 but prints as "0.3".
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// What a row of page 0 shows.
struct attriRow {
    int32_t level = 0;
    std::string now, next;
};

// Gives the level and the two percent texts of one attribute row. The row numbers are the ones
// buyHeroAttri sends, so the order of the cases must stay in step with the purchases. Rows other
// than 0 to 2 are treated as move speed.
attriRow attriRowOf(size_t row, const gameSaveData::heroAttribute& hero, const STGDataController& formulas) {
    attriRow r;
    switch (row) {
    case 0:
        r.level = hero.heroAllAbilityBonusLvl;
        // The formula's result is multiplied by 100 for display, so 0.25 reads as "25%".
        r.now = general(100.0f * formulas.caculateRudarOduvUpdateAllAttribTotalBonusValue(r.level)) + "%";
        r.next = general(100.0f * formulas.caculateRudarOduvUpdateAllAttribTotalBonusValue(r.level + 1)) + "%";
        break;
    case 1:
        r.level = hero.heroCriticalRateLvl;
        // Starts at 5 and gains 0.1 a level: level 3 shows 5.3% now and 5.4% next.
        r.now = general(r.level * 0.1 + 5) + "%";
        r.next = general(static_cast<float>(r.level + 1) * 0.1f + 5) + "%";
        break;
    case 2:
        r.level = hero.heroCriticalDamageBoostLvl;
        // Starts at 30 and gains 5 a level: level 2 shows 40% now and 45% next.
        r.now = general(static_cast<float>(r.level) * 5 + 30) + "%";
        r.next = general(static_cast<float>(r.level + 1) * 5 + 30) + "%";
        break;
    default:
        r.level = hero.heroMoveSpeedLvl;
        // Has no starting value: level 3 shows 0.3% now and 0.4% next.
        r.now = general(r.level * 0.1) + "%";
        r.next = general(static_cast<float>(r.level + 1) * 0.1f) + "%";
        break;
    }
    return r;
}

} // namespace

void HeroMenu::methods(UiWindowMethods& m) {
    m.add<&HeroMenu::openHeroUpdateMenuFromButton>("openHeroUpdateMenu");
    m.add<&HeroMenu::refreshHeroUpdateFuncUI>("refreshHeroUpdateFuncUI");
    m.add<&HeroMenu::showHeroUpdatePage0>("showHeroUpdatePage0");
    m.add<&HeroMenu::showHeroUpdatePage1>("showHeroUpdatePage1");
    m.add<&HeroMenu::updateHeroAttri0>("updateHeroAttri0");
    m.add<&HeroMenu::updateHeroAttri1>("updateHeroAttri1");
    m.add<&HeroMenu::updateHeroAttri2>("updateHeroAttri2");
    m.add<&HeroMenu::updateHeroAttri3>("updateHeroAttri3");
    m.add<&HeroMenu::updateHeroSkill0>("updateHeroSkill0");
    m.add<&HeroMenu::updateHeroSkill1>("updateHeroSkill1");
    m.add<&HeroMenu::updateHeroSkill2>("updateHeroSkill2");
    m.add<&HeroMenu::updateHeroSkill3>("updateHeroSkill3");
}

// One open page is enough, since the refresh itself checks both pages; going on would only draw
// them again.
void HeroMenu::refreshOpen(mergeGameController&) {
    for (const heroUpdateFuncAttri& page : ui().heroUpdateFuncAttris)
        if (isOpen(page.menuObj)) {
            refreshHeroUpdateFuncUI();
            break;
        }
}

// The function button is looked up by its type because its place in the list is not fixed here. If
// there is none, an empty reference is passed on.
void HeroMenu::openHeroUpdateMenuFromButton() {
    const std::vector<mergeUIController::funcBtnUIAttri>& buttons = ui().funcBtns;
    auto button = std::find_if(buttons.begin(), buttons.end(), [](const mergeUIController::funcBtnUIAttri& b) {
        return b.btnType == UI_FUNC_BTN_TYPE::HERO_UPDATE_TYPE;
    });
    openHeroUpdateMenu(button != buttons.end() ? button->btn : fb::ObjectRef{});
}

// Any tap takes the hint hand away, even one that closes the menu. The new-change mark goes only
// when the menu opens, as that is when the player gets to see what changed.
void HeroMenu::openHeroUpdateMenu(fb::ObjectRef btn) {
    playButtonSound();
    fb::Object* button = engine().get(btn);
    setShown(button, "hand", false);
    fb::Object* menu = engine().get(ui().heroUpdateMenu);
    if (!menu) return;
    if (!toggleOpen(*menu)) return;
    setShown(button, "infor_indicator", false);
    refreshHeroUpdateFuncUI();
}

// Checks the number before touching a page, so a wrong one leaves the shown page alone. Otherwise
// one page is switched on and the rest off, and the redraw follows because it skips inactive
// pages.
void HeroMenu::showHeroUpdatePage(size_t page) {
    playButtonSound();
    const std::vector<heroUpdateFuncAttri>& pages = ui().heroUpdateFuncAttris;
    if (page >= pages.size()) return;
    for (size_t i = 0; i < pages.size(); ++i) setActive(pages[i].menuObj, i == page);
    refreshHeroUpdateFuncUI();
}

void HeroMenu::refreshHeroUpdateFuncUI() {
    mergeGameController* g = game();
    std::vector<heroUpdateFuncAttri>& pages = ui().heroUpdateFuncAttris;
    // The pages read the saved hero, so without a loaded game nothing is drawn.
    if (!g || !g->hasSaveData() || pages.empty()) return;
    if (isOpen(pages[kAttriPage].menuObj)) drawHeroAttriPage(*g, pages[kAttriPage]);
    if (pages.size() > kSkillPage && isOpen(pages[kSkillPage].menuObj)) drawHeroSkillPage(*g, pages[kSkillPage]);
}

void HeroMenu::drawHeroAttriPage(mergeGameController& g, heroUpdateFuncAttri& page) {
    const gameSaveData::heroAttribute& hero = g.heroValues();
    STGDataController& formulas = g.data();
    // The scene may set up fewer rows than the page can have.
    const size_t rows = std::min(page.heroUpdateUIAttrs.size(), kRowsPerPage);
    for (size_t r = 0; r < rows; ++r) {
        const heroUpdateUIAttri& rowUi = page.heroUpdateUIAttrs[r];
        const attriRow row = attriRowOf(r, hero, formulas);
        setText(engine().get(rowUi.levelTxt), "", "LV." + std::to_string(row.level));
        setText(engine().get(rowUi.currentBoostValueTxt), "", row.now);
        setText(engine().get(rowUi.updatedBoostValueTxt), "", row.next);
        // The price is the one the purchase will ask.
        const double cost = g.heroUpgradeCost(static_cast<int32_t>(r));
        const std::string price = formulas.changeBigNumToGameStr(cost);
        setText(engine().get(rowUi.updatMoneyTxt), "", price);
        // Money equal to the price is enough, here as on the skill page.
        PriceButton::showAffordable(engine().get(rowUi.updateBtn), cost <= hero.moneyNum, price);
        // The hint points at the first upgrade until one was bought.
        if (r == 0)
            setShown(engine().get(rowUi.updateBtn), "hand",
                     !g.isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE));
    }
}

// Each row is drawn as locked, as sold out or as for sale. A locked row ends early, and the change
// from locked to unlocked is read from the widgets' own active state, so hiding and showing them
// is part of the logic and not only of the look.
void HeroMenu::drawHeroSkillPage(mergeGameController& g, heroUpdateFuncAttri& page) {
    const gameSaveData::heroAttribute& hero = g.heroValues();
    STGDataController& formulas = g.data();
    const std::vector<heroSkillBtnAttri>& skills = ui().heroSkillBtns;
    const size_t rows = std::min(page.heroUpdateUIAttrs.size(), kRowsPerPage);
    for (size_t j = 0; j < rows; ++j) {
        const heroUpdateUIAttri& rowUi = page.heroUpdateUIAttrs[j];
        const int32_t unlockLevel = formulas.rudarOduvUnlockSkillLevel[j];
        fb::Object* content = engine().get(rowUi.contentTxt);
        fb::Object* lockInfor = engine().get(rowUi.lockInforTxt);
        fb::Object* button = engine().get(rowUi.updateBtn);
        // The level that counts is the one sold in row 0 of the attribute page. With an unlock
        // level of 20, level 19 is still locked and level 20 is not.
        if (hero.heroAllAbilityBonusLvl < unlockLevel) {
            // The hidden content is what later tells the first unlocked drawing from the ones
            // after it.
            setShown(content, "", false);
            setShown(engine().get(rowUi.lockIcon), "", true);
            setShown(lockInfor, "", true);
            setShown(button, "", false);
            setText(engine().get(rowUi.levelTxt), "", "LV.???");
            setText(engine().get(rowUi.updatMoneyTxt), "", "????");
            // Skill 0's unlock text is the scene's own.
            if (j > 0) setText(lockInfor, "unlockLvlTxt", std::to_string(unlockLevel));
            continue;
        }
        // The first drawing after the unlock level was reached releases the skill for good.
        if (content && !content->activeSelf()) {
            // Switched on before the release, so the next drawing finds it active and does not
            // come here again.
            content->setActive(true);
            if (g.releaseHeroSkill(static_cast<int32_t>(j))) {
                // The list of battle buttons may be shorter than the rows; the notice then has no
                // name and no picture.
                const heroSkillBtnAttri* skill = j < skills.size() ? &skills[j] : nullptr;
                ui().showUnlockNotice(UI_UNLOCK_TYPE::SKILL_TYPE,
                                      skill ? engine().localization().text(skill->name) : "",
                                      skill ? skill->normalSprite : "");
            }
        }
        setShown(engine().get(rowUi.lockIcon), "", false);
        // The visible lock text stands for a battle button that is still locked. Hiding it makes
        // this step run once, when the row changes over.
        if (lockInfor && lockInfor->activeSelf()) {
            lockInfor->setActive(false);
            if (j < skills.size()) {
                const heroSkillBtnAttri& skill = skills[j];
                fb::Object* battleButton = engine().get(skill.skillBtn);
                setSprite(battleButton, "", skill.normalSprite);
                setInteractable(battleButton, "", true);
                setActive(skill.unlockInfor, false);
            }
        }
        setShown(button, "", true);
        setShown(engine().get(rowUi.currentBoostValueTxt), "", true);

        const int32_t level = hero.heroSkillLvl[j];
        const rudarOduvSkillController* skillController = g.component<rudarOduvSkillController>(g.heroSkill);
        const rudarOduvSkillController::heroBoostSkillConfig* config =
            skillController && j < skillController->heroBoostSkillParameter.size()
                ? &skillController->heroBoostSkillParameter[j]
                : nullptr;
        if (!config) {
            // Without the skill controller no level is sold.
            PriceButton::showNotForSale(button);
            continue;
        }
        const double price = formulas.caculateRudarOduvSkillUpdateCost(static_cast<int32_t>(j), level, 0);
        // The cool-down in whole seconds now and after the next level.
        const float interval = skillController->derivedInterval(static_cast<int32_t>(j));
        // A level takes one second off skill 0 and two off the others: 30 seconds become 29 or 28.
        const float next = interval - (j == 0 ? 1.f : 2.f);
        // The unit goes with the number, so a wrapped description never leaves it alone on a line.
        const std::string seconds = engine().localization().text("heroMenu.seconds");
        // The cast drops the fraction, so 12.5 shows as 12.
        setText(engine().get(rowUi.currentBoostValueTxt), "", std::to_string(static_cast<int32_t>(interval)) + seconds);
        // The preview stops at zero: one second left and a step of two gives 0, not -1.
        setText(engine().get(rowUi.updatedBoostValueTxt), "",
                std::to_string(static_cast<int32_t>(std::max(0.f, next))) + seconds);
        // At the top level the button sells nothing, and the level text carries the limit, such as
        // "MAX10" for a limit of 10.
        if (level >= config->maxSkillLevel) {
            PriceButton::showNotForSale(button);
            setText(engine().get(rowUi.levelTxt), "", "MAX" + std::to_string(config->maxSkillLevel));
            setText(engine().get(rowUi.updatMoneyTxt), "", "MAX");
            continue;
        }
        setText(engine().get(rowUi.levelTxt), "", "LV." + std::to_string(level));
        const std::string shownPrice = formulas.changeBigNumToGameStr(price);
        setText(engine().get(rowUi.updatMoneyTxt), "", shownPrice);
        PriceButton::showAffordable(button, price <= hero.moneyNum, shownPrice);
    }
}

// The row number goes on as the attribute's index, in the order attriRowOf draws. Nothing is
// redrawn here.
void HeroMenu::buyHeroAttri(int32_t row) {
    // The game controller sells the level only for its price, so a stale button buys nothing.
    if (mergeGameController* g = game()) g->updateHeroAttri(row);
}

// The row is the skill index that drawHeroSkillPage uses; without a game the tap does nothing.
void HeroMenu::buyHeroSkill(int32_t row) {
    if (mergeGameController* g = game()) g->updateHeroSkill(row);
}

} // namespace forgebound
