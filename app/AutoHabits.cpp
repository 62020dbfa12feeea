/*
 * Builds the list that AutoPlayer walks at each decision until one habit returns true. The
 * position in the list is therefore a priority: a habit that takes the decision keeps those behind
 * it from being asked.
 */
#include "app/AutoHabit.h"
#include "app/BoxOpeningHabit.h"
#include "app/CloudChoiceHabit.h"
#include "app/CloudUploadHabit.h"
#include "app/PetHabit.h"
#include "app/RewardsHabit.h"
#include "app/SellingHabit.h"
#include "app/SkillsHabit.h"
#include "app/VideoAdsHabit.h"

#include "app/AbilityHabit.h"
#include "app/AmmunitionHabit.h"

namespace forgebound {

std::vector<std::unique_ptr<AutoHabit>> makeAutoHabits() {
    std::vector<std::unique_ptr<AutoHabit>> habits;
    habits.push_back(makeSkillsHabit());
    // An open ability menu claims the decision while its slots roll, so the habits below wait
    // until the pick is made.
    habits.push_back(std::make_unique<AbilityHabit>());
    habits.push_back(std::make_unique<VideoAdsHabit>());
    habits.push_back(std::make_unique<BoxOpeningHabit>());
    habits.push_back(std::make_unique<SellingHabit>());
    habits.push_back(std::make_unique<PetHabit>());
    // The choice must be answered before anything else waits on the open option menu.
    habits.push_back(std::make_unique<CloudChoiceHabit>());
    habits.push_back(std::make_unique<CloudUploadHabit>());
    habits.push_back(std::make_unique<RewardsHabit>());
    habits.push_back(std::make_unique<AmmunitionHabit>());
    return habits;
}

} // namespace forgebound
