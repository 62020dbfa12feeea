// The boost skills' levels as the hero menu's purchase sees them. The skill controller implements
// it on the object of the game controller's heroSkill reference; without one no level is sold.
#pragma once

#include <cstdint>

namespace forgebound {

class BoostSkillLevels {
public:
    virtual ~BoostSkillLevels() = default;

    // The highest level that can be bought for boost skill index 0 to 3.
    virtual int32_t maxSkillLevel(int32_t index) const = 0;
    // A level of skill index was bought: its cool-down is derived again.
    virtual void skillLevelRaised(int32_t index) = 0;
};

} // namespace forgebound
