// The map: opening battle scenes when their requirements are met (with an unlock notice), the map
// with its lock icons, and the window of one scene with its bonuses, requirements and OK button.
// The UI controller forwards to it (the game controller calls judgeMapUnlock through GameView);
// the map entry of the extra function list and the scene buttons call it by the method names it
// registers.
#pragma once

#include "ui/UiWindow.h"

#include <cstdint>

namespace forgebound {

class MapWindow : public UiWindowOf<MapWindow> {
public:
    using UiWindowOf::UiWindowOf;

    void methods(UiWindowMethods& m) override;

    // Opens every scene whose requirements the worn items and the hero level now meet, with its
    // notice; called after every equip and hero upgrade.
    void judgeMapUnlock();
    // Map entry of the extra function list.
    void clickMapBtn();
    // Opens the map, or closes it when it is shown.
    void battleSceneSelectOpen();
    // Lock icons of the map's scene buttons, from the current requirements.
    void refreshMapUI();
    // A scene button of the map: toggles the scene window for scene index.
    void battleSceneSelectChoose(int32_t index);
    void refreshBattleSceneNoticeWindow(int32_t index);
    // Back button of the scene window.
    void closeMapNoticeWindow();

private:
    void battleSceneSelectChoose0() { battleSceneSelectChoose(0); }
    void battleSceneSelectChoose1() { battleSceneSelectChoose(1); }
    void battleSceneSelectChoose2() { battleSceneSelectChoose(2); }
    void battleSceneSelectChoose3() { battleSceneSelectChoose(3); }
    void battleSceneSelectChoose4() { battleSceneSelectChoose(4); }
};

} // namespace forgebound
