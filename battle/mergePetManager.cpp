/*
 * Looks after the pet table, the pets on screen and the progress saved for them. A pet has the
 * same index in the table and in the save, and its attack values in the table are derived, so
 * updatePetStatus has to follow a change of levels. creatPet adds a pet to currPet and placePet
 * sends it to its fighting place. Shards run from a monster's death through the drop roll to
 * addShards, and judgePetUnlock turns enough of them into an unlocked pet. Purchases change the
 * save only after the wallet has accepted the payment.
 */
#include "battle/mergePetManager.h"

#include "battle/BattleContext.h"
#include "battle/mergePetController.h"

#include "core/GameView.h"
#include "core/PetShardsView.h"
#include "core/STGDataController.h"
#include "core/mergeGameController.h"

#include "platform/CharacterRig.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/RigSpriteCollection.h"

#include <algorithm>

namespace forgebound {

void mergePetManager::petAttrib::fields(fb::Fields& f) {
    f("petName", petName)("prefab", prefab)("type", type)("normalAtkValue", normalAtkValue)(
        "skillAtkValue", skillAtkValue)("bulletPrefab", bulletPrefab)("skillPrefab", skillPrefab)("atkHeroPercent",
                                                                                                  atkHeroPercent)(
        "skillAtkScale", skillAtkScale)("useSkillRate", useSkillRate)("useSkillCurrRate", useSkillCurrRate)(
        "normalAtkUpgradePercent", normalAtkUpgradePercent)("skillAtkUpgradePercent", skillAtkUpgradePercent)(
        "skillRateUpgradePercent", skillRateUpgradePercent)("unlockShardsNum", unlockShardsNum)("petIcon", petIcon)(
        "skillRateUpgradeDiamondNum",
        skillRateUpgradeDiamondNum)("lookCollection", lookCollection)("skinColor", skinColor)("eyeColor", eyeColor);
}

mergePetManager::mergePetManager() = default;

void mergePetManager::fields(fb::Fields& f) {
    f("petAttribs", petAttribs)("fightPosAttribs", fightPosAttribs)("petAtkIntervalBaseMin", petAtkIntervalBaseMin)(
        "petAtkIntervalBaseMax", petAtkIntervalBaseMax)("allPetFightDiamondNum", allPetFightDiamondNum)(
        "petSpriteCollection", petSpriteCollection)("petShardsEffect", petShardsEffect);
    // The pets on screen are no scene data, but a clone must point at its own.
    if (f.mode() == fb::Fields::Mode::Remap) f("currPet", currPet);
}

// Entry i is the pet of battle scene i and of save record i: a table of another length would
// leave a scene without its pet or a pet without its progress.
void mergePetManager::validate() const {
    if (petAttribs.size() != static_cast<size_t>(kPetCount))
        throw fb::Error("mergePetManager.petAttribs: needs " + std::to_string(kPetCount) +
                        " entries, one per battle scene, has " + std::to_string(petAttribs.size()));
    // With a need of 0, a pet would unlock without a single shard, since the test is "at least".
    for (size_t i = 0; i < petAttribs.size(); ++i)
        if (petAttribs[i].unlockShardsNum < 1)
            throw fb::Error("mergePetManager.petAttribs[" + std::to_string(i) +
                            "].unlockShardsNum: must be at least 1");
    // A wait of 0 would let the pets' attack loop run without pause. Equal bounds are allowed and
    // give a fixed wait.
    if (petAtkIntervalBaseMin <= 0 || petAtkIntervalBaseMax < petAtkIntervalBaseMin)
        throw fb::Error("mergePetManager.petAtkIntervalBaseMin/Max: need 0 < min <= max");
}

mergeGameController& mergePetManager::game() const { return *engine().singleton<mergeGameController>(); }

// Returns a pointer into the save itself, so callers that write through it change the saved game.
// It is null without a save or for an index outside the pets.
gameSaveData::petsAttribute* mergePetManager::record(int32_t i) const {
    mergeGameController& g = game();
    if (!g.hasSaveData() || i < 0 || i >= kPetCount) return nullptr;
    return &g.petRecords()[static_cast<size_t>(i)];
}

// A result of 0 or more has passed every check that record makes, so callers may use record(s)
// without testing for null. It also lies within petAttribs. -1 means that there is no save or that
// the scene has no pet.
int32_t mergePetManager::currentScenePet() const {
    mergeGameController& g = game();
    if (!g.hasSaveData()) return -1;
    int32_t s = g.sceneInPlay();
    return s >= 0 && s < static_cast<int32_t>(petAttribs.size()) && s < kPetCount ? s : -1;
}

// The first entry of a type wins. Pets on screen find their values through this, so two entries of
// the same type would both fight with the values of the first.
const mergePetManager::petAttrib* mergePetManager::entryOfType(PET_TYPE type) const {
    for (const petAttrib& a : petAttribs)
        if (a.type == type) return &a;
    return nullptr;
}

// Gives null for a place past the end and for a pet that no longer exists, so the loops over
// currPet can skip such entries.
mergePetController* mergePetManager::petOnScreen(size_t j) const {
    fb::Object* o = j < currPet.size() ? engine().get(currPet[j]) : nullptr;
    return o ? o->getComponent<mergePetController>() : nullptr;
}

PetShardsView* mergePetManager::shardsView() const {
    fb::Object* o = engine().get(petShardsEffect);
    return o ? o->getComponent<PetShardsView>() : nullptr;
}

void mergePetManager::refreshHud() const {
    if (GameView* v = game().view()) v->refreshGameStatusIndicatorUI();
}

// ---------------------------------------------------------------- values

void mergePetManager::updatePetStatus() {
    mergeGameController& g = game();
    const STGDataController* formulas = engine().get(g.dataController);
    if (!g.hasSaveData() || !formulas) return;
    for (size_t i = 0; i < petAttribs.size() && i < static_cast<size_t>(kPetCount); ++i) {
        petAttrib& a = petAttribs[i];
        const gameSaveData::petsAttribute& s = g.petRecords()[i];
        a.normalAtkValue = formulas->caculateRudarOduvPetNormalAtk(a.atkHeroPercent, g.heroDps(), s.level,
                                                                   a.normalAtkUpgradePercent, 1);
        // Built on the normal attack value just computed, so the order of these two steps matters.
        a.skillAtkValue = formulas->caculateRudarOduvPetSkillAtk(a.skillAtkScale, a.normalAtkValue, s.skillLevel,
                                                                 a.skillAtkUpgradePercent, 1);
        // Each level adds a share of the base rate. A base of 0.1, a step of 0.2 and level 3 give
        // 0.1 * 1.6 = 0.16; level 0 keeps the base. Nothing caps the rate, and from 1 on every
        // attack is a skill.
        a.useSkillCurrRate = a.useSkillRate * (a.skillRateUpgradePercent * static_cast<float>(s.skillRateLevel) + 1);
    }
}

// The price depends on the pet's current level and on the unlock level of the scene with the same
// index, so gameScenes has to reach that far. The result is 0 if the record, the formulas or the
// scene is missing.
double mergePetManager::normalAtkUpgradeCost(int32_t petIndex) const {
    mergeGameController& g = game();
    const gameSaveData::petsAttribute* s = record(petIndex);
    const STGDataController* formulas = engine().get(g.dataController);
    if (!s || !formulas || static_cast<size_t>(petIndex) >= g.gameScenes.size()) return 0;
    return formulas->caculateRudarOduvPetNormalAtkUpdateCost(
        petIndex, g.gameScenes[static_cast<size_t>(petIndex)].heroUpgradUnlockLvl, s->level, 0);
}

// Works like the normal attack price, but from the saved skill level.
double mergePetManager::skillAtkUpgradeCost(int32_t petIndex) const {
    mergeGameController& g = game();
    const gameSaveData::petsAttribute* s = record(petIndex);
    const STGDataController* formulas = engine().get(g.dataController);
    if (!s || !formulas || static_cast<size_t>(petIndex) >= g.gameScenes.size()) return 0;
    return formulas->caculateRudarOduvPetSkillUpdateCost(
        petIndex, g.gameScenes[static_cast<size_t>(petIndex)].heroUpgradUnlockLvl, s->skillLevel, 0);
}

// ---------------------------------------------------------------- the pets on screen

mergePetController* mergePetManager::creatPet(int32_t i) {
    mergeGameController& g = game();
    const petAttrib& a = petAttribs[static_cast<size_t>(i)];
    fb::Object* prefab = engine().get(a.prefab);
    if (!prefab) return nullptr;
    fb::Object& pet = engine().instantiate(*prefab, g.object(g.petGroup));
    // Switched on explicitly, so the template itself may be kept inactive.
    pet.setActive(true);
    pet.setLocalPosition({0, 0, 3});
    auto* controller = pet.getComponent<mergePetController>();
    if (!controller) {
        // A clone without a controller could not be steered or found through currPet, so it is
        // removed at once.
        engine().destroy(pet);
        return nullptr;
    }
    // One template serves every pet: the entry gives it its kind and its look.
    controller->petType = a.type;
    controller->oriPos = {0, 0, 3};
    // A pet that later gets no fighting place then still has a valid target: its resting place.
    controller->fightPos = controller->oriPos;
    if (auto* rig = pet.getComponent<fb::CharacterRig>(); rig && !petSpriteCollection.empty()) {
        auto looks = fb::RigSpriteCollection::load(engine(), petSpriteCollection);
        // Finds the first sprite of a group that belongs to the pet's collection. A group without
        // one gives null, which is passed on to the rig.
        auto first = [&](const char* group) -> const fb::RigSpriteEntry* {
            for (const fb::RigSpriteEntry& e : looks->group(group))
                if (e.Collection == a.lookCollection) return &e;
            return nullptr;
        };
        rig->setMonsterBody(first("Head"), first("Body"), first("Eyes"), first("Ears"), first("Mouth"),
                            first("Earrings"), a.skinColor, a.eyeColor);
        rig->equipHelmet(first("Helmet"));
        rig->equipArmor(first("Armor"));
        rig->equipMelee(first("MeleeWeapon1H"), false);
    }
    // The position in this list is the order of creation, and initPet uses it as the number of the
    // fighting place.
    currPet.push_back(pet.ref());
    return controller;
}

// A place past the end means that none is left: the pet keeps the fightPos it has and is still
// sent off, so that it takes up the hero's state on arrival.
void mergePetManager::placePet(mergePetController& pet, size_t place) {
    if (place < fightPosAttribs.size()) {
        pet.fightPos = fightPosAttribs[place].localPos;
        fightPosAttribs[place].isTaken = true;
    }
    pet.petRush(false);
}

void mergePetManager::destroyPets() {
    for (fb::ObjectRef ref : currPet)
        if (fb::Object* o = engine().get(ref)) engine().destroy(*o);
    // Clearing the list makes the next pet created the first one again, and so the one for the
    // first place.
    currPet.clear();
}

void mergePetManager::prepareGame(bool newGame) {
    (void)newGame;
    // New and continued games are treated alike, because the save records alone decide which pets
    // appear.
    initPet();
}

void mergePetManager::initPet() {
    // A game that begins again in the same run starts from no pets on screen.
    destroyPets();
    for (int32_t i = 0; i < static_cast<int32_t>(petAttribs.size()); ++i) {
        const gameSaveData::petsAttribute* s = record(i);
        if (s && s->isChoosen && s->isUnlocked) creatPet(i);
    }
    // The values are computed before the pets are sent off, since a pet starts attacking as soon
    // as its rush ends in a fight. Places go by the order on screen, not by table index: if pets 1
    // and 4 are chosen, they take places 0 and 1.
    updatePetStatus();
    for (size_t j = 0; j < currPet.size(); ++j)
        if (mergePetController* pet = petOnScreen(j)) placePet(*pet, j);
}

// The pets on screen go first in any case. If the given pet is not both chosen and unlocked, none
// takes their place.
void mergePetManager::creatChoosenSinglePet(int32_t i) {
    destroyPets();
    const gameSaveData::petsAttribute* s = record(i);
    if (s && s->isChoosen && s->isUnlocked && static_cast<size_t>(i) < petAttribs.size()) creatPet(i);
    updatePetStatus();
    for (size_t j = 0; j < currPet.size(); ++j)
        if (mergePetController* pet = petOnScreen(j)) placePet(*pet, j);
}

// Adds the unlocked pets that are not fighting yet and leaves those on screen alone. It does
// nothing until the fight of all pets has been bought, so it may be called after any change.
void mergePetManager::creatChoosenMultiPet() {
    mergeGameController& g = game();
    if (!g.hasSaveData() || !g.allPetsFight()) return;
    for (int32_t i = 0; i < static_cast<int32_t>(petAttribs.size()); ++i) {
        gameSaveData::petsAttribute* s = record(i);
        if (!s || !s->isUnlocked || s->isChoosen) continue;
        mergePetController* pet = creatPet(i);
        // The mark also keeps a later call from adding the same pet a second time.
        s->isChoosen = true;
        if (!pet) continue;
        // If each place is taken, the search ends at end() and the difference equals the size of
        // the list, which placePet treats as no place. With three places and the first two taken,
        // the result is 2; with all three taken it is 3.
        auto free = std::find_if(fightPosAttribs.begin(), fightPosAttribs.end(),
                                 [](const fighPosAttrib& p) { return !p.isTaken; });
        placePet(*pet, static_cast<size_t>(free - fightPosAttribs.begin()));
    }
    updatePetStatus();
}

void mergePetManager::petsStart() {
    for (size_t j = 0; j < currPet.size(); ++j)
        if (mergePetController* pet = petOnScreen(j)) pet->petStart();
}

void mergePetManager::petsFury() {
    for (size_t j = 0; j < currPet.size(); ++j)
        if (mergePetController* pet = petOnScreen(j)) pet->startPetFury();
}

void mergePetManager::petsRush(bool retreat) {
    for (size_t j = 0; j < currPet.size(); ++j)
        if (mergePetController* pet = petOnScreen(j)) pet->petRush(retreat);
}

// The hero runs into the new scene: each pet drops its attack and runs beside it from its place.
void mergePetManager::allPetChangeScene() { petsRush(false); }

// ---------------------------------------------------------------- shards

void mergePetManager::addShards(int32_t num) {
    // Shards go to the pet of the scene in play, and amounts of 0 or less are ignored. With a
    // shards view the effect is shown and the unlock is not judged here; without one there is
    // nothing to show, so it is judged at once.
    int32_t s = currentScenePet();
    if (s < 0 || num <= 0) return;
    record(s)->currShardsNum += num;
    if (PetShardsView* v = shardsView())
        v->showPetShardsEffect(petAttribs[static_cast<size_t>(s)].petIcon, num);
    else
        judgePetUnlock();
}

void mergePetManager::start() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    if (!g) return;
    // The handler captures this, so the subscription is kept in a member and must not outlive the
    // manager.
    subscriptions_.add(g->events().subscribe<MonsterKilled>(
        [this](const MonsterKilled& kill) { showDropPetShardsEffect(kill.isBoss, killShardRate(kill)); }));
}

