// One thing the automatic player looks after beyond the boards, the hero menu, the map and the
// revive window: a feature's window or button. Each feature adds its habit in its own file under
// app/ and lists it in makeAutoHabits() (app/AutoHabits.cpp); the player asks the habits in that
// order at every decision, after the revive window and the map and before the hero menu and the
// boards. A habit acts only through the player's taps and drags, as a person would.
#pragma once

#include <memory>
#include <vector>

namespace fb {
class Engine;
}

namespace forgebound {

class AutoPlayer;
class mergeGameController;
class mergeUIController;

class AutoHabit {
public:
    virtual ~AutoHabit() = default;

    // Acts once when it finds something worth doing; true when it took this decision.
    virtual bool act(AutoPlayer& player, fb::Engine& engine, mergeGameController& game, mergeUIController& ui) = 0;
};

// The habits of the automatic player, in the order it asks them.
std::vector<std::unique_ptr<AutoHabit>> makeAutoHabits();

} // namespace forgebound
