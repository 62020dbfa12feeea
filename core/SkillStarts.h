// Boost skills started from outside the hero's buttons: a surprise reward and a watched video of
// the automatic merge. The skill controller implements it on the object of the game controller's
// heroSkill reference; without one nothing starts.
#pragma once

#include <cstdint>

namespace forgebound {

class SkillStarts {
public:
    virtual ~SkillStarts() = default;

    // Starts skill 0 or 2 as a surprise reward running for `seconds`; a cool-down it was in is
    // dropped.
    virtual void clickSurpriseSkillBtn(int32_t index, float seconds) = 0;
    // Starts the automatic merge.
    virtual void clickAutoMerge() = 0;
};

} // namespace forgebound
