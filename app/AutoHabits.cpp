#include "app/AutoHabit.h"
#include "app/SkillsHabit.h"

namespace forgebound {

std::vector<std::unique_ptr<AutoHabit>> makeAutoHabits() {
    std::vector<std::unique_ptr<AutoHabit>> habits;
    habits.push_back(makeSkillsHabit());
    return habits;
}

} // namespace forgebound
