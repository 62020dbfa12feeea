// A limb torn off the monster: pushed once by a force that grows with the weapon level, it falls
// until it lands on an object tagged "ground", lies there for phyDuration seconds and then stops
// for good with a copy of the monster's blood effect on it. The monster adds it to each fallen
// copy and destroys the copies at its next rebirth.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace forgebound {

class mergeMonsterDropPartsController : public fb::ComponentOf<mergeMonsterDropPartsController> {
public:
    static constexpr const char* kTypeName = "mergeMonsterDropPartsController";

    float phyDuration = 1.5f; // seconds from landing to stopping
    float gravity = -9.8f;    // world units per second squared
    // Velocity given by a unit of force (the push lasts one physics tick of 0.02 s on a unit mass).
    float pushScale = 0.02f;

    mergeMonsterDropPartsController();
    void fields(fb::Fields& f) override { f("phyDuration", phyDuration)("gravity", gravity)("pushScale", pushScale); }
    void start() override;
    void update() override;
    void onTriggerEnter(fb::Collider& other) override;
    void stopPhy();

    bool isStopped() const { return stopped_; }

private:
    bool landed_ = false;
    bool stopped_ = false;
};

} // namespace forgebound
