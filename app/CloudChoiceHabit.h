// The automatic player's answer to the cloud choice window: it keeps the more advanced of the
// two games (by the rule of core/GameProgress.h), and the game on this device when neither is
// ahead, tapping that game's button as a player would.
#pragma once

#include "app/AutoHabit.h"

namespace forgebound {

class CloudChoiceHabit : public AutoHabit {
public:
    bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) override;
};

} // namespace forgebound
