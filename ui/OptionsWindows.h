// The small windows of the game's frame: the option menu with its music, sound and battery saver
// toggles (the battery saver is the device's setting, fb::Settings), the quit menu, the character
// choice and the notice about a save that could not be read. The UI controller forwards to it; the
// game controller reaches it through GameView, the scene's buttons by the method names it
// registers.
#pragma once

#include "ui/UiWindow.h"

#include <string>

namespace forgebound {

class OptionsWindows : public UiWindowOf<OptionsWindows> {
public:
    using UiWindowOf::UiWindowOf;

    void methods(UiWindowMethods& m) override;
    // Listens to the music, sound and battery saver toggles (the last shows the kept setting); the
    // choice of character starts as male.
    void start() override;
    void refreshOpen(mergeGameController& g) override;

    // Settings entry of the extra function list: closes the list and opens the option menu.
    void clickSettingStaticsBtn();
    // Opens the option menu, or closes it when it is shown.
    void openOptionMenu();
    void refreshOptionUI();
    void musicOptionClick(bool isOn);
    void soundEffectOptionClick(bool isOn);
    void showQuitMenu();
    // Cancel of the quit menu: the back key opens it again from now on.
    void HideQuitMenu();
    // Confirm of the quit menu: ends the application, which saves.
    void quitGame();
    void openChooseCharUI();
    // Either arrow of the character choice flips the choice; the direction does not matter.
    void CharLeftOrRightBtn(bool left);
    // Shows the save notice with a text over the shade.
    void showSaveNotice(const std::string& text);
    void hideSaveNotice();
    bool hasSaveNotice() const;

private:
    void charArrowClicked() { CharLeftOrRightBtn(true); }
};

} // namespace forgebound
