// The automatic player's way with surprises, daily quests and the shop: it opens an announced
// surprise and accepts the gift (a playing video is watched by the video habit), collects finished
// quests (doubling them by video when one is offered), and in the shop watches the gem and gold
// videos while today's count allows and buys an equipment row for gold when it costs little of
// what it has and the board has room. Each window it opened it closes again.
#pragma once

#include "app/AutoHabit.h"

namespace forgebound {

class RewardsHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;

private:
    bool surprise(AutoPlayer& player, fb::Engine& engine, mergeGameController& game);
    bool dailyQuests(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui);
    bool shop(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui);

    double nextShopVisit_ = 0; // game seconds before the next look into the shop
};

} // namespace forgebound
