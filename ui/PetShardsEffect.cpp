/*
 * Pops up a box with a pet icon and a shard count, then closes it by a timed call and has the pet
 * manager judge the unlock. A new gain restarts both the pop and the timer, so gains in quick
 * succession lead to one close and one judging. Unlock news goes through the UI controller to the
 * pet window.
 */
#include "ui/PetShardsEffect.h"

#include "battle/mergePetManager.h"

#include "core/mergeGameController.h"
#include "ui/PetWindow.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Tweens.h"

#include <string>

namespace forgebound {

// invoke and cancelInvoke find the method by this name, so the strings must stay the same.
PetShardsEffect::PetShardsEffect() { method("closePetShardsEffect", &PetShardsEffect::closePetShardsEffect); }

void PetShardsEffect::showPetShardsEffect(const std::string& petIcon, int32_t num) {
    fb::Object& box = object();
    uiPaths::setSprite(&box, "box/petIcon", petIcon);
    uiPaths::setText(&box, "box/numIcon/numTxt", "x" + std::to_string(num));
    box.setActive(true);
    // A second gain while the box shows starts its pop and its stay over.
    engine().tweens().kill(box, true);
    box.setLocalScale({0.6f, 0.6f, 1});
    engine().tweens().scale(box, {1, 1, 1}, 0.3f).ease(fb::Ease::OutBack);
    // Without this, a gain 1.0 second into a 1.2 second stay would be hidden after 0.2 seconds by
    // the earlier timer.
    cancelInvoke("closePetShardsEffect");
    invoke("closePetShardsEffect", showSeconds);
}

void PetShardsEffect::closePetShardsEffect() {
    object().setActive(false);
    mergeGameController* g = engine().singleton<mergeGameController>();
    if (mergePetManager* pets = g ? g->component<mergePetManager>(g->petManager) : nullptr) pets->judgePetUnlock();
}

void PetShardsEffect::showPetUnlocked(int32_t petIndex) {
    mergeGameController* g = engine().singleton<mergeGameController>();
    if (mergeUIController* ui = g ? mergeUIController::of(*g) : nullptr)
        ui->window<PetWindow>().showPetUnlocked(petIndex);
}

} // namespace forgebound
