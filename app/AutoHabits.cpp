#include "app/AutoHabit.h"
#include "app/SkillsHabit.h"
#include "app/PetHabit.h"
#include "app/VideoAdsHabit.h"

namespace forgebound {

std::vector<std::unique_ptr<AutoHabit>> makeAutoHabits() {
    std::vector<std::unique_ptr<AutoHabit>> habits;
    habits.push_back(makeSkillsHabit());
    habits.push_back(std::make_unique<VideoAdsHabit>());
    habits.push_back(std::make_unique<PetHabit>());
    return habits;
}

} // namespace forgebound
