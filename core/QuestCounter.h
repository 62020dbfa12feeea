// Counting an action for the daily quests. The daily quest controller implements it on the object
// of the game controller's dailyQuestController reference; without one nothing is counted.
#pragma once

#include "core/gameEnums.h"

#include <cstdint>

namespace forgebound {

class QuestCounter {
public:
    virtual ~QuestCounter() = default;

    // Counts `num` actions of `type`.
    virtual void finishDailyQuest(DAILY_QUEST_TYPE type, int32_t num) = 0;
};

} // namespace forgebound
