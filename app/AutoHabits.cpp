#include "app/AutoHabit.h"

#include "app/AbilityHabit.h"

namespace forgebound {

std::vector<std::unique_ptr<AutoHabit>> makeAutoHabits() {
    std::vector<std::unique_ptr<AutoHabit>> habits;
    habits.push_back(std::make_unique<AbilityHabit>());
    return habits;
}

} // namespace forgebound
