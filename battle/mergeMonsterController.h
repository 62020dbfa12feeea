// The single monster of the battle scene ("Monsters" under monsterGroup), reused for every
// monster and boss. At each sub-level it is reborn with a new class, life, reward and look,
// walks in from "MonsterSpawnPoint", halts when it touches the hero and swings at it (harmlessly),
// and takes every kind of hit: the hero's swings and bullets, thrown objects, poison ticks, pets,
// allies and skills. Hits roll misses, triple and critical hits and the on-hit abilities, show
// hit texts and effects, punch bullet holes and tear off limbs. At life 0 it dies: pays coins,
// gems, pet shards and a boss box, counts the kill, sends the hero running and slides away until
// its corpse reaches "DestoryArea", which moves the game to the next sub-level.
//
// Callers: the game controller (initMonsterData at load, reBornMonster from the levels,
// hideMonster at a scene change), the hero (monsterGetHit), allies and pets (their hit
// operations), and the triggers of the objects that touch it.
//
// The code is split by topic: mergeMonsterController.cpp (life cycle, triggers, swings),
// mergeMonsterControllerHits.cpp (the hit operations, texts, money) and
// mergeMonsterControllerDeath.cpp (debuffs, limbs, death and rewards).
#pragma once

#include "battle/MonsterLookBuilder.h"

#include "core/BattleStage.h"
#include "core/gameEnums.h"
#include "core/mergeGameController.h"

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace fb {
class CharacterRig;
}

namespace forgebound {

class BattleContext;
class rudarOduvController;

enum class MONSTER_DEBUFF_STATUS : int32_t { POISON = 0, LIGHTING = 1, BURNING = 2, FREEZE = 3 };

class mergeMonsterController : public fb::ComponentOf<mergeMonsterController>, public MonsterStage {
public:
    static constexpr const char* kTypeName = "mergeMonsterController";

    // The limbs of the rig that big hits tear off, and where the fallen copies go.
    struct monsterDropParts {
        fb::ObjectRef dropPartsGroup;
        fb::ObjectRef monsterHead, monsterEyes, monsterArmL, monsterArmR, monsterLegL;
        std::vector<fb::ObjectRef> newPartsList; // fallen copies of this life

        void fields(fb::Fields& f) {
            f("dropPartsGroup", dropPartsGroup)("monsterHead", monsterHead)("monsterEyes", monsterEyes)(
                "monsterArmL", monsterArmL)("monsterArmR", monsterArmR)("monsterLegL", monsterLegL);
        }
    };
    // Bullet holes on the body and the blood beside each (index i of one goes with i of the other).
    struct monsterBulletEffectAttri {
        std::vector<fb::ObjectRef> bulletHoles;
        std::vector<fb::ObjectRef> bulletBloodEffects;

        void fields(fb::Fields& f) { f("bulletHoles", bulletHoles)("bulletBloodEffects", bulletBloodEffects); }
    };
    // Debuffs of this life; only poison and freeze last.
    struct monsterDebuffStatus {
        bool isPoisoned = false, isBurned = false, isLighting = false, isFreezed = false;
    };

    // ------------------------------------------------------------------ fields, in declaration order

    fb::Vec3 spawnPos;
    mergeGameController::monsterAttribute monsterAttri;
    MonsterLookBuilder monsterLookingData;
    MonsterLookBuilder::colorSets monsterRandomColorList;
    fb::ObjectRef hitEffect, deadEffect, criticalHitEffect, tripleHitEffect;
    fb::ObjectRef coinCashPrefab; // pooled gold coin
    fb::ObjectRef poisonEffect;   // with the child "atkArea" tagged "HeroDotDmg"
    fb::ObjectRef lightingEffect, headShotEffect, fireEffect, iceEffect;
    fb::ObjectRef partBloodEffect; // template of the blood left on a fallen limb
    fb::ObjectRef hitTxt;          // the last hit text spawned
    fb::Vec3 oriScale{1, 1, 1};
    monsterDropParts monsterDropableParts;
    monsterBulletEffectAttri monsterBulletEffectAtribs;
    std::vector<fb::ObjectRef> randomPartList; // the five limbs in this life's order
    monsterDebuffStatus currMonsterDebuffStatus;
    fb::ObjectRef monsterReviveClone;
    ABILITY_TYPE monsterCurrHitAbilityAttribs = ABILITY_TYPE::NORMAL_HIT; // picked by the last hit
    float poisonElapsed = 0;                                              // seconds the running poison has lasted

