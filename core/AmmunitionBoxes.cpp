#include "core/AmmunitionBoxes.h"

#include "core/mergeGameController.h"

#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/Services.h"

namespace forgebound {

int32_t AmmunitionBoxes::selectedDropBox(mergeGameController& game) {
    if (!game.hasSaveData()) return 0;
    const auto count = static_cast<int32_t>(game.gameStutasData->gameData.monsterBossDropBox.size());
    int32_t& s = currOpenBoxSelectIndex();
    if (s < 0 || s >= count) s = 0;
    return s;
}

void AmmunitionBoxes::selectDropBox(mergeGameController& game, int32_t direction) {
    if (!game.hasSaveData()) return;
    const auto count = static_cast<int32_t>(game.gameStutasData->gameData.monsterBossDropBox.size());
    if (count == 0) return;
    const int32_t s = selectedDropBox(game);
    currOpenBoxSelectIndex() = direction != 0 ? (s + 1) % count : (s + count - 1) % count;
}

Purchase AmmunitionBoxes::openDropBoxByGems(mergeGameController& game) {
    if (!game.hasSaveData() || game.gameStutasData->gameData.monsterBossDropBox.empty()) return Purchase::Unavailable;
    if (!game.wallet().spend(Currency::Gems, openDropBoxDiamondValue(), MoneyReason::DropBox)) return Purchase::Short;
    openSelected(game, "OpenDropBoxByDiamond");
    return Purchase::Bought;
}

void AmmunitionBoxes::noteDropBoxVideoAsked(mergeGameController& game) {
    game.engine().services().analytics().logEvent("OpenDropBoxByADS", fb::Json{{"Times", 1}});
}

bool AmmunitionBoxes::openDropBoxByVideo(mergeGameController& game) {
    if (!game.hasSaveData() || game.gameStutasData->gameData.monsterBossDropBox.empty()) return false;
    openSelected(game, nullptr);
    return true;
}

void AmmunitionBoxes::openSelected(mergeGameController& game, const char* event) {
    const std::vector<int32_t>& list = game.gameStutasData->gameData.monsterBossDropBox;
    getAmunitions(list[static_cast<size_t>(selectedDropBox(game))]);
    finishOpenDropBox();
    ++bossBoxesOpened_;
    if (event) game.engine().services().analytics().logEvent(event, fb::Json{{"Times", 1}});
}

} // namespace forgebound