float mergePetManager::killShardRate(const MonsterKilled& kill) const {
    mergeGameController& g = game();
    BattleContext context(g);
    float s =
        context.unlocked(ABILITY_TYPE::PET_FRAGMENT_BONUS) ? 1 + context.effect(ABILITY_TYPE::PET_FRAGMENT_BONUS) : 1.f;
    const std::vector<STGDataController::MonsterClassAttri>& table =
        kill.isBoss ? g.data().bossMonsterClassConfig : g.data().normalMonsterClassConfig;
    // The tables run against the class numbers: class 2 reads entry 0 and class 0 reads entry 2. A
    // class above 2 wraps round to a huge unsigned number, fails the size check and gets a scale
    // of 1. An ability effect of 0.5 and a scale of 2 give a rate of 1.5 * 2 = 3.
    size_t entry = 2 - static_cast<size_t>(kill.monsterClass);
    return s * (entry < table.size() ? table[entry].petShardRateScale : 1.f);
}

void mergePetManager::showDropPetShardsEffect(bool isBoss, float rateBonus) {
    mergeGameController& g = game();
    // Drawn before the checks, so each kill uses up a number even when the scene's pet can no
    // longer drop shards.
    float r = engine().random().value();
    int32_t s = currentScenePet();
    const STGDataController* formulas = engine().get(g.dataController);
    if (s < 0 || !formulas || record(s)->isUnlocked) return;
    const STGDataController::MonsterDropShardsAttri& drop =
        isBoss ? formulas->mergeMonsterBossDropShardAttrib : formulas->mergeMonsterDropShardAttrib;
    // A drop rate of 0.1 with a bonus of 1.5 succeeds for draws up to 0.15.
    if (r > drop.rate * rateBonus) return;
    addShards(engine().random().range(drop.minNum, drop.maxNum));
}

