/*
 * Runs the ability offer from a new item to the player's pick, and the window listing the
 * abilities owned. New equipment adds to a count of pending offers; one at a time opens the select
 * menu, whose slots roll random pictures until timers stop them from first to last. A stopped slot
 * can be looked at in detail or taken, which closes the menu and opens a notice; closing that
 * notice starts the next pending offer. The timers call back by name through the UI controller,
 * and the count of stopped slots tells them which slot is next.
 */
#include "ui/AbilityWindows.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "powerups/mergeAbilityController.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Toggle.h"
#include "platform/Tweens.h"

#include <string>

namespace forgebound {
namespace {

// Path of a part of row i in the statistics list: i = 2 with "lockIcon" gives
// "updateView/Viewport/ability (2)/mask/lockIcon".
std::string slotPath(int32_t i, const char* rest) {
    return "updateView/Viewport/ability (" + std::to_string(i) + ")/mask/" + rest;
}

} // namespace

void AbilityWindows::fields(fb::Fields& f) {
    f("abilitySelectMenu", abilitySelectMenu)("abilitySelectNoticeMenu", abilitySelectNoticeMenu)(
        "abilityDesMenu", abilityDesMenu)("abilityStaticsMenu", abilityStaticsMenu)("abilitySlots", abilitySlots);
    f("abilityRollTickSeconds", rollTickSeconds)("abilityRollSeconds", rollSeconds)("abilityRollSlotGapSeconds",
                                                                                    rollSlotGapSeconds);
    // The checks below concern loaded values only, so any other pass over the fields ends here.
    if (!f.reading()) return;
    // An empty list is accepted, as a setup without offer slots; otherwise the count must match
    // the three choose and three detail handlers.
    if (!abilitySlots.empty() && abilitySlots.size() != 3)
        f.addError(f.path() + ".abilitySlots", "needs the three offer slots");
    // The gap between slots may be 0, in which case all results are scheduled with the same delay.
    if (rollTickSeconds <= 0 || rollSeconds <= 0 || rollSlotGapSeconds < 0)
        f.addError(f.path() + ".abilityRollSeconds", "roll times must be above 0");
}

// Registers the handlers under text names. "changeRollPicEffect" and "getFinalAbilityResult" are
// also the names the roll passes to invoke and cancelInvoke, so a rename has to be made in both
// places.
void AbilityWindows::methods(UiWindowMethods& m) {
    m.add<&AbilityWindows::judgeGetAbility>("judgeGetAbility");
    m.add<&AbilityWindows::openAbilitySelectMenu>("openAbilitySelectMenu");
    m.add<&AbilityWindows::changeRollPicEffect>("changeRollPicEffect");
    m.add<&AbilityWindows::getFinalAbilityResult>("getFinalAbilityResult");
    m.add<&AbilityWindows::chooseUpdateAbility0>("chooseUpdateAbility0");
    m.add<&AbilityWindows::chooseUpdateAbility1>("chooseUpdateAbility1");
    m.add<&AbilityWindows::chooseUpdateAbility2>("chooseUpdateAbility2");
    m.add<&AbilityWindows::chooseAbiltiyDetail0>("chooseAbiltiyDetail0");
    m.add<&AbilityWindows::chooseAbiltiyDetail1>("chooseAbiltiyDetail1");
    m.add<&AbilityWindows::chooseAbiltiyDetail2>("chooseAbiltiyDetail2");
    m.add<&AbilityWindows::closeAbilityDesMenu>("closeAbilityDesMenu");
    m.add<&AbilityWindows::closeAbilitySelectNoticeMenu>("closeAbilitySelectNoticeMenu");
    m.add<&AbilityWindows::clickAbilityStaticsBtn>("clickAbilityStaticsBtn");
    m.add<&AbilityWindows::closeAbilityStaticsMenu>("closeAbilityStaticsMenu");
}

// Null without a game, before save data exists, or when the controller component is not found;
// callers test for it and do nothing then.
mergeAbilityController* AbilityWindows::abilities() const {
    mergeGameController* g = game();
    return g && g->hasSaveData() ? g->component<mergeAbilityController>(g->abilityController) : nullptr;
}

void AbilityWindows::setLabel(fb::Object* window, const char* path, const char* key) const {
    uiPaths::setText(window, path, engine().localization().text(key));
}

bool AbilityWindows::tutorialPending() const {
    mergeGameController* g = game();
    return g && !g->isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::ABILITY_USE);
}

