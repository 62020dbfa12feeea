/*
 * Dresses a rig as a random monster. The setup first sorts the sprite collections into lists by
 * body part and monster kind, plus two pools of special helmets and armor; the look methods then
 * draw names from those lists, record them in the common fields, and look the entries up again to
 * put them on the rig. All chance comes from the Random the caller passes, so the order and number
 * of draws decide which look a given random sequence produces. Setup must run before a look is
 * drawn, or the lists are empty and no parts are found.
 */
#include "battle/MonsterLookBuilder.h"

#include "platform/CharacterRig.h"

#include "platform/Animator.h"
#include "platform/Random.h"

namespace forgebound {
namespace {

// The collection's part lists in the order they are sorted.
constexpr const char* kPartGroups[MonsterLookBuilder::kPartCount] = {"Head",  "Body",     "Eyes",   "Ears",
                                                                     "Mouth", "Earrings", "Helmet", "Armor"};

// Only pieces from these collections enter the special helmet and armor pools; others in the
// special collection are ignored.
bool isSpecialCollection(const std::string& c) {
    return c == "Pro" || c == "Basic" || c == "SpellMasters" || c == "Vikings";
}

// The colour set of a kind: the sets are kept in the order zombie, demon, mummy, skeleton, wolf.
size_t colorSetOf(int kind) {
    switch (static_cast<MONSTER_TYPE>(kind)) {
    case MONSTER_TYPE::ZOMBIE: return 0;
    case MONSTER_TYPE::DEMON: return 1;
    case MONSTER_TYPE::SKELETON: return 3;
    case MONSTER_TYPE::MUMMY: return 2;
    case MONSTER_TYPE::WOLF: return 4;
    }
    // Reached only by a value outside the enum, which gets the first set; dressBody turns invalid
    // kinds away before it asks.
    return 0;
}

fb::Color drawColor(const std::vector<fb::Color>& colors, fb::Random& random) {
    // An empty list gives a default colour and uses up no random number. The upper bound of range
    // is exclusive, as the use of its result as an index requires.
    if (colors.empty()) return {};
    return colors[static_cast<size_t>(random.range(0, static_cast<int>(colors.size())))];
}

// The kind is used as an index into the part lists, so it must be 0 to 4 before any list is
// touched.
bool validKind(int kind) { return kind >= 0 && kind < 5; }

} // namespace

int MonsterLookBuilder::kindOfCollection(const std::string& c) {
    if (c == "Zombies") return static_cast<int>(MONSTER_TYPE::ZOMBIE);
    if (c == "Demon") return static_cast<int>(MONSTER_TYPE::DEMON);
    if (c == "Skeletons") return static_cast<int>(MONSTER_TYPE::SKELETON);
    if (c == "Mummies") return static_cast<int>(MONSTER_TYPE::MUMMY);
    if (c == "Furry") return static_cast<int>(MONSTER_TYPE::WOLF);
    // Entries of a collection that belongs to no kind get -1 and are left out when the lists are
    // built.
    return -1;
}

void MonsterLookBuilder::setupRandomMonsterLookList(std::shared_ptr<const fb::RigSpriteCollection> parts,
                                                    std::shared_ptr<const fb::RigSpriteCollection> special) {
    // The lists hold plain pointers into these collections, and the shared ownership kept here is
    // what keeps those entries alive.
    parts_ = std::move(parts);
    special_ = std::move(special);
    // Everything is emptied before the null check below: the old pointers may refer to a
    // collection that was just released, so they must go even when no new one comes.
    for (auto& part : lists_)
        for (auto& kind : part) kind.clear();
    extraBossHelmet_.clear();
    extraBossArmor_.clear();
    if (!parts_) return;
    for (int part = 0; part < kPartCount; ++part)
        for (const fb::RigSpriteEntry& e : parts_->group(kPartGroups[part])) {
            // The part number selects both the group name and the list, so kPartGroups has to
            // follow the order of the kPart constants used in the draws.
            int kind = kindOfCollection(e.Collection);
            if (kind >= 0) lists_[static_cast<size_t>(part)][static_cast<size_t>(kind)].push_back(&e);
        }
    // Without a special collection both pools stay empty, so a special draw yields empty names and
    // puts nothing on.
    if (!special_) return;
    for (const fb::RigSpriteEntry& e : special_->group("Helmet"))
        if (isSpecialCollection(e.Collection)) extraBossHelmet_.push_back(&e);
    for (const fb::RigSpriteEntry& e : special_->group("Armor"))
        if (isSpecialCollection(e.Collection)) extraBossArmor_.push_back(&e);
}

MonsterLookBuilder::drawn MonsterLookBuilder::draw(const std::vector<const fb::RigSpriteEntry*>& list,
                                                   fb::Random& random) {
    // An empty list yields an empty name and collection, which the dressing methods take as
    // nothing to look up, and uses up no random number.
    if (list.empty()) return {};
    const fb::RigSpriteEntry* e = list[static_cast<size_t>(random.range(0, static_cast<int>(list.size())))];
    return {e->Name, e->Collection};
}

// Works in a fixed order: weapon, helmet and armor, body, then the boss's mantle and crown. Bosses
// and monsters above the normal class may get special gear; normal ones take everything from their
// kind's lists.
void MonsterLookBuilder::randomMonsterLook(int monsterType, const lifeRoll& life, fb::CharacterRig& rig,
                                           const colorSets& colors, fb::Random& random) {
    fb::Animator* animator = rig.animator();
    if (life.isBoss) {
        // Gives 0 or 1, and the one value picks the pose, the WeaponType and the weapon group, so
        // the three always agree: 1 means two-handed.
        int w = random.range(0, 2);
        if (animator) {
            animator->play(w == 1 ? "ReadyMelee2H" : "ReadyMelee1H");
            animator->setInteger("WeaponType", w);
        }
        const fb::RigSpriteEntry* weapon = nullptr;
        if (parts_) {
            const std::vector<fb::RigSpriteEntry>& weapons = parts_->group(w == 1 ? "MeleeWeapon2H" : "MeleeWeapon1H");
            // With no weapons in the group the pointer stays null, and the boss is equipped with
            // none.
            if (!weapons.empty())
                weapon = &weapons[static_cast<size_t>(random.range(0, static_cast<int>(weapons.size())))];
        }
        rig.equipMelee(weapon, false);
    } else {
        if (animator) animator->setInteger("WeaponType", 0);
        // A rig may be dressed more than once, so the weapon is set to null explicitly and not
        // just left alone.
        rig.equipMelee(nullptr, false);
    }
    // The weapon does not depend on the kind, so it is settled before this check; an invalid kind
    // gets no further than that.
    if (!validKind(monsterType)) return;
    const size_t kind = static_cast<size_t>(monsterType);

    if (life.isBoss || life.monsterClass != MONSTER_CLASS::NORMAL_M) {
        auto special = [&] {
            // The coin is tossed before level and class are looked at, so it uses one random
            // number whatever the outcome. At level 3 a boss that is not rare keeps to its kind's
            // gear, at level 4 it gets special gear when the coin shows 1, and the rare class gets
            // it either way.
            bool coin = random.range(0, 2) == 1;
            return (coin && life.gameLevel > 3) || life.monsterClass == MONSTER_CLASS::RARE_M;
        };
        // Helmet and armor each make their own decision, so a monster can wear a special helmet
        // with armor of its kind.
        bool specialHelmet = special();
        drawn helmet = draw(specialHelmet ? extraBossHelmet_ : lists_[kPartHelmet][kind], random);
        commonHelmetName = helmet.name;
        commonHelmetCollection = helmet.collection;
        commonArmorName.clear();
        // A drawn name must be looked up in the collection it came from, so the same flag that
        // chose the list chooses the method. The empty armor strings leave the armor for the
        // second step.
        if (specialHelmet)
            setBossMonsterEquip(rig, helmet.name, helmet.collection, "", "");
        else
            setMonsterEquip(rig, helmet.name, helmet.collection, "", "");

        bool specialArmor = special();
        drawn armor = draw(specialArmor ? extraBossArmor_ : lists_[kPartArmor][kind], random);
        commonArmorName = armor.name;
        commonArmorCollection = armor.collection;
        // Only the recorded name is cleared here: the calls below pass empty helmet strings, which
        // make no helmet call on the rig.
        commonHelmetName.clear();
        if (specialArmor)
            setBossMonsterEquip(rig, "", "", armor.name, armor.collection);
        else
            setMonsterEquip(rig, "", "", armor.name, armor.collection);
        drawBody(monsterType, life.isBoss, rig, colors, random);
    } else {
        kindGearAndBody(monsterType, rig, colors, random);
    }
    // Called for non-bosses as well, which get null for both slots instead of no call at all.
    dressBoss(monsterType, life.isBoss, rig);
}

// The look of an actor without a life roll: unarmed, with gear and body from its kind's lists and
// no special pieces, mantle or crown.
void MonsterLookBuilder::randomActorLook(int monsterType, fb::CharacterRig& rig, const colorSets& colors,
                                         fb::Random& random) {
    if (fb::Animator* animator = rig.animator()) animator->setInteger("WeaponType", 0);
    rig.equipMelee(nullptr, false);
    if (validKind(monsterType)) kindGearAndBody(monsterType, rig, colors, random);
}

void MonsterLookBuilder::kindGearAndBody(int monsterType, fb::CharacterRig& rig, const colorSets& colors,
                                         fb::Random& random) {
    // Both callers have checked the kind, which is used as an index from here on without another
    // check.
    const size_t kind = static_cast<size_t>(monsterType);
    // Helmet and armor are drawn ahead of the body parts; swapping draws would change the look
    // that a given random sequence leads to.
    drawn helmet = draw(lists_[kPartHelmet][kind], random);
    drawn armor = draw(lists_[kPartArmor][kind], random);
    commonHelmetName = helmet.name;
    commonHelmetCollection = helmet.collection;
    commonArmorName = armor.name;
    commonArmorCollection = armor.collection;
    setMonsterEquip(rig, helmet.name, helmet.collection, armor.name, armor.collection);
    drawBody(monsterType, false, rig, colors, random);
}

void MonsterLookBuilder::drawBody(int monsterType, bool isBoss, fb::CharacterRig& rig, const colorSets& colors,
                                  fb::Random& random) {
    const size_t kind = static_cast<size_t>(monsterType);
    // Each part is drawn on its own, so a monster can mix pieces of different entries, though all
    // come from collections of its kind.
    drawn head = draw(lists_[kPartHead][kind], random);
    drawn body = draw(lists_[kPartBody][kind], random);
    drawn eye = draw(lists_[kPartEye][kind], random);
    drawn ear = draw(lists_[kPartEar][kind], random);
    drawn mouth = draw(lists_[kPartMouth][kind], random);
    // The earring is passed on to the rig but, unlike the other parts, is not recorded in a common
    // field.
    drawn earing = draw(lists_[kPartEaring][kind], random);
    commonHeadName = head.name;
    commonHeadCollection = head.collection;
    commonBodyName = body.name;
    commonBodyCollection = body.collection;
    commonEyeName = eye.name;
    commonEyeCollection = eye.collection;
    commonEarName = ear.name;
    commonEarCollection = ear.collection;
    commonMouthName = mouth.name;
    commonMouthCollection = mouth.collection;
    dressBody(rig, colors, random, monsterType, isBoss, head, body, eye, ear, mouth, earing);
}

void MonsterLookBuilder::dressBoss(int kind, bool isBoss, fb::CharacterRig& rig) const {
    // The first entry of the kind in each group: a boss's look is its kind's, not a draw.
    auto kindEntry = [&](const char* group) -> const fb::RigSpriteEntry* {
        if (!isBoss || !parts_) return nullptr;
        for (const fb::RigSpriteEntry& e : parts_->group(group))
            if (kindOfCollection(e.Collection) == kind) return &e;
        return nullptr;
    };
    // The same constant names the slot on the rig and the group in the collection, so the two
    // names have to stay equal.
    rig.dressSlot(kBossMantle, kindEntry(kBossMantle));
    rig.dressSlot(kBossCrown, kindEntry(kBossCrown));
}

void MonsterLookBuilder::setMonsterEquip(fb::CharacterRig& rig, const std::string& helmetName,
                                         const std::string& helmetCollection, const std::string& armorName,
                                         const std::string& armorCollection) const {
    if (!parts_) return;
    // A piece with an empty name or collection is skipped, which lets a caller set the helmet or
    // the armor alone.
    if (!helmetName.empty() && !helmetCollection.empty())
        rig.equipHelmet(parts_->find("Helmet", helmetName, helmetCollection));
    if (!armorName.empty() && !armorCollection.empty())
        rig.equipArmor(parts_->find("Armor", armorName, armorCollection));
}

void MonsterLookBuilder::setBossMonsterEquip(fb::CharacterRig& rig, const std::string& helmetName,
                                             const std::string& helmetCollection, const std::string& armorName,
                                             const std::string& armorCollection) const {
    // Same rules as setMonsterEquip, but the lookup goes to the special collection, where the
    // entries of the two extra pools come from.
    if (!special_) return;
    if (!helmetName.empty() && !helmetCollection.empty())
        rig.equipHelmet(special_->find("Helmet", helmetName, helmetCollection));
    if (!armorName.empty() && !armorCollection.empty())
        rig.equipArmor(special_->find("Armor", armorName, armorCollection));
}

void MonsterLookBuilder::setMonsterBody(fb::CharacterRig& rig, const colorSets& colors, fb::Random& random,
                                        int monsterType, const std::string& headName, const std::string& headCollection,
                                        const std::string& bodyName, const std::string& bodyCollection,
                                        const std::string& eyeName, const std::string& eyeCollection,
                                        const std::string& earName, const std::string& earCollection,
                                        const std::string& mouthName, const std::string& mouthCollection,
                                        const std::string& earingName, const std::string& earingCollection) const {
    // Named parts are always dressed as a non-boss, so the boss colour is never used on this path.
    // The colours are still drawn, so the call advances the random sequence even though the parts
    // are given.
    dressBody(rig, colors, random, monsterType, false, {headName, headCollection}, {bodyName, bodyCollection},
              {eyeName, eyeCollection}, {earName, earCollection}, {mouthName, mouthCollection},
              {earingName, earingCollection});
}

void MonsterLookBuilder::dressBody(fb::CharacterRig& rig, const colorSets& colors, fb::Random& random, int monsterType,
                                   bool isBoss, const drawn& headPart, const drawn& bodyPart, const drawn& eyePart,
                                   const drawn& earPart, const drawn& mouthPart, const drawn& earingPart) const {
    // Returning here comes before the colour draws, so a call that dresses nothing uses up no
    // random numbers.
    if (!validKind(monsterType) || !parts_) return;
    auto look = [&](const char* group, const drawn& part) -> const fb::RigSpriteEntry* {
        // A part with an incomplete name pair becomes null without a search, and the rig receives
        // null for it.
        return part.name.empty() || part.collection.empty() ? nullptr : parts_->find(group, part.name, part.collection);
    };
    const fb::RigSpriteEntry* head = look("Head", headPart);
    const fb::RigSpriteEntry* body = look("Body", bodyPart);
    const fb::RigSpriteEntry* eyes = look("Eyes", eyePart);
    const fb::RigSpriteEntry* ear = look("Ears", earPart);
    const fb::RigSpriteEntry* mouth = look("Mouth", mouthPart);
    // The colour sets have an order of their own, so they are indexed through colorSetOf and not
    // by the kind: a mummy uses set 2, a skeleton set 3.
    const monsterColors& set = colors[colorSetOf(monsterType)];
    // Both colours are drawn for a boss too, so every life draws the same random numbers.
    fb::Color skin = drawColor(set.bodyColors, random);
    fb::Color eye = drawColor(set.eyesColors, random);
    // An alpha of 0 marks a set without a boss colour, and the boss then keeps the drawn skin. The
    // eye colour stays as drawn in either case.
    if (isBoss && set.bossColor.a > 0) skin = set.bossColor;
    const fb::RigSpriteEntry* earring = look("Earrings", earingPart);
    rig.setMonsterBody(head, body, eyes, ear, mouth, earring, skin, eye);
}

} // namespace forgebound