// These shards skip the drop roll and the check for an unlocked pet.
void mergePetManager::showSurpriseDropPetShardsEffect(int32_t num) { addShards(num); }

// Says only whether the shards suffice; it stays true after the unlock, because unlocking does not
// spend them.
bool mergePetManager::hasUnlockShards(int32_t i) const {
    const gameSaveData::petsAttribute* rec = i >= 0 && static_cast<size_t>(i) < petAttribs.size() ? record(i) : nullptr;
    return rec && rec->currShardsNum >= petAttribs[static_cast<size_t>(i)].unlockShardsNum;
}

void mergePetManager::judgePetUnlock() {
    int32_t s = currentScenePet();
    if (s < 0) return;
    gameSaveData::petsAttribute& rec = *record(s);
    // Overshooting is fine: with 30 needed, going from 28 to 33 unlocks the pet. The isUnlocked
    // test makes sure that the unlock is shown only once.
    if (rec.currShardsNum >= petAttribs[static_cast<size_t>(s)].unlockShardsNum && !rec.isUnlocked) {
        rec.isUnlocked = true;
        if (PetShardsView* v = shardsView()) v->showPetUnlocked(s);
    }
    // The new pet joins by itself only if all pets fight; otherwise it is unlocked but still has
    // to be chosen.
    creatChoosenMultiPet();
    refreshHud();
}

