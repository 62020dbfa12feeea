// One pet on screen, on a clone of the pet template below the game controller's petGroup. It
// runs with the hero, rushes to its fighting place and back, and while the hero fights it attacks
// the monster after a random wait: a normal attack whose animation throws the pet's projectile
// at its hit moment (firePetNomalBullet), or now and then its skill, which strikes at the
// monster's feet (firePetSkillAtk). Fury shortens its waits.
//
// Callers: the pet manager (creation, petStart, petRush, fury) and the animator events of the pet
// animator ("firePetNomalBullet", "firePetSkillAtk").
#pragma once

#include "core/gameEnums.h"

#include "platform/Component.h"
#include "platform/Math.h"

#include <string_view>

namespace forgebound {

class mergeGameController;
class mergePetManager;

class mergePetController : public fb::ComponentOf<mergePetController> {
public:
    static constexpr const char* kTypeName = "mergePetController";

    PET_TYPE petType = PET_TYPE::ZOMBIE_PET; // set from the table entry when the pet is created
    fb::ObjectRef supplyTrowPoint;           // where normal projectiles start
    fb::Vec3 oriPos, fightPos;               // resting and fighting local positions
    bool isFury = false;
    float bulletSpeed = 8; // world units per second of the normal projectile

    mergePetController();
    void fields(fb::Fields& f) override;
    void awake() override;

    // Adopts the hero's state: runs with a running hero, attacks beside a fighting one.
    void petStart();
    void petFirstDashIn() { petStart(); }
    // Retreats to the resting place (true) or rushes to the fighting place and then adopts the
    // hero's state (false).
    void petRush(bool dir);

    // One attack: the skill with the entry's chance, else the normal attack; then the next wait.
    void startPetAtk();
    // Schedules the next attack after a random wait (shortened by fury and the attack-speed ability).
    void petStartFire();
    void startPetSkill();
    // The attack animations' hit moments.
    void firePetNomalBullet();
    void firePetSkillAtk();

    void startPetFury();
    void finishPetFury();

private:
    mergeGameController& game() const;
    mergePetManager* manager() const;
    void setRun(bool run);
    void play(std::string_view state);
    void face(float xSign);
};

} // namespace forgebound