// ---------------------------------------------------------------- the offer

void AbilityWindows::noteNewEquipment(int32_t equipType) {
    mergeAbilityController* a = abilities();
    if (!a) return;
    // Judged now, for this item's level: a second new item during the notice must not take the
    // first one's offer away.
    if (a->noteNewEquipment(equipType)) ++pendingOffers_;
}

void AbilityWindows::judgeGetAbility() {
    // While either window of an earlier offer is open the count is left alone. With two offers
    // pending, the first call opens one and leaves 1, and closing its notice comes back here for
    // the other.
    if (pendingOffers_ <= 0 || isOpen(abilitySelectMenu) || isOpen(abilitySelectNoticeMenu)) return;
    --pendingOffers_;
    openAbilitySelectMenu();
}

void AbilityWindows::openAbilitySelectMenu() {
    if (!abilities() || !engine().get(abilitySelectMenu)) return;
    playButtonSound();
    fb::Object* menu = engine().get(abilitySelectMenu);
    setLabel(menu, "title", "ability.ui.selectTitle");
    menu->setActive(true);
    // A scale tween left from an earlier opening would work against the new one, so it is ended
    // before the menu is set to 0.8 and grown to full size.
    engine().tweens().kill(*menu);
    menu->setLocalScale({0.8f, 0.8f, 1});
    engine().tweens().scale(*menu, {1, 1, 1}, 0.25f);
    startRollablity();
}

// Puts the slots back to their rolling state and starts the timers. ButtonRow1 carries the rolling
// picture and ButtonRow2 the final result; both stay untappable until a slot stops.
void AbilityWindows::startRollablity() {
    mergeAbilityController* a = abilities();
    // The last offer's abilities must not be read as this one's; the new list is drawn when the
    // first slot stops.
    if (a) a->selectAbilityList.clear();
    stoppedSlots_ = 0;
    for (fb::ObjectRef ref : abilitySlots) {
        fb::Object* slot = engine().get(ref);
        uiPaths::setShown(slot, "textBg/title", true);
        uiPaths::setShown(slot, "mask/ButtonRow1", true);
        uiPaths::setShown(slot, "mask/ButtonRow2", false);
        uiPaths::setShown(slot, "mask/ButtonRow2/abilityLvl", false);
        uiPaths::setInteractable(slot, "mask/ButtonRow1", false);
        uiPaths::setInteractable(slot, "mask/ButtonRow2", false);
        uiPaths::setShown(slot, "desButton", false);
        uiPaths::setShown(slot, "takeButton", false);
        uiPaths::setShown(slot, "hand", false);
        uiPaths::setShown(slot, "textBg/hand", false);
        setLabel(slot, "desButton/label", "ability.ui.details");
        setLabel(slot, "takeButton/label", "ability.ui.take");
    }
    // The repeating call first fires after one tick, so the first pictures are set here to avoid
    // showing old ones meanwhile.
    changeRollPicEffect();
    // Timers left from an earlier roll would stop the new slots too early, so both are cancelled
    // before new ones are set.
    ui().cancelInvoke("changeRollPicEffect");
    ui().cancelInvoke("getFinalAbilityResult");
    ui().invokeRepeating("changeRollPicEffect", rollTickSeconds, rollTickSeconds);
    // One result call for each slot: with a roll of 1 second and a gap of 0.5, they come after 1,
    // 1.5 and 2 seconds.
    for (size_t i = 0; i < abilitySlots.size(); ++i)
        ui().invoke("getFinalAbilityResult", rollSeconds + rollSlotGapSeconds * static_cast<float>(i));
}