// ---------------------------------------------------------------- purchases

bool mergePetManager::choosePet(int32_t petIndex) {
    mergeGameController& g = game();
    gameSaveData::petsAttribute* chosen = record(petIndex);
    // Once all pets fight there is no single choice left to make, so the call is refused.
    if (!chosen || g.allPetsFight()) return false;
    // The record found above proves that a save exists, so no record in this range can be null.
    for (int32_t i = 0; i < kPetCount; ++i)
        if (i != petIndex && record(i)->isUnlocked) record(i)->isChoosen = false;
    if (!chosen->isUnlocked || chosen->isChoosen) return false;
    // Must be set before the next call, which creates only a pet marked as chosen.
    chosen->isChoosen = true;
    creatChoosenSinglePet(petIndex);
    return true;
}

bool mergePetManager::buyAllPetFight() {
    mergeGameController& g = game();
    if (!g.hasSaveData()) return false;
    // The flag is tested before the payment, so a second purchase is refused without spending
    // gems.
    if (g.allPetsFight() || !g.wallet().spend(Currency::Gems, allPetFightDiamondNum, MoneyReason::Pet)) return false;
    // Set before creatChoosenMultiPet, which returns at once while the flag is off.
    g.allPetsFight() = true;
    creatChoosenMultiPet();
    // The index is -1 because this purchase belongs to no single pet.
    g.events().publish(
        PetBought{PetPurchase::AllPetsFight, -1, Currency::Gems, static_cast<double>(allPetFightDiamondNum)});
    return true;
}

