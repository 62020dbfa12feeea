#include "ui/MoneyShortNotice.h"

#include "core/mergeGameController.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Tweens.h"

namespace forgebound {

void MoneyShortNotice::fields(fb::Fields& f) {
    f("moneyShortNotice", moneyShortNotice)("moneyShortNoticeSeconds", moneyShortNoticeSeconds)("moneyShortSound",
                                                                                                moneyShortSound);
}

void MoneyShortNotice::methods(UiWindowMethods& m) {
    m.add<&MoneyShortNotice::hideMoneyShortNotice>("hideMoneyShortNotice");
}

void MoneyShortNotice::showMoneyShort(bool inGems, const std::string& price) {
    if (mergeGameController* g = game(); g && !moneyShortSound.empty()) g->playSoundEffect(moneyShortSound);
    fb::Object* notice = engine().get(moneyShortNotice);
    if (!notice) return;
    // Shown first: a label that wakes up for the first time takes its scene text.
    notice->setActive(true);
    std::string text = engine().localization().text(inGems ? "notice.notEnoughGems" : "notice.notEnoughGold");
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, price);
    uiPaths::setText(notice, "label", text);
    // The head-up display's own gold or gem picture.
    if (fb::Object* icon = engine().get(inGems ? ui().diamondIcon : ui().coinIcon))
        if (auto* image = icon->getComponent<fb::Image>()) uiPaths::setSprite(notice, "coin", image->sprite());
    // A second refused tap while it shows shakes it again and keeps it for the full time.
    engine().tweens().kill(*notice, true);
    notice->setLocalScale({1, 1, 1});
    engine().tweens().punchScale(*notice, {0.12f, 0.12f, 0}, 0.3f, 6, 0.5f);
    ui().cancelInvoke("hideMoneyShortNotice");
    ui().invoke("hideMoneyShortNotice", moneyShortNoticeSeconds);
}

void MoneyShortNotice::hideMoneyShortNotice() { setActive(moneyShortNotice, false); }

} // namespace forgebound
