// The pet window (petMenu): one row per pet with its shards or its choose button, the three
// upgrade rows a pet's detail toggle opens (normal attack, skill attack, skill chance) and the
// all-pets purchase; the free shards window; and what the screen shows when a pet is unlocked.
// The Pets button of the head-up display opens it; its buttons call it by the method names it
// registers; the pet shards effect (PetShardsEffect) forwards the unlock to it. The pets'
// data and purchases are the pet manager's (battle/mergePetManager.h).
#pragma once

#include "ui/UiWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forgebound {

class mergePetManager;

class PetWindow : public UiWindowOf<PetWindow> {
public:
    using UiWindowOf::UiWindowOf;

    // A row of the window: its detail toggle and the upgrade rows it shows and hides.
    struct petDetailBtn {
        fb::ObjectRef deatailBtn;
        std::vector<fb::ObjectRef> funcBtn;
        float btnBgScaleY = 1; // height of the row's "petDetailBg" while its upgrade rows are hidden

        void fields(fb::Fields& f) { f("deatailBtn", deatailBtn)("funcBtn", funcBtn)("btnBgScaleY", btnBgScaleY); }
    };

    fb::ObjectRef petMenu, petFreeShardsWindow;
    std::vector<petDetailBtn> petDetailBtns;
    std::string petNormalChooseBtnSprite, petSelectedChooseBtnSprite, petAllGoSelectedSprite;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    void refreshOpen(mergeGameController& g) override;

    // The Pets button: opens the window, or closes it when it is open.
    void openPetFuncMenu();
    void refreshPetMenuUI();
    // A row's detail toggle: shows or hides its upgrade rows.
    void clickOpenPetFunListBtn(int32_t tempIndex);
    void clickChoosePetBtn(int32_t petIndex);
    void clickChooseAllPetFightBtn();
    void clickPetNormalAtkUpdateBtn(int32_t petIndex);
    void clickPetSkillAtkUpdateBtn(int32_t petIndex);
    void clickPetSkillRateUpdateBtn(int32_t petIndex);
    // The free shards offer for the current scene's pet; its video goes through the shop's free
    // shards row, which pays the shards and starts the row's cooldown.
    void openPetFreeShardsWindow();
    void closePetFreeShardsWindow();
    // The pet of entry petIndex was just unlocked: its notice and the hints to the window.
    void showPetUnlocked(int32_t petIndex);

private:
    mergePetManager* pets() const;
    fb::Object* petsButton() const;
    void refreshRow(mergePetManager& pets, int32_t i);
    // The window's fixed texts in the game's language.
    void localizeTexts(fb::Object& menu) const;

    template <int I> void toggleRow() { clickOpenPetFunListBtn(I); }
    template <int I> void choose() { clickChoosePetBtn(I); }
    template <int I> void buyNormal() { clickPetNormalAtkUpdateBtn(I); }
    template <int I> void buySkill() { clickPetSkillAtkUpdateBtn(I); }
    template <int I> void buyRate() { clickPetSkillRateUpdateBtn(I); }
    template <int I> void addRowMethods(UiWindowMethods& m);
};

} // namespace forgebound
