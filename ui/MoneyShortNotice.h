// The money-short notice: a short message over every window when the player taps something whose
// price cannot be paid ("Not enough gold: 1.2K needed"), with its sound; it hides by itself. The
// price buttons (PriceButton) show it.
#pragma once

#include "ui/UiWindow.h"

#include <string>

namespace forgebound {

class MoneyShortNotice : public UiWindowOf<MoneyShortNotice> {
public:
    fb::ObjectRef moneyShortNotice;       // the notice, with its text "label" and its money picture "coin"
    float moneyShortNoticeSeconds = 1.6f; // how long it stays
    std::string moneyShortSound;          // the clip a refused tap plays

    using UiWindowOf::UiWindowOf;

    void fields(fb::Fields& f) override;
    void methods(UiWindowMethods& m) override;

    // Shows that `price` (as shown on the button) is missing, in gems or in gold.
    void showMoneyShort(bool inGems, const std::string& price);
    void hideMoneyShortNotice();
};

} // namespace forgebound
