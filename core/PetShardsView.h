// What the pet manager shows of the pets' progress: the shards gained (whose effect, once it
// closes, asks the manager to judge the unlock) and the notice of a newly unlocked pet. The pet
// shards effect of the UI implements it; the manager finds it on the object its petShardsEffect
// reference names. Without it shards are judged at once and unlocks pass silently.
#pragma once

#include <cstdint>
#include <string>

namespace forgebound {

class PetShardsView {
public:
    virtual ~PetShardsView() = default;

    // Shows num shards of the pet drawn by petIcon; when the effect closes the view calls the
    // pet manager's judgePetUnlock().
    virtual void showPetShardsEffect(const std::string& petIcon, int32_t num) = 0;
    // The pet of entry petIndex was just unlocked: its notice and the hints to the pet window.
    virtual void showPetUnlocked(int32_t petIndex) = 0;
};

} // namespace forgebound
