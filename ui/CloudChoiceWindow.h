// The window that shows the game on this device and the cloud copy side by side (scene, level,
// worn items, gold and gems, when and on which device each was saved), marks the more advanced
// one, and forwards the player's choice to the cloud save controller. It must be answered: it
// has no close button, and its two buttons are the only ways out.
#pragma once

#include "core/CloudView.h"
#include "ui/UiWindow.h"

namespace forgebound {

class CloudChoiceWindow : public UiWindowOf<CloudChoiceWindow> {
public:
    using UiWindowOf::UiWindowOf;

    // Children "title", "question", and "localColumn" and "cloudColumn", each with "header",
    // "details", "moreAdvanced" and "chooseButton/label".
    fb::ObjectRef cloudChoiceWindow;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;

    void showChoice(const CloudChoice& choice);
    // The two buttons.
    void chooseLocal();
    void chooseCloud();

private:
    // The lines of one column.
    std::string details(const GameProgress& game) const;
    void close();
};

} // namespace forgebound
