// The boost skills' battle buttons and the automatic-merge window. Each button draws its skill's
// state from the skill controller every 0.1 s: a locked button shows the lock picture and the
// level that opens it (a tap opens the hero menu), a running skill covers its button, a cooling
// one shows the cover shrinking radially with the time left. Button 4 opens the automatic-merge
// window, which starts the skill for gems or a rewarded video.
#pragma once

#include "ui/UiWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forgebound {

class rudarOduvSkillController;

class SkillButtons : public UiWindowOf<SkillButtons> {
public:
    using UiWindowOf::UiWindowOf;

    // The cool-down widgets of one skill button.
    struct skillBtnCoolDown {
        fb::ObjectRef skillMask;          // an Image whose fill covers the button
        fb::ObjectRef skillIntervalTimer; // text of the cool-down left
        fb::ObjectRef skillDurationTimer; // text of the running time left (the automatic merge)

        void fields(fb::Fields& f);
    };

    std::vector<skillBtnCoolDown> heroSkillBtnCoolDowns; // by skill, beside heroSkillBtns
    std::string heroSkillLockSprite;
    // The automatic-merge window: "diamondButton" (gems), "doubleButton" (video), "closeButton".
    fb::ObjectRef autoMergeWindow;
    int32_t autoMergeDiamondPrice = 50;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    void start() override;
    void refreshOpen(mergeGameController& g) override;

    // Draws every button from the skills' state.
    void refreshSkillButtons();
    // A battle button of skills 0 to 3: the skill starts, or the hero menu opens while it is locked.
    void clickSkillBtn(int32_t index);
    void openAutoMergeWindow();
    void onClickAutoMergeDiamonBtn();
    void onClickAutoMergeAdsBtn();
    void closeAutoMergeWindow();

private:
    rudarOduvSkillController* skills() const;
    void drawButton(int32_t index, rudarOduvSkillController& skills, mergeGameController& g);
    void clickSkillBtn0() { clickSkillBtn(0); }
    void clickSkillBtn1() { clickSkillBtn(1); }
    void clickSkillBtn2() { clickSkillBtn(2); }
    void clickSkillBtn3() { clickSkillBtn(3); }

    bool wasReady4_ = false; // the automatic merge was ready at the last drawing
};

} // namespace forgebound
