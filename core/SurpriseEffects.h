// The running surprise bonuses as a fight reads them. The surprise controller implements it on the
// object of the game controller's surpriseController reference; without one no bonus runs.
#pragma once

namespace forgebound {

class SurpriseEffects {
public:
    virtual ~SurpriseEffects() = default;

    // Killed monsters pay double gold.
    virtual bool isSurpriseDoubleMonsterMoney() const = 0;
};

} // namespace forgebound