void AbilityWindows::changeRollPicEffect() {
    mergeAbilityController* a = abilities();
    if (!a || a->abilityAttribs.empty()) return;
    fb::Random& random = engine().random();
    // Starts at the first slot still rolling, so results already shown are not overwritten. Each
    // slot picks on its own, so two may show the same ability for a tick; these pictures say
    // nothing about the offer.
    for (size_t i = stoppedSlots_; i < abilitySlots.size(); ++i) {
        fb::Object* slot = engine().get(abilitySlots[i]);
        const auto& shown =
            a->abilityAttribs[static_cast<size_t>(random.range(0, static_cast<int>(a->abilityAttribs.size())))];
        uiPaths::setSprite(slot, "mask/ButtonRow1", shown.icon);
        uiPaths::setText(slot, "textBg/title", engine().localization().text(shown.name));
    }
}

// Stops the next rolling slot and shows its result. It takes no index: each call uses the current
// count of stopped slots and raises it.
void AbilityWindows::getFinalAbilityResult() {
    mergeAbilityController* a = abilities();
    if (!a || stoppedSlots_ >= abilitySlots.size()) return;
    // The whole offer is drawn once, with the first slot; the later calls read their entry from
    // the same list.
    if (stoppedSlots_ == 0) a->drawAbilityOffer();
    // Counted before the checks below, so a slot with nothing to show still counts as stopped and
    // the rolling ends with the last one.
    size_t index = stoppedSlots_++;
    if (stoppedSlots_ == abilitySlots.size()) ui().cancelInvoke("changeRollPicEffect");
    // An offer shorter than the row leaves this slot on its last rolling picture, without buttons,
    // and isSlotReady refuses it.
    if (index >= a->selectAbilityList.size()) return;
    const ABILITY_TYPE type = static_cast<ABILITY_TYPE>(a->selectAbilityList[index]);
    const mergeAbilityController::AbilityAttrib* offered = a->attrib(type);
    fb::Object* slot = engine().get(abilitySlots[index]);
    if (!offered || !slot) return;
    uiPaths::setShown(slot, "mask/ButtonRow1", false);
    uiPaths::setShown(slot, "mask/ButtonRow2", true);
    uiPaths::setSprite(slot, "mask/ButtonRow2", offered->icon);
    uiPaths::setInteractable(slot, "mask/ButtonRow2", true);
    uiPaths::setText(slot, "textBg/title", engine().localization().text(offered->name));
    uiPaths::setShown(slot, "desButton", true);
    // Tapping the icon takes it too; the button says so.
    uiPaths::setShown(slot, "takeButton", true);
    if (tutorialPending()) uiPaths::setShown(slot, "hand", true);
    int32_t level = a->level(type);
    uiPaths::setShown(slot, "mask/ButtonRow2/abilityLvl", level > 0);
    // The offer shows one level above the one owned: an ability at level 2 reads "Lv. 3". One not
    // owned yet shows no level.
    if (level > 0) uiPaths::setText(slot, "mask/ButtonRow2/abilityLvl", "Lv. " + std::to_string(level + 1));
    if (fb::Object* button = uiPaths::child(slot, "mask/ButtonRow2")) {
        // Ending the old tween and restoring full scale makes the punch start from the normal
        // size, even if an earlier one was cut short.
        engine().tweens().kill(*button);
        button->setLocalScale({1, 1, 1});
        engine().tweens().punchScale(*button, {0.2f, 0.2f, 0}, 0.3f);
    }
    mergeGameController* g = game();
    if (g) g->playSoundEffect(g->SoundNotice);
}

