// The boss drop-box window: the boxes won from bosses wait here until the player opens them, one
// at a time, for gems or for a video. Its object (selectDropBoxWindow) has the children "treasure_title_txt" (n/count),
// "spriteIcon", "treasure_name_txt", "diamondButton" (price in "diamondButton/txt"), "ADButton",
// "LeftButton" and "RightButton". What a box holds is the ammunition controller's
// (core/AmmunitionBoxes.h): without one the boxes wait and nothing is taken. A video goes through
// the ad gateway (watchVideoToOpenDropBox); its button is enabled while a video is available.
#pragma once

#include "core/VideoRewardReceiver.h"
#include "ui/UiWindow.h"

#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forgebound {

class AmmunitionBoxes;
class mergeGameController;

class DropBoxWindow : public UiWindowOf<DropBoxWindow>, public VideoRewardReceiver {
public:
    using UiWindowOf::UiWindowOf;

    // How a box kind is named in the window.
    struct boxKindLook {
        std::string name; // localization key
        fb::Color color{1, 1, 1, 1};

        void fields(fb::Fields& f) { f("name", name)("color", color); }
    };
    fb::ObjectRef selectDropBoxWindow;
    std::vector<boxKindLook> dropBoxKinds; // by box kind: 0 bronze, 1 silver, 2 gold

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;
    // Gems or the balance changed: the open window re-tests its buttons.
    void refreshOpen(mergeGameController& g) override;

    // The HUD's boss-box button: shows the window and fills it.
    void openDropBoxSelectWindow();
    void refreshDropBoxSelectWindowUI();
    // direction 0 shows the previous box, any other the next; both wrap around.
    void selectDropBoxLeftOrRight(int32_t direction);
    // 0 opens the shown box for gems, 1 asks for a video; other values do nothing.
    void dropBoxOpenClick(int32_t index);
    // The gateway's report on a video asked for a box: a watched one opens the selected box.
    void watchResult(VIDEO_WATCH_FLAG flag, bool watched) override;
    void closeDropBoxSelectWindow();

    // Boss boxes opened in this run.
    int64_t bossBoxesOpened() const;

private:
    // The game controller once a game exists, or nullptr.
    mergeGameController* playing() const;
    AmmunitionBoxes* boxes() const;
    // The shown box, kept inside the list.
    int32_t selected() const;
    // After a tap on an open button: redraws the HUD and the window, or closes the window when no
    // box is left.
    void showOpened(mergeGameController& g);
    class mergeSuppriseController* gateway() const;
    void selectLeft() { selectDropBoxLeftOrRight(0); }
    void selectRight() { selectDropBoxLeftOrRight(1); }
    void openByGems() { dropBoxOpenClick(0); }
    void openByVideo() { dropBoxOpenClick(1); }
};

} // namespace forgebound
