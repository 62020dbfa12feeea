// The pets as the rest of the game drives them: their fight and their
// fury (the battle), their values after hero changes (equipment and upgrades) and their moves at
// a lost boss fight, a revival and a scene change (the levels). The pet manager implements it on
// the object of the game controller's petManager reference; without one there are no pets.
#pragma once

#include <cstdint>

namespace forgebound {

class PetSquad {
public:
    virtual ~PetSquad() = default;

    // Every current pet (re)starts its fight.
    virtual void petsStart() = 0;
    // Every current pet enters fury.
    virtual void petsFury() = 0;
    // Every pet's attack values and skill chance follow the hero's values.
    virtual void updatePetStatus() = 0;
    // Every current pet retreats to its resting place (true) or rushes back to its fight (false).
    virtual void petsRush(bool retreat) = 0;
    // Every current pet starts over after the battle scene changed.
    virtual void allPetChangeScene() = 0;
    // num shards of the current scene's pet from a surprise or a video (shown, then judged).
    virtual void showSurpriseDropPetShardsEffect(int32_t num) = 0;
};

} // namespace forgebound