bool AbilityWindows::isSlotReady(int32_t index) const {
    // The negative test comes first because the casts would turn a negative index into a huge one.
    // With one slot stopped only index 0 passes.
    if (index < 0 || static_cast<size_t>(index) >= abilitySlots.size() || static_cast<size_t>(index) >= stoppedSlots_)
        return false;
    fb::Object* slot = engine().get(abilitySlots[static_cast<size_t>(index)]);
    return isOpen(abilitySelectMenu) && uiPaths::isShown(slot, "mask/ButtonRow2");
}

void AbilityWindows::chooseUpdateAbility(int32_t index) {
    mergeAbilityController* a = abilities();
    mergeGameController* g = game();
    // Since isSlotReady also wants the menu open, a second tap after a pick has closed it does
    // nothing.
    if (!a || !g || !isSlotReady(index)) return;
    const int32_t chosen = a->chooseUpdateAbility(index);
    // A negative result means nothing was taken; the menu and its timers stay as they are.
    if (chosen < 0) return;
    // A stopped slot can be taken while others still roll. Without this their results would still
    // arrive, with sound, after the menu has closed.
    ui().cancelInvoke("changeRollPicEffect");
    ui().cancelInvoke("getFinalAbilityResult");
    for (fb::ObjectRef ref : abilitySlots) {
        fb::Object* slot = engine().get(ref);
        uiPaths::setShown(slot, "mask/ButtonRow2/abilityLvl", false);
        uiPaths::setShown(slot, "textBg/title", false);
        uiPaths::setShown(slot, "desButton", false);
        uiPaths::setShown(slot, "takeButton", false);
        uiPaths::setShown(slot, "hand", false);
        uiPaths::setShown(slot, "textBg/hand", false);
    }
    setActive(abilitySelectMenu, false);
    setActive(abilityDesMenu, false);
    const mergeAbilityController::AbilityAttrib* picked = a->attrib(static_cast<ABILITY_TYPE>(chosen));
    if (fb::Object* notice = engine().get(abilitySelectNoticeMenu); notice && picked) {
        setLabel(notice, "title", "ability.ui.noticeTitle");
        setLabel(notice, "okButton/label", "ability.ui.ok");
        // The level is read after the choice was applied, so the notice tells the level the
        // ability has now.
        uiPaths::setText(notice, "ability_name_txt",
                         engine().localization().text(picked->name) + "  Lv. " +
                             std::to_string(a->level(picked->type)));
        uiPaths::setText(notice, "ability_des_txt", engine().localization().text(picked->descriptation));
        uiPaths::setSprite(notice, "ability_icon", picked->icon);
        notice->setActive(true);
    }
    // The first pick ends the ability tutorial, so later offers no longer show the hand.
    if (tutorialPending()) g->finishOneceTutorial(TUTORIAL_ONECE_TYPE::ABILITY_USE);
    ui().refreshGameStatusIndicatorUI();
}

void AbilityWindows::closeAbilitySelectNoticeMenu() {
    playButtonSound();
    // Must come before the next judgement, which refuses to open an offer while this notice is
    // showing.
    setActive(abilitySelectNoticeMenu, false);
    // Offers that came while this one was open follow one after the other.
    judgeGetAbility();
}

