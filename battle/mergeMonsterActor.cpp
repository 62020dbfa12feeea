/*
 * Keeps a background monster walking in an endless chain: walk() starts a tween, its completion
 * calls finishMoveOneDirection(), and that starts the next walk the other way. start() gives it a
 * random look and the first walk.
 */
#include "battle/mergeMonsterActor.h"

#include "platform/CharacterRig.h"

#include "core/mergeGameController.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Tweens.h"

namespace forgebound {

mergeMonsterActor::mergeMonsterActor() { method("finishMoveOneDirection", &mergeMonsterActor::finishMoveOneDirection); }

void mergeMonsterActor::fields(fb::Fields& f) {
    f("isMoveLeft", isMoveLeft)("currDirection", currDirection)("monsterRandomColorList", monsterRandomColorList);
}

void mergeMonsterActor::start() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    if (g && !g->mergeMonsterSpriteCollection.empty())
        monsterLookingData.setupRandomMonsterLookList(
            fb::RigSpriteCollection::load(engine(), g->mergeMonsterSpriteCollection), nullptr);
    fb::CharacterRig* rig = object().getComponent<fb::CharacterRig>();
    if (fb::Animator* anim = rig ? rig->animator() : nullptr) {
        anim->setBool("Walk", true);
        anim->play("ReadyMelee1H");
    }
    // Kind 5 keeps the look the scene gave it.
    int kind = engine().random().range(0, 6);
    if (rig) monsterLookingData.randomActorLook(kind, *rig, monsterRandomColorList, engine().random());
    walk(isMoveLeft ? -1.f : 1.f);
    // The first walk to the left (-1) leaves currDirection true, so the next one goes right (+1)
    // and flips it to false.
    currDirection = isMoveLeft;
}

void mergeMonsterActor::walk(float direction) {
    fb::Random& random = engine().random();
    // Distance and time are drawn apart, so the speed lies between 3/25 = 0.12 and 8/10 = 0.8
    // units per second. The way back has its own length, so the monster needn't return to its
    // starting point.
    float d = random.range(3.f, 8.f);
    float t = random.range(10.f, 25.f);
    fb::ComponentRef<mergeMonsterActor> self = refAs<mergeMonsterActor>();
    fb::Engine& e = engine();
    engine().tweens().moveLocalBy(object(), {direction * d, 0, 0}, t).ease(fb::Ease::Linear).onComplete([self, &e] {
        if (auto* actor = e.get(self)) actor->finishMoveOneDirection();
    });
}

void mergeMonsterActor::finishMoveOneDirection() {
    walk(currDirection ? 1.f : -1.f);
    currDirection = !currDirection;
    // Negating x mirrors the figure to face its new way and keeps its size.
    fb::Vec3 s = object().localScale();
    object().setLocalScale({-s.x, s.y, s.z});
}

} // namespace forgebound
