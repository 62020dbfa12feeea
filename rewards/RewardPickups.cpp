/*
 * Pays a reward as pooled pickups, or books the same total directly when the template cannot fly.
 * Gold is first divided into coins and then takes the path of the gems, so both share that
 * fallback. The monster's worth is computed apart from this, as a base for callers' amounts.
 */
#include "rewards/RewardPickups.h"

#include "core/BattleStage.h"
#include "core/HeroCoins.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Pool.h"

namespace forgebound {

void spawnRewardPickups(fb::Engine& engine, mergeGameController& game, fb::ObjectRef prefab, fb::Vec3 origin,
                        float spread, int32_t count, double each, bool isDiamond, MoneyReason reason) {
    if (count <= 0) return;
    fb::Object* templ = engine.get(prefab);
    if (!templ || !templ->getComponent<HeroCoins>()) {
        game.gameAddMoney(each * count, isDiamond, reason);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The offset is random, but the depth is the template's own.
        const fb::Vec3 at{origin.x + engine.random().range(-spread, spread),
                          origin.y + engine.random().range(-spread, spread), templ->worldPosition().z};
        fb::Object& pickup = engine.pool().spawn(*templ, at, 0);
        auto* flying = pickup.getComponent<HeroCoins>();
        // Value and reason are set before the flight starts, because a reused pickup may still
        // carry those of its last use.
        flying->currCoinValue = each;
        flying->reason = reason;
        flying->startInstantFly();
    }
}

void spawnRewardGold(fb::Engine& engine, mergeGameController& game, fb::ObjectRef prefab, fb::Vec3 origin, float spread,
                     double total, MoneyReason reason) {
    const int32_t k = game.data().caculateMonsterDieGoldDropNum(total);
    // No coin for a worthless amount: nothing to pay.
    if (k <= 0) return;
    // Equal shares keep the sum: 100 gold in 8 coins makes 12.5 each.
    spawnRewardPickups(engine, game, prefab, origin, spread, k, total / k, false, reason);
}

double currentMonsterGoldWorth(mergeGameController& game) {
    if (!game.hasSaveData()) return 0;
    const MonsterStage* monster = game.monsterStage();
    const gameSaveData::gameSaveStatus& status = game.savedGame();
    // The stored bonus is an addition, so 0.2 becomes 1.2.
    const float goldBonus = status.shopAmunitionAttri.moneyGetFromDieMonsterAdd.value + 1;
    return game.data().caculateMonsterGoldWorth(monster ? monster->monsterMaxLife() : 0, status.gameLevel, false,
                                                goldBonus, 1, 1);
}

} // namespace forgebound
