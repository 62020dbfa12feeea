#include "app/AutoHabit.h"

namespace forgebound {

std::vector<std::unique_ptr<AutoHabit>> makeAutoHabits() {
    std::vector<std::unique_ptr<AutoHabit>> habits;
    return habits;
}

} // namespace forgebound
