// Assembles a random monster appearance from the monster sprite collections: head, body, eyes,
// ears, mouth, earring, helmet and armor from the lists of the scene's kind of monster (sorted by
// the Collection each entry came from), skin and eye colours from per-kind colour sets, special
// helmets and armors for bosses, elites and rare monsters, and a melee weapon for a boss; a boss
// also wears its kind's mantle and crown (the groups BossMantle and BossCrown) and its kind's boss
// skin colour, so it stands out from the monsters it leads. The
// battle monster (mergeMonsterController, at every rebirth) and the wandering decorative monster
// (mergeMonsterActor) each hold one.
#pragma once

#include "platform/RigSpriteCollection.h"

#include "core/mergeGameController.h"

#include "platform/Math.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace fb {
class Random;
class CharacterRig;
} // namespace fb

namespace forgebound {

class MonsterLookBuilder {
public:
    // Skin and eye colours of one kind of monster (at least one of each).
    struct monsterColors {
        std::vector<fb::Color> bodyColors;
        std::vector<fb::Color> eyesColors;
        // A boss's skin, shown instead of the body colour drawn for it; clear keeps that one.
        fb::Color bossColor{0, 0, 0, 0};

        void fields(fb::Fields& f) { f("bodyColors", bodyColors)("eyesColors", eyesColors)("bossColor", bossColor); }
    };
    // Indexed 0 zombie, 1 demon, 2 mummy, 3 skeleton, 4 wolf.
    using colorSets = std::array<monsterColors, 5>;

    // What decides a battle monster's gear.
    struct lifeRoll {
        bool isBoss = false;
        MONSTER_CLASS monsterClass = MONSTER_CLASS::NORMAL_M;
        int32_t gameLevel = 0;
    };

    // Sorts the parts of `parts` by kind; `special` (may be null) supplies the special gear.
    void setupRandomMonsterLookList(std::shared_ptr<const fb::RigSpriteCollection> parts,
                                    std::shared_ptr<const fb::RigSpriteCollection> special);
    // A new look for a battle monster of kind `monsterType` (outside 0..4: only the weapon).
    void randomMonsterLook(int monsterType, const lifeRoll& life, fb::CharacterRig& rig, const colorSets& colors,
                           fb::Random& random);
    // The wanderer's look: no weapon; for a kind 0..4 kind gear and body as a normal monster.
    void randomActorLook(int monsterType, fb::CharacterRig& rig, const colorSets& colors, fb::Random& random);
    // Puts on a helmet and an armor of the parts collection (an empty name leaves that piece).
    void setMonsterEquip(fb::CharacterRig& rig, const std::string& helmetName, const std::string& helmetCollection,
                         const std::string& armorName, const std::string& armorCollection) const;
    // The same from the special collection.
    void setBossMonsterEquip(fb::CharacterRig& rig, const std::string& helmetName, const std::string& helmetCollection,
                             const std::string& armorName, const std::string& armorCollection) const;
    void setMonsterBody(fb::CharacterRig& rig, const colorSets& colors, fb::Random& random, int monsterType,
                        const std::string& headName, const std::string& headCollection, const std::string& bodyName,
                        const std::string& bodyCollection, const std::string& eyeName, const std::string& eyeCollection,
                        const std::string& earName, const std::string& earCollection, const std::string& mouthName,
                        const std::string& mouthCollection, const std::string& earingName,
                        const std::string& earingCollection) const;

    // Kind of a collection name ("Zombies", "Demon", "Skeletons", "Mummies", "Furry"), or -1.
    static int kindOfCollection(const std::string& collection);
    // The sorted entries of a part (kPartHead ... kPartArmor) and kind.
    const std::vector<const fb::RigSpriteEntry*>& list(int part, int kind) const { return lists_[part][kind]; }
    const std::vector<const fb::RigSpriteEntry*>& extraBossHelmet() const { return extraBossHelmet_; }
    const std::vector<const fb::RigSpriteEntry*>& extraBossArmor() const { return extraBossArmor_; }

    // The rig slots (and groups of the parts collection) of a boss's own parts.
    static constexpr const char* kBossMantle = "BossMantle";
    static constexpr const char* kBossCrown = "BossCrown";

    static constexpr int kPartHead = 0, kPartBody = 1, kPartEye = 2, kPartEar = 3, kPartMouth = 4, kPartEaring = 5,
                         kPartHelmet = 6, kPartArmor = 7, kPartCount = 8;

    // The chosen look ("" for no part).
    std::string commonHelmetName, commonHelmetCollection, commonArmorName, commonArmorCollection, commonHeadName,
        commonHeadCollection, commonBodyName, commonBodyCollection, commonEyeName, commonEyeCollection, commonEarName,
        commonEarCollection, commonMouthName, commonMouthCollection;

private:
    struct drawn {
        std::string name, collection;
    };
    static drawn draw(const std::vector<const fb::RigSpriteEntry*>& list, fb::Random& random);
    void kindGearAndBody(int kind, fb::CharacterRig& rig, const colorSets& colors, fb::Random& random);
    // Draws and dresses the body; a boss's skin is its set's boss colour when it has one.
    void drawBody(int kind, bool isBoss, fb::CharacterRig& rig, const colorSets& colors, fb::Random& random);
    void dressBody(fb::CharacterRig& rig, const colorSets& colors, fb::Random& random, int monsterType, bool isBoss,
                   const drawn& head, const drawn& body, const drawn& eye, const drawn& ear, const drawn& mouth,
                   const drawn& earing) const;
    // Puts on a boss the mantle and crown of its kind, and takes them off any other monster.
    void dressBoss(int kind, bool isBoss, fb::CharacterRig& rig) const;

    std::shared_ptr<const fb::RigSpriteCollection> parts_, special_;
    std::array<std::array<std::vector<const fb::RigSpriteEntry*>, 5>, kPartCount> lists_;
    std::vector<const fb::RigSpriteEntry*> extraBossHelmet_, extraBossArmor_;
};

} // namespace forgebound