    // ------------------------------------------------------------------ life cycle

    mergeMonsterController();
    void fields(fb::Fields& f) override;
    void onTriggerEnter(fb::Collider& other) override;

    // Remembers the scale, sorts the look lists, finds the spawn point; once per game.
    void initMonsterData() override;
    // A new life: boss or not, life and reward of the level, class, look; walks in.
    void reBornMonster(bool isBoss, int32_t currLevel) override;
    // Leaving a battle scene: the allies go, limbs back, corpse gone, at the spawn point; no new life.
    void hideMonster() override;
    MONSTER_CLASS getMonsterClass(bool isBoss);
    // One harmless swing at the hero ("attackHero", every 1.5 s while touching it).
    void attackHero();

    // ------------------------------------------------------------------ hits (mergeMonsterControllerHits.cpp)

    // The hero's own hit (swing, bullet, shadow clone): counts only while the hero fights.
    void monsterGetHit(double attackValue);
    // Thrown objects and the revived ally; at least 1.
    void monsterGetExtraHit(double attackValue);
    // One poison tick; at least 1.
    void monsterGetDotHit(double attackValue);
    void monsterGetPetHit(double attackValue);
    // Boost-skill strikes (skillIndex 1: the air strike).
    void monsterGetSkillHit(double attackValue, int skillIndex);

    // ------------------------------------------------------------------ death (mergeMonsterControllerDeath.cpp)

    void destroyMonster();
    void startReviveMonster(bool isBoss);
    void finishDestoryReviveMonster();
    // The corpse slides left by 10 in 15 s at `pace`, slide after slide until it reaches "DestoryArea".
    void slideCorpse(float pace);
    // A poison tick ("processPoisonEffect", every dotDmgInterval while poisoned).
    void processPoisonEffect();
    // The end of a freeze ("finishIceEffect").
    void finishIceEffect();

    fb::CharacterRig* rig() const;
    bool isAlive() const { return monsterAttri.life > 0; }
    bool isMonsterAlive() const override { return isAlive(); }
    double maxCurrLife() const override { return monsterAttri.maxCurrLife; }
    fb::ObjectRef goldCoinTemplate() const override { return coinCashPrefab; }
    double monsterMaxLife() const override { return monsterAttri.maxCurrLife; }
    bool isMonsterFreezed() const override { return currMonsterDebuffStatus.isFreezed; }

private:
    mergeGameController& game() const;
    rudarOduvController* hero() const;
    bool heroIs(int status) const;
    const mergeGameController::gameScene* scene() const;
    float sceneAtkBonus() const;
    float sceneCashBonus() const;
    float shopItem(const gameSaveData::shopAmmunitionItem gameSaveData::shopAmmunition::*item) const;
    float boxHeight() const;
    void halt();
    void resetLimbs();
    void refreshMonsterBloodUI() const;

    // Hits.
    // Takes damage and dies at 0; the common end of every hit.
    void takeDamage(double damage);
    void playHit();
    enum class HIT_TEXT { NORMAL, CRITICAL, TRIPLE, MISS, POISON };
    // A rising number over the monster. Hits of one kind that come faster than the eye can read
    // add to the number shown last instead of piling new ones over the hero.
    void spawnHitText(HIT_TEXT kind, double value);
    HIT_TEXT hitTxtKind_ = HIT_TEXT::MISS;
    double hitTxtValue_ = 0;
    double hitTxtTime_ = -1; // game time the last hit text was spawned
    // Shows an effect object and restarts its particle child `particles` ("" for none).
    void showEffect(fb::ObjectRef effect, const char* particles);
    // A coin worth `value`, flying at once (hit money) or after a delay (death).
    void dropCoin(double value, float spread, bool instant);
    void bulletHoles(double damage);

    // Death and debuffs.
    void startPoison();
    void startFreeze(const BattleContext& context);
    void dismember(double damage, bool anyWeapon);
    void dropLimb(size_t position);
    void payDeathRewards(const BattleContext& context);
};

} // namespace forgebound
