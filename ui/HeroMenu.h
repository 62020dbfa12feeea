// The hero upgrade menu: page 0 sells levels of the hero's four attributes, page 1 levels of the
// four boost skills, which unlock as the hero level rises. Each row shows its level, the value now
// and after the next level, and the price; its button is usable only while the price is
// affordable. The purchases are the game controller's. The UI controller forwards to it, the
// function button and the menu's buttons call it by the method names it registers.
#pragma once

#include "ui/mergeUIController.h"

#include <cstddef>
#include <cstdint>

namespace forgebound {

class HeroMenu : public UiWindowOf<HeroMenu> {
public:
    using UiWindowOf::UiWindowOf;

    void methods(UiWindowMethods& m) override;
    // Redraws the menu while one of its pages is shown.
    void refreshOpen(mergeGameController& g) override;

    // Opens the menu from a function button, or closes it when it is open.
    void openHeroUpdateMenu(fb::ObjectRef btn);
    // Redraws the shown page.
    void refreshHeroUpdateFuncUI();

private:
    void openHeroUpdateMenuFromButton();
    // Chooses page `page`.
    void showHeroUpdatePage(size_t page);
    void showHeroUpdatePage0() { showHeroUpdatePage(0); }
    void showHeroUpdatePage1() { showHeroUpdatePage(1); }
    void drawHeroAttriPage(mergeGameController& g, mergeUIController::heroUpdateFuncAttri& page);
    void drawHeroSkillPage(mergeGameController& g, mergeUIController::heroUpdateFuncAttri& page);
    // The row buttons of the two pages.
    void buyHeroAttri(int32_t row);
    void buyHeroSkill(int32_t row);
    void updateHeroAttri0() { buyHeroAttri(0); }
    void updateHeroAttri1() { buyHeroAttri(1); }
    void updateHeroAttri2() { buyHeroAttri(2); }
    void updateHeroAttri3() { buyHeroAttri(3); }
    void updateHeroSkill0() { buyHeroSkill(0); }
    void updateHeroSkill1() { buyHeroSkill(1); }
    void updateHeroSkill2() { buyHeroSkill(2); }
    void updateHeroSkill3() { buyHeroSkill(3); }
};

} // namespace forgebound
