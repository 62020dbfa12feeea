#include "ui/PriceButton.h"

#include "core/mergeGameController.h"
#include "ui/MoneyShortNotice.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace forgebound {

void PriceButton::fields(fb::Fields& f) {
    f("priceTxt", priceTxt)("priceInGems", priceInGems)("warningColor", warningColor);
}

void PriceButton::showAffordable(fb::Object* button, bool affordable, const std::string& price) {
    if (!button) return;
    if (auto* b = button->getComponent<fb::Button>()) b->setInteractable(affordable);
    if (auto* p = button->getComponent<PriceButton>()) p->setShort(!affordable, price);
}

void PriceButton::showNotForSale(fb::Object* button) {
    if (!button) return;
    if (auto* b = button->getComponent<fb::Button>()) b->setInteractable(false);
    if (auto* p = button->getComponent<PriceButton>()) p->setShort(false, {});
}

void PriceButton::setShort(bool isShort, const std::string& price) {
    if (isShort && !short_) shortSinceFrame_ = engine().time().frameCount;
    short_ = isShort;
    price_ = price;
    fb::Object* textObject = engine().get(priceTxt);
    auto* text = textObject ? textObject->getComponent<fb::Text>() : nullptr;
    if (!text) return;
    // The scene's colour is the one shown while the price can be paid.
    if (!normalColorKnown_) {
        normalColor_ = text->color();
        normalColorKnown_ = true;
    }
    text->setColor(isShort ? warningColor : normalColor_);
}

void PriceButton::onPointerClick(fb::PointerEvent&) {
    auto* button = object().getComponent<fb::Button>();
    if (!short_ || !button || button->interactable()) return;
    // A tap that bought the last one the gold paid for made the button short in this very frame:
    // that tap was a purchase, not a refusal.
    if (shortSinceFrame_ == engine().time().frameCount) return;
    auto* game = engine().singleton<mergeGameController>();
    if (mergeUIController* ui = game ? mergeUIController::of(*game) : nullptr)
        ui->window<MoneyShortNotice>().showMoneyShort(priceInGems, price_);
}

} // namespace forgebound