// Upgrades of a locked pet are refused: its rows cannot be opened, so such a purchase is a fault.
bool mergePetManager::buyNormalAtkUpgrade(int32_t petIndex) {
    gameSaveData::petsAttribute* s = record(petIndex);
    if (!s || !s->isUnlocked) return false;
    // Taken once, before the level goes up, so that the amount paid and the amount published are
    // the same.
    const double price = normalAtkUpgradeCost(petIndex);
    const bool bought = game().wallet().spend(Currency::Gold, price, MoneyReason::Pet);
    if (bought) {
        s->level += 1;
        game().events().publish(PetBought{PetPurchase::NormalAttack, petIndex, Currency::Gold, price});
    }
    // One call refreshes both attacks: the skill value is built on the normal one, so this upgrade
    // strengthens the skill as well.
    updatePetStatus();
    if (!bought) refreshHud();
    return bought;
}

bool mergePetManager::buySkillAtkUpgrade(int32_t petIndex) {
    gameSaveData::petsAttribute* s = record(petIndex);
    if (!s || !s->isUnlocked) return false;
    const double price = skillAtkUpgradeCost(petIndex);
    const bool bought = game().wallet().spend(Currency::Gold, price, MoneyReason::Pet);
    if (bought) {
        s->skillLevel += 1;
        game().events().publish(PetBought{PetPurchase::SkillAttack, petIndex, Currency::Gold, price});
    }
    updatePetStatus();
    if (!bought) refreshHud();
    return bought;
}

