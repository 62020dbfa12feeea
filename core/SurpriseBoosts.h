// The boost skills a surprise starts: double attack and speed (skill 0) or double critical rate
// (skill 2) for the surprise's duration. The boost-skill controller implements it on the object of
// the game controller's heroSkill reference; without one the surprise does not offer these boosts.
#pragma once

#include <cstdint>

namespace forgebound {

class SurpriseBoosts {
public:
    virtual ~SurpriseBoosts() = default;

    // Starts boost skill index (0 or 2) for the surprise's duration.
    virtual void clickSurpriseSkillBtn(int32_t index) = 0;
};

} // namespace forgebound
