/*
 * Redraws the surprise menu from the offer that OnlineSurprise holds, each time the game state
 * changes while the menu is visible. drawOffer() starts from the offer's own picture, title and
 * content, then replaces the content for the diamond, money and pet fragment types with a
 * localized text that carries the amount. The window keeps no state, so each redraw depends only
 * on the surprises and the language.
 */
#include "ui/SurpriseWindow.h"

#include "battle/mergePetManager.h"
#include "rewards/OnlineSurprise.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "ui/UiWidgetPaths.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

#include <string>

namespace forgebound {
namespace {

// "{n}" of a localized text replaced by the amount.
std::string withAmount(std::string text, const std::string& amount) {
    // Only the first mark is replaced, and a text without one comes back unchanged: "Get {n}!"
    // with "50" gives "Get 50!".
    if (size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, amount);
    return text;
}

} // namespace

void SurpriseWindow::refreshOpen(mergeGameController& g) {
    auto* s = g.component<OnlineSurprise>(g.surpriseController);
    fb::Object* menu = s ? engine().get(s->surpriseMenu) : nullptr;
    if (menu && menu->activeInHierarchy() && g.hasSaveData()) drawOffer(g, *s, *menu);
}

void SurpriseWindow::drawOffer(mergeGameController& g, OnlineSurprise& s, fb::Object& menu) {
    const OnlineSurprise::surpriseMenuAttri& m = s.surpriseMenuAttris;
    if (m.surpriseAttribs.empty()) return;
    const OnlineSurprise::surpriseAttri& offer = m.surpriseAttribs[static_cast<size_t>(m.currSurpriseIndex)];
    const fb::Localization& l = engine().localization();
    const bool chinese = l.isChinese();
    uiPaths::setSprite(&menu, "surpriseNoticeIcon", offer.surpriseTitleSprite);
    uiPaths::setText(&menu, "titleObj", chinese ? offer.surpriseTitleText_cn : offer.surpriseTitleText);
    const int type = static_cast<int>(m.currSurpriseType);
    std::string content = chinese ? offer.surpriseContentText_cn : offer.surpriseContentText;
    // The cast drops any fraction, so an amount of 12.9 would read 12.
    const std::string n = std::to_string(static_cast<int64_t>(m.currSurpriseValue));
    switch (m.currSurpriseType) {
    case ONLINE_SURPRISE_TYPE::GET_DIAMOND_AFTER_VIDEO:
    case ONLINE_SURPRISE_TYPE::GET_FREE_DIAMOND:
    case ONLINE_SURPRISE_TYPE::GET_PET_FRAGMENTS:
        // The enum's number is part of the text key: a type numbered 2 reads "surprise.content2".
        // Renumbering the enum therefore needs the text keys changed with it.
        content = withAmount(l.text("surprise.content" + std::to_string(type)), n);
        break;
    case ONLINE_SURPRISE_TYPE::GET_MONEY_AFTER_VIDEO:
    case ONLINE_SURPRISE_TYPE::GET_FREE_MONEY:
        // Money goes through the game's big number format instead of the plain digits in n.
        content = withAmount(l.text("surprise.content" + std::to_string(type)),
                             g.data().changeBigNumToGameStr(m.currSurpriseValue));
        break;
    // The remaining types keep the offer's own content text.
    default: break;
    }
    // This must follow the offer's picture set above, which it overrides with the icon of the
    // scene's pet. A negative pet index leaves the offer's picture in place.
    if (m.currSurpriseType == ONLINE_SURPRISE_TYPE::GET_PET_FRAGMENTS)
        if (auto* pets = g.component<mergePetManager>(g.petManager); pets && pets->currentScenePet() >= 0)
            uiPaths::setSprite(&menu, "surpriseNoticeIcon",
                               pets->petAttribs[static_cast<size_t>(pets->currentScenePet())].petIcon);
    uiPaths::setText(&menu, "contentObj", content);
    uiPaths::setText(&menu, "acceptButton/label", l.text("surprise.accept"));
    uiPaths::setText(&menu, "rejectButton/label", l.text("surprise.reject"));
    uiPaths::setShown(&menu, "acceptButton/video_icon", OnlineSurprise::needsVideo(m.currSurpriseType));
}

} // namespace forgebound
