// The pets as the battle drives them: their shards from kills, their fight and their fury. The
// pet manager implements it on the object of the game controller's petManager reference; without
// one there are no pets.
#pragma once

namespace forgebound {

class PetSquad {
public:
    virtual ~PetSquad() = default;

    // Pet shards of a killed monster, with the drop-rate factor.
    virtual void showDropPetShardsEffect(bool isBoss, float rate) = 0;
    // Every current pet (re)starts its fight.
    virtual void petsStart() = 0;
    // Every current pet enters fury.
    virtual void petsFury() = 0;
};

} // namespace forgebound
