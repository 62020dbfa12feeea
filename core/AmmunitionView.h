// What the ammunition controller shows of a box it opened: the notice of the drawn item. The UI
// implements it on the object of the game controller's UIController reference.
#pragma once

#include <cstdint>

namespace forgebound {

class AmmunitionView {
public:
    virtual ~AmmunitionView() = default;

    // The notice of an item of AMUNITION_BOX_ITEM_TYPE `type`; value is the gold or gem count of
    // the two money items, else 0.
    virtual void getNewAmunitionWindowEffect(int32_t type, double value) = 0;
};

} // namespace forgebound
