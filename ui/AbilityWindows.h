// The ability windows: the selection menu with its three rolling slots (offered every few
// equipment levels after the new-equipment notice, and by the surprise reward), the detail window
// of an offered ability, the notice of the pick and the statistics window of all 24 abilities.
// The ability controller (powerups/mergeAbilityController) draws the offer and applies the pick;
// this window rolls the slots, shows the result and hands the player's tap back.
//
// The scene sets its widgets as fields of the mergeUIController component; each slot of
// abilitySlots has the children "textBg/title", "mask/ButtonRow1" (the rolling reel),
// "mask/ButtonRow2" (the offered ability, with "abilityLvl"), "takeButton" (takes it, as a tap
// on the icon does), "desButton", "hand" and "textBg/hand".
#pragma once

#include "ui/UiWindow.h"

#include <cstdint>
#include <vector>

namespace forgebound {

class mergeAbilityController;

class AbilityWindows : public UiWindowOf<AbilityWindows> {
public:
    using UiWindowOf::UiWindowOf;

    fb::ObjectRef abilitySelectMenu, abilitySelectNoticeMenu, abilityDesMenu, abilityStaticsMenu;
    std::vector<fb::ObjectRef> abilitySlots; // the three offer slots
    float rollTickSeconds = 0.08f;           // a new picture on the rolling reels this often
    float rollSeconds = 0.9f;                // the first slot stops after this
    float rollSlotGapSeconds = 0.3f;         // each next slot stops this much later

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;

    // A new best item was put on (the new-equipment notice): an offer is due at its level.
    void noteNewEquipment(int32_t equipType);
    // After the notice: opens the selection menu for an offer that is due.
    void judgeGetAbility();
    void openAbilitySelectMenu();
    // The slots start rolling.
    void startRollablity();
    // One roll tick: every slot still rolling shows a random ability ("changeRollPicEffect").
    void changeRollPicEffect();
    // The next slot stops on its offered ability ("getFinalAbilityResult"); slot 0 draws the offer.
    void getFinalAbilityResult();
    void chooseUpdateAbility(int32_t index);
    void chooseAbiltiyDetail(int32_t index);
    void closeAbilityDesMenu();
    void closeAbilitySelectNoticeMenu();
    // The statistics entry of the extra function list.
    void clickAbilityStaticsBtn();
    void openAbilityStaticsMenu();
    void closeAbilityStaticsMenu();
    void refreshAbilityStaticsUI();
    // Whether the selection menu's slot `index` shows its offer and can be taken.
    bool isSlotReady(int32_t index) const;

private:
    mergeAbilityController* abilities() const;
    // The fixed captions of a window, in the player's language.
    void setLabel(fb::Object* window, const char* path, const char* key) const;
    bool tutorialPending() const;
    void chooseUpdateAbility0() { chooseUpdateAbility(0); }
    void chooseUpdateAbility1() { chooseUpdateAbility(1); }
    void chooseUpdateAbility2() { chooseUpdateAbility(2); }
    void chooseAbiltiyDetail0() { chooseAbiltiyDetail(0); }
    void chooseAbiltiyDetail1() { chooseAbiltiyDetail(1); }
    void chooseAbiltiyDetail2() { chooseAbiltiyDetail(2); }

    int32_t pendingOffers_ = 0; // offers due that wait for the menu
    size_t stoppedSlots_ = 0;   // slots that show their offer
};

} // namespace forgebound
