// The drone of the DRONE_AID ability, on the hero's shoulder (the hero's droneAidObj, shown while
// the ability is unlocked). While the hero fights it fires a bullet at the monster at once and
// then again after a random wait in [minAtkTime, maxAtkTime]; when the hero runs it stops. Each
// bullet carries the hero's attack times the ability's effect and is scored by the monster's
// extra-hit path when it reaches the monster.
#pragma once

#include "platform/Component.h"
#include "platform/Handles.h"

namespace forgebound {

class mergeDroneController : public fb::ComponentOf<mergeDroneController> {
public:
    static constexpr const char* kTypeName = "mergeDroneController";

    float minAtkTime = 1.5f, maxAtkTime = 3.f; // seconds between shots
    fb::ObjectRef shotPos;                     // where bullets start
    fb::ObjectRef bullet;                      // pooled bullet template (a mergeNormalBullet)
    float bulletFlightSeconds = 1;             // time a bullet takes to the monster

    mergeDroneController();
    void fields(fb::Fields& f) override;

    // One shot now, the next one scheduled ("attackMonster").
    void attackMonster();
    // Schedules the next shot after a random wait.
    void startAtk();
    void stopAtk();
};

} // namespace forgebound
