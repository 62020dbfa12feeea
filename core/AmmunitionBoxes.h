// Ammunition boxes as the boss-box window opens them. The ammunition controller implements it on
// the object of the game controller's amunitionController reference; without one no box opens.
#pragma once

#include <cstdint>

namespace forgebound {

class AmmunitionBoxes {
  public:
    virtual ~AmmunitionBoxes() = default;

    // Opens one box of a kind (0 bronze, 1 silver, 2 gold, 3 bought): draws its item, pays or
    // raises it and shows the notice.
    virtual void getAmunitions(int32_t boxType) = 0;
    // Gems the opening of a boss box costs.
    virtual int32_t openDropBoxDiamondValue() const = 0;
};

} // namespace forgebound