// Only shows the ability's details; the offer stays open and nothing is taken. It needs a stopped
// slot, because the list is filled only when the first one stops.
void AbilityWindows::chooseAbiltiyDetail(int32_t index) {
    mergeAbilityController* a = abilities();
    fb::Object* window = engine().get(abilityDesMenu);
    if (!a || !window || !isSlotReady(index)) return;
    playButtonSound();
    const ABILITY_TYPE type = static_cast<ABILITY_TYPE>(a->selectAbilityList[static_cast<size_t>(index)]);
    const mergeAbilityController::AbilityAttrib* shown = a->attrib(type);
    if (!shown) return;
    // The tutorial hand moves on from the detail button to the pick.
    for (fb::ObjectRef ref : abilitySlots) {
        fb::Object* slot = engine().get(ref);
        if (!uiPaths::isShown(slot, "hand")) continue;
        uiPaths::setShown(slot, "hand", false);
        uiPaths::setShown(slot, "textBg/hand", true);
    }
    fb::Localization& texts = engine().localization();
    setLabel(window, "ability_Level", "ability.ui.level");
    setLabel(window, "closeBtn/label", "ability.ui.close");
    uiPaths::setText(window, "ability_name_txt", texts.text(shown->name));
    uiPaths::setSprite(window, "ability_icon", shown->icon);
    uiPaths::setText(window, "ability_des_txt", texts.text(shown->descriptation));
    uiPaths::setText(window, "ability_Level/ability_Level_num", std::to_string(a->level(type)));
    uiPaths::setText(window, "ability_effect", texts.text(shown->desWindowEffectTitle));
    // The game pointer needs no test here: abilities() gave a controller above, which it does only
    // with a game present.
    uiPaths::setText(window, "ability_effect/ability_Level_num",
                     game()->data().convertNumToPercentTwoStr(a->detailValue(type)));
    window->setActive(true);
}

void AbilityWindows::closeAbilityDesMenu() {
    playButtonSound();
    setActive(abilityDesMenu, false);
}

// ---------------------------------------------------------------- statistics

void AbilityWindows::clickAbilityStaticsBtn() {
    playButtonSound();
    mergeUIController& u = ui();
    // Switches the extra functions toggle off, as the loop below hides the entries that belong to
    // it.
    if (fb::Object* toggle = engine().get(u.extraFuncBtn))
        if (auto* t = toggle->getComponent<fb::Toggle>()) t->setIsOn(false);
    openAbilityStaticsMenu();
    bool anyIndicator = false;
    for (fb::ObjectRef ref : u.extraFuncList) {
        fb::Object* entry = engine().get(ref);
        anyIndicator = anyIndicator || uiPaths::isShown(entry, "infor_indicator");
        if (entry) entry->setActive(false);
    }
    // The button's mark sums up its entries, so it goes out only when none of them still shows its
    // own.
    if (!anyIndicator) uiPaths::setShown(engine().get(u.extraFuncBtn), "infor_indicator", false);
}

void AbilityWindows::openAbilityStaticsMenu() {
    fb::Object* menu = engine().get(abilityStaticsMenu);
    if (!menu) return;
    setLabel(menu, "title", "ability.ui.staticsTitle");
    setLabel(menu, "closeBtn/label", "ability.ui.close");
    // The rows are filled on every opening, so levels gained since the last one show up.
    menu->setActive(true);
    refreshAbilityStaticsUI();
}

void AbilityWindows::closeAbilityStaticsMenu() {
    playButtonSound();
    setActive(abilityStaticsMenu, false);
}

void AbilityWindows::refreshAbilityStaticsUI() {
    mergeAbilityController* a = abilities();
    fb::Object* menu = engine().get(abilityStaticsMenu);
    if (!a || !menu) return;
    for (int32_t i = 0; i < static_cast<int32_t>(a->abilityAttribs.size()); ++i) {
        // The position in the list serves as the ability type and as the row number, so the
        // attributes have to stay in the order of the enum and of the rows in the window.
        const ABILITY_TYPE type = static_cast<ABILITY_TYPE>(i);
        const int32_t level = a->level(type);
        const std::string icon = slotPath(i, "abilityIcon");
        uiPaths::setShown(menu, icon.c_str(), level > 0);
        uiPaths::setShown(menu, slotPath(i, "lockIcon").c_str(), level <= 0);
        // A locked row shows only the lock, so its icon and level text are left as they were.
        if (level <= 0) continue;
        uiPaths::setSprite(menu, icon.c_str(), a->abilityAttribs[static_cast<size_t>(i)].icon);
        // This is the level owned, not the next one as on an offer slot.
        uiPaths::setText(menu, slotPath(i, "abilityIcon/abilityLvl").c_str(), "Lv. " + std::to_string(level));
    }
}

} // namespace forgebound
