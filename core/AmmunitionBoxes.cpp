/*
 * Chooses and opens the waiting boss boxes on top of the primitives an implementer supplies. Both
 * ways of opening check for a box before openSelected, which draws the contents, drops the box
 * from the list, counts it and publishes.
 */
#include "core/AmmunitionBoxes.h"

#include "core/mergeGameController.h"

namespace forgebound {

int32_t AmmunitionBoxes::selectedDropBox(mergeGameController& game) {
    if (!game.hasSaveData()) return 0;
    const auto count = static_cast<int32_t>(game.bossBoxes().size());
    int32_t& s = currOpenBoxSelectIndex();
    if (s < 0 || s >= count) s = 0;
    return s;
}

void AmmunitionBoxes::selectDropBox(mergeGameController& game, int32_t direction) {
    if (!game.hasSaveData()) return;
    const auto count = static_cast<int32_t>(game.bossBoxes().size());
    if (count == 0) return;
    const int32_t s = selectedDropBox(game);
    // Adding count before subtracting keeps the left side of % from going negative: of 3 boxes,
    // previous from 0 gives (0 + 3 - 1) % 3 = 2.
    currOpenBoxSelectIndex() = direction != 0 ? (s + 1) % count : (s + count - 1) % count;
}

Purchase AmmunitionBoxes::openDropBoxByGems(mergeGameController& game) {
    if (!game.hasSaveData() || game.bossBoxes().empty()) return Purchase::Unavailable;
    // Gems are taken last of the checks, so no box means no payment.
    if (!game.wallet().spend(Currency::Gems, openDropBoxDiamondValue(), MoneyReason::DropBox)) return Purchase::Short;
    openSelected(game, true);
    return Purchase::Bought;
}

void AmmunitionBoxes::noteDropBoxVideoAsked(mergeGameController& game) {
    game.events().publish(VideoAsked{VideoFor::BossBox});
}

bool AmmunitionBoxes::openDropBoxByVideo(mergeGameController& game) {
    if (!game.hasSaveData() || game.bossBoxes().empty()) return false;
    openSelected(game, false);
    return true;
}

void AmmunitionBoxes::openSelected(mergeGameController& game, bool byGems) {
    const std::vector<int32_t>& list = game.bossBoxes();
    getAmunitions(list[static_cast<size_t>(selectedDropBox(game))]);
    finishOpenDropBox();
    ++bossBoxesOpened_;
    game.events().publish(BossBoxOpened{byGems});
}

} // namespace forgebound
