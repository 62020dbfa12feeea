// Flying gold coins and gems that the surprises, the shop and the daily quests pay with: pooled
// from a template near a point, each flying to its counter at once. Without a usable template the
// whole value is booked at once, so a reward is never lost to a scene that lacks the art.
#pragma once

#include "core/Money.h"

#include "platform/Handles.h"
#include "platform/Math.h"

#include <cstdint>

namespace fb {
class Engine;
}

namespace forgebound {

class mergeGameController;

// Spawns count pickups of `prefab` worth `each`, offset from `origin` by uniform x and y in
// [-spread, spread]; isDiamond tells what to book when the template is missing. The wallet books
// them under reason.
void spawnRewardPickups(fb::Engine& engine, mergeGameController& game, fb::ObjectRef prefab, fb::Vec3 origin,
                        float spread, int32_t count, double each, bool isDiamond, MoneyReason reason);

// Gold worth `total` as the usual number of coins (caculateMonsterDieGoldDropNum), each an equal share.
void spawnRewardGold(fb::Engine& engine, mergeGameController& game, fb::ObjectRef prefab, fb::Vec3 origin, float spread,
                     double total, MoneyReason reason);

// The gold worth of the monster on the field, the base of the gold gifts and the shop's gold row.
double currentMonsterGoldWorth(mergeGameController& game);

} // namespace forgebound
