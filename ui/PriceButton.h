// A button that costs gold or gems. The refresh of its window tells it whether the price can be
// paid (showAffordable): the button is interactable exactly then; otherwise its Button greys it,
// its price text takes the warning colour, and a tap on it tells the player what is missing (the
// money-short notice with the price, and its sound) instead of doing nothing. Placed in the scene
// on the button object beside its Button; a button without it only loses the notice and the colour.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Handles.h"
#include "platform/Math.h"

#include <cstdint>
#include <string>

namespace forgebound {

class PriceButton final : public fb::ComponentOf<PriceButton>, public fb::PointerHandler {
public:
    static constexpr const char* kTypeName = "PriceButton";

    fb::ObjectRef priceTxt;                    // the shown price
    bool priceInGems = false;                  // the price is in gems, else in gold
    fb::Color warningColor{1, 0.36f, 0.3f, 1}; // the price text's colour while it cannot be paid

    void fields(fb::Fields& f) override;

    bool handlesPointer(fb::PointerEventKind kind) const override { return kind == fb::PointerEventKind::Click; }
    void onPointerClick(fb::PointerEvent&) override;

    // Makes `button` interactable exactly when `affordable`; a price button on it shows whether
    // `price` (the shown price) can be paid.
    static void showAffordable(fb::Object* button, bool affordable, const std::string& price);
    // The button is not sold now for another reason than money (a top level): no warning, no notice.
    static void showNotForSale(fb::Object* button);

    // The price could not be paid at the last refresh.
    bool isShort() const { return short_; }

private:
    void setShort(bool isShort, const std::string& price);

    bool short_ = false;
    std::string price_;
    uint64_t shortSinceFrame_ = 0;
    fb::Color normalColor_;
    bool normalColorKnown_ = false;
};

} // namespace forgebound
