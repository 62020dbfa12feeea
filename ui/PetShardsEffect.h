// The pet shards effect (the UI controller's petShardsEffectUI): a small box that pops up with
// the current scene's pet icon ("box/petIcon") and the shards gained ("box/numIcon/numTxt"),
// stays showSeconds and closes, and on closing asks the pet manager to judge the unlock. It is the
// pet manager's view (core/PetShardsView.h) and passes a pet's unlock on to the pet window.
#pragma once

#include "core/PetShardsView.h"

#include "platform/Component.h"

namespace forgebound {

class PetShardsEffect : public fb::ComponentOf<PetShardsEffect>, public PetShardsView {
public:
    static constexpr const char* kTypeName = "PetShardsEffect";

    float showSeconds = 1.2f;

    PetShardsEffect();
    void fields(fb::Fields& f) override { f("showSeconds", showSeconds); }

    void showPetShardsEffect(const std::string& petIcon, int32_t num) override;
    void showPetUnlocked(int32_t petIndex) override;
    // The effect closes: hidden, then the unlock is judged.
    void closePetShardsEffect();
};

} // namespace forgebound
