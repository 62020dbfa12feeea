// The monster's life bar of the UI controller: the normal bar or the boss bar group, the bar
// colour by monster class, and the boss box notice.
#include "ui/mergeUIController.h"

#include "battle/mergeMonsterController.h"

#include "core/mergeGameController.h"

#include "platform/Bar.h"
#include "platform/Engine.h"
#include "platform/Image.h"

namespace forgebound {

// Keeps the life display in step with the game's current monster, which is looked up again on each
// call, so nothing here remembers a monster between calls. The isBoss flag decides which bar is
// filled and coloured, and both steps do nothing when there is no game or monster. The boss box
// notice is separate: it takes a result counted from one and also records the box in the save
// data.
void mergeUIController::monsterBarFields(fb::Fields& f) {
    f("monsterBloodBar", monsterBloodBar)("mergeBossBloodBar", mergeBossBloodBar)(
        "mergeBossFigthBarGroup", mergeBossFigthBarGroup)("rudarOduvDefenseBar", rudarOduvDefenseBar)(
        "treasureBoxUI", treasureBoxUI)("treasureBoxSprite", treasureBoxSprite);
}

void mergeUIController::refreshMonsterBloodUI() {
    mergeGameController* g = game();
    auto* monster = g ? g->component<mergeMonsterController>(g->currMonster) : nullptr;
    if (!monster) return;
    fb::Object* bossGroup = engine().get(mergeBossFigthBarGroup);
    fb::Object* normal = engine().get(monsterBloodBar);
    fb::Object* shown = nullptr;
    if (monster->monsterAttri.isBoss) {
        // The second bar follows the group only when the group itself changes state, so repeated
        // refreshes leave a separate switch of that bar alone.
        if (bossGroup && !bossGroup->activeSelf()) {
            bossGroup->setActive(true);
            setActive(rudarOduvDefenseBar, true);
        }
        if (normal) normal->setActive(false);
        shown = engine().get(mergeBossBloodBar);
    } else {
        if (bossGroup && bossGroup->activeSelf()) {
            bossGroup->setActive(false);
            setActive(rudarOduvDefenseBar, false);
        }
        if (normal && !normal->activeSelf()) normal->setActive(true);
        shown = normal;
    }
    const mergeGameController::monsterAttribute& a = monster->monsterAttri;
    // The bar takes a percentage: life equal to maxCurrLife gives 100. A maximum of zero or less
    // gives 0 and avoids the division.
    if (auto* bar = shown ? shown->getComponent<fb::Bar>() : nullptr)
        bar->setValue(a.maxCurrLife > 0 ? static_cast<float>(a.life / a.maxCurrLife * 100) : 0.f);
}

void mergeUIController::setBloodColor() {
    mergeGameController* g = game();
    auto* monster = g ? g->component<mergeMonsterController>(g->currMonster) : nullptr;
    if (!monster) return;
    fb::Object* barObject = engine().get(monster->monsterAttri.isBoss ? mergeBossBloodBar : monsterBloodBar);
    auto* bar = barObject ? barObject->getComponent<fb::Bar>() : nullptr;
    if (!bar) return;
    // A class outside these three keeps the bar's present colour.
    switch (monster->monsterAttri.monsterClass) {
    case MONSTER_CLASS::NORMAL_M: bar->setFillColor({1, 0, 0, 1}); break;
    case MONSTER_CLASS::ELITE_M: bar->setFillColor({0, 0, 1, 1}); break;
    case MONSTER_CLASS::RARE_M: bar->setFillColor({0.7096475f, 0, 0.9607843f, 1}); break;
    }
}

void mergeUIController::showMonsterBossDieBoxDropEffect(int32_t result) {
    mergeGameController* g = game();
    if (result < 1 || !g || !g->hasSaveData()) return;
    if (fb::Object* notice = engine().get(treasureBoxUI)) {
        notice->setActive(true);
        // Results count from one and sprites from zero, so result 3 picks treasureBoxSprite[2].
        size_t kind = static_cast<size_t>(result - 1);
        if (fb::Object* box = notice->find("box"))
            if (auto* image = box->getComponent<fb::Image>(); image && kind < treasureBoxSprite.size())
                image->setSprite(treasureBoxSprite[kind]);
    }
    // The box is recorded even when the notice or its sprite is missing.
    g->gameStutasData->gameData.monsterBossDropBox.push_back(result - 1);
}

} // namespace forgebound
