// The boss drop-box window: the boxes won from bosses wait here until the player opens them, one
// at a time, for gems or for a video. It lives on its own object (the UI controller's
// heroAumnitionUI.selectDropBoxWindow) with the children "treasure_title_txt" (n/count),
// "spriteIcon", "treasure_name_txt", "diamondButton" (price in "diamondButton/txt"), "ADButton",
// "LeftButton" and "RightButton". What a box holds is the ammunition controller's
// (core/AmmunitionBoxes.h): without one the boxes wait and nothing is taken. A video needs the
// ad gateway; until it is in the game the video button stays disabled.
#pragma once

#include "core/SummarySource.h"

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forgebound {

class AmmunitionBoxes;
class mergeGameController;

class mergeDropBoxWindow : public fb::ComponentOf<mergeDropBoxWindow>, public SummarySource {
  public:
    static constexpr const char* kTypeName = "mergeDropBoxWindow";

    // How a box kind is named in the window.
    struct boxKindLook {
        std::string name; // localization key
        fb::Color color{1, 1, 1, 1};

        void fields(fb::Fields& f) { f("name", name)("color", color); }
    };
    std::vector<boxKindLook> boxKinds; // by box kind: 0 bronze, 1 silver, 2 gold

    mergeDropBoxWindow();
    void fields(fb::Fields& f) override;

    // The HUD's boss-box button: shows the window and fills it.
    void openDropBoxSelectWindow();
    void refreshDropBoxSelectWindowUI();
    // direction 0 shows the previous box, any other the next; both wrap around.
    void selectDropBoxLeftOrRight(int32_t direction);
    // 0 opens the shown box for gems, 1 asks for a video; other values do nothing.
    void dropBoxOpenClick(int32_t index);
    void closeDropBoxSelectWindow();

    // Boss boxes opened in this run.
    int64_t bossBoxesOpened() const { return bossBoxesOpened_; }
    // "boxes": supply and shop boxes on the boards, boss boxes waiting, boxes opened.
    void writeSummary(fb::Json& game) const override;

  private:
    mergeGameController* game() const;
    AmmunitionBoxes* boxes() const;
    // The shown box, kept inside the list.
    int32_t selected() const;
    void selectLeft() { selectDropBoxLeftOrRight(0); }
    void selectRight() { selectDropBoxLeftOrRight(1); }
    void openByGems() { dropBoxOpenClick(0); }
    void openByVideo() { dropBoxOpenClick(1); }

    int64_t bossBoxesOpened_ = 0;
};

} // namespace forgebound