bool mergePetManager::buySkillRateUpgrade(int32_t petIndex) {
    gameSaveData::petsAttribute* s = record(petIndex);
    if (!s || !s->isUnlocked) return false;
    // The gem price comes straight from the table and does not grow with the level, unlike the
    // gold prices of the other two upgrades.
    const int32_t price = petAttribs[static_cast<size_t>(petIndex)].skillRateUpgradeDiamondNum;
    const bool bought = game().wallet().spend(Currency::Gems, price, MoneyReason::Pet);
    if (bought) {
        s->skillRateLevel += 1;
        game().events().publish(
            PetBought{PetPurchase::SkillRate, petIndex, Currency::Gems, static_cast<double>(price)});
    }
    updatePetStatus();
    if (!bought) refreshHud();
    return bought;
}

// ---------------------------------------------------------------- summary

void mergePetManager::writeSummary(fb::Json& out) const {
    mergeGameController& g = game();
    if (!g.hasSaveData()) {
        // Null tells a reader that no game is loaded, as distinct from a game with no pets on
        // screen, which gives 0.
        out["pets"] = out["allPetsFight"] = out["petsOnScreen"] = nullptr;
        return;
    }
    const gameSaveData::gameSaveStatus& status = g.savedGame();
    fb::Json pets = fb::Json::array();
    // The entries keep the order of the save, so their position is the pet's index.
    for (const gameSaveData::petsAttribute& s : status.petAttributes)
        pets.push_back({{"shards", s.currShardsNum},
                        {"unlocked", s.isUnlocked},
                        {"fighting", s.isChoosen && s.isUnlocked},
                        {"level", s.level},
                        {"skillLevel", s.skillLevel},
                        {"skillRateLevel", s.skillRateLevel}});
    out["pets"] = std::move(pets);
    out["allPetsFight"] = status.isAllPetFight;
    out["petsOnScreen"] = currPet.size();
}

} // namespace forgebound
