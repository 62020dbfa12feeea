/*
 * Puts the current monster's life and class colour on screen, and the notice of a dropped box. The
 * monster is taken anew from the game controller on each call, and isBoss picks the normal or the
 * boss bar for both the redraw and the colouring. The redraw does not set the colour, so a monster
 * of another class needs setBloodColor too.
 */
#include "ui/MonsterBar.h"

#include "battle/mergeMonsterController.h"
#include "core/mergeGameController.h"
#include "ui/mergeUIController.h"

#include "platform/Bar.h"
#include "platform/Engine.h"
#include "platform/Image.h"

namespace forgebound {

void MonsterBar::refreshMonsterBloodUI() {
    mergeGameController* g = game();
    auto* monster = g ? g->component<mergeMonsterController>(g->currMonster) : nullptr;
    if (!monster) return;
    fb::Object* bossGroup = engine().get(ui().mergeBossFigthBarGroup);
    fb::Object* normal = engine().get(ui().monsterBloodBar);
    fb::Object* shown = nullptr;
    if (monster->monsterAttri.isBoss) {
        // The defense bar switches only together with the boss group; later refreshes of the same
        // fight leave it alone.
        if (bossGroup && !bossGroup->activeSelf()) {
            bossGroup->setActive(true);
            setActive(ui().rudarOduvDefenseBar, true);
        }
        if (normal) normal->setActive(false);
        shown = engine().get(ui().mergeBossBloodBar);
    } else {
        if (bossGroup && bossGroup->activeSelf()) {
            bossGroup->setActive(false);
            setActive(ui().rudarOduvDefenseBar, false);
        }
        if (normal && !normal->activeSelf()) normal->setActive(true);
        shown = normal;
    }
    const mergeGameController::monsterAttribute& a = monster->monsterAttri;
    // The bar takes a percentage, so full life gives 100; a maximum of zero shows it empty instead
    // of dividing by zero.
    if (auto* bar = shown ? shown->getComponent<fb::Bar>() : nullptr)
        bar->setValue(a.maxCurrLife > 0 ? static_cast<float>(a.life / a.maxCurrLife * 100) : 0.f);
}

void MonsterBar::setBloodColor() {
    mergeGameController* g = game();
    auto* monster = g ? g->component<mergeMonsterController>(g->currMonster) : nullptr;
    if (!monster) return;
    fb::Object* barObject = engine().get(monster->monsterAttri.isBoss ? ui().mergeBossBloodBar : ui().monsterBloodBar);
    auto* bar = barObject ? barObject->getComponent<fb::Bar>() : nullptr;
    if (!bar) return;
    switch (monster->monsterAttri.monsterClass) {
    case MONSTER_CLASS::NORMAL_M: bar->setFillColor({1, 0, 0, 1}); break;
    case MONSTER_CLASS::ELITE_M: bar->setFillColor({0, 0, 1, 1}); break;
    case MONSTER_CLASS::RARE_M: bar->setFillColor({0.7096475f, 0, 0.9607843f, 1}); break;
    }
}

// Lasts until the next refreshMonsterBloodUI for a monster that is no boss, which shows the bar
// again.
void MonsterBar::hideMonsterBloodBar() { setActive(ui().monsterBloodBar, false); }

void MonsterBar::showMonsterBossDieBoxDropEffect(int32_t result) {
    mergeGameController* g = game();
    if (result < 1 || !g || !g->hasSaveData()) return;
    if (fb::Object* notice = engine().get(ui().treasureBoxUI)) {
        notice->setActive(true);
        // Result 2 takes sprite 1. The check above keeps a 0 from wrapping to a huge index, and a
        // kind past the list keeps the picture already there.
        size_t kind = static_cast<size_t>(result - 1);
        if (fb::Object* box = notice->find("box"))
            if (auto* image = box->getComponent<fb::Image>(); image && kind < ui().treasureBoxSprite.size())
                image->setSprite(ui().treasureBoxSprite[kind]);
    }
}

} // namespace forgebound
