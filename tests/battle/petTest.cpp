// The pets on the game scene: shards and unlocking, choosing and the all-pets squad, upgrade
// prices and purchases, a chosen pet across a restart and a scene change, and pet hits going
// through the monster's damage.
#include "battle/mergeMonsterController.h"
#include "battle/mergePetController.h"
#include "battle/mergePetManager.h"
#include "battle/rudarOduvController.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "tests/support/GameHarness.h"

#include "platform/Button.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace forgebound::test {
namespace {

namespace fs = std::filesystem;

// A saved game in scene 0 at level 1, changed by `prepare`, loaded on the game scene.
class Pets : public GameHarness {
public:
    // Starts from new-game data with scene 0 open. The test's own changes come last, so they can
    // override these defaults, and the save is written before the engine starts, because the
    // engine loads it from the directory.
    explicit Pets(const std::function<void(gameSaveData&)>& prepare = {}) : dir_(freshTestDir("pets")) {
        gameSaveData save;
        save.initGameSaveData();
        save.gameData.mapUnlocked[0] = true;
        auto& e = save.gameData.heroGameAttri.heroEquipment;
        e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
        e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
        e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
        if (prepare) prepare(save);
        writeSave(dir_, save);
        restart();
    }
    // The engine goes before its directory. Left to the base class, it would be destroyed only
    // after this body, when its files are already removed. The error code overload keeps a failed
    // removal from throwing out of the destructor.
    ~Pets() {
        engine_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A new process on the same save files.
    void restart() { startEngine(FB_SOURCE_DIR "/data", dir_, "English", "mergeScene", 5); }

    // This and the accessors below look everything up through game() on each call, so they follow
    // a restart. A reference taken from them before restart() must be fetched again afterwards.
    mergePetManager& pets() { return *game().component<mergePetManager>(game().petManager); }
    // Counts from 0, while the rows of the pet window count from 1: pet(2) is the row "pet3".
    gameSaveData::petsAttribute& pet(int i) {
        return game().saveRecord().gameData.petAttributes[static_cast<size_t>(i)];
    }
    gameSaveData::gameSaveStatus& status() { return game().saveRecord().gameData; }
    rudarOduvController& heroController() { return *game().component<rudarOduvController>(game().currHero); }
    mergeMonsterController& monster() { return *game().component<mergeMonsterController>(game().currMonster); }
    // The types of the pets on screen, in order.
    std::vector<PET_TYPE> onScreen() {
        std::vector<PET_TYPE> types;
        // Places without a pet are skipped, so an index in the result equals the place number only
        // while the places fill up without gaps.
        for (size_t j = 0; j < pets().currPet.size(); ++j)
            if (mergePetController* p = pets().petOnScreen(j)) types.push_back(p->petType);
        return types;
    }
    void click(const std::string& path) { at(path).getComponent<fb::Button>()->click(); }
    std::string text(const std::string& path) { return at(path).getComponent<fb::Text>()->text(); }
    // Tests the condition before each step, so nothing runs if it already holds, and once more at
    // the end, so a change in the last frame still counts. The condition is called many times and
    // should have no side effects.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) step();
        return done();
    }

private:
    fs::path dir_;
};

// Unlocks the pet in either case; `chosen` decides only whether it also fights. Meant for the
// constructor's `prepare`, before the save is written.
void unlockAndChoose(gameSaveData& save, int i, bool chosen) {
    save.gameData.petAttributes[static_cast<size_t>(i)].isUnlocked = true;
    save.gameData.petAttributes[static_cast<size_t>(i)].isChoosen = chosen;
}

} // namespace

// The game is in scene 0, whose pet is already unlocked. Fifty kills at a rate that would
// otherwise be a sure drop leave its 20 shards alone, but a surprise of 4 still makes them 24.
TEST(Pets, MonstersOfAnUnlockedScenePetDropNoShardsButSurprisesStillAdd) {
    Pets t([](gameSaveData& s) { unlockAndChoose(s, 0, true); });
    t.pet(0).currShardsNum = 20;
    for (int i = 0; i < 50; ++i) t.pets().showDropPetShardsEffect(true, 1000);
    EXPECT_EQ(t.pet(0).currShardsNum, 20);
    t.pets().showSurpriseDropPetShardsEffect(4);
    EXPECT_EQ(t.pet(0).currShardsNum, 24);
}

TEST(Pets, AKillWithinTheRateDropsShardsOfTheDropRange) {
    Pets t;
    const STGDataController& data = t.game().data();
    // A rate factor this large makes every roll a drop.
    t.pets().showDropPetShardsEffect(true, 1000);
    // The pet starts with no shards, so its count is the drop itself. The lower end of the range
    // can be drawn; the upper end can't.
    int32_t boss = t.pet(0).currShardsNum;
    EXPECT_GE(boss, data.mergeMonsterBossDropShardAttrib.minNum);
    EXPECT_LT(boss, data.mergeMonsterBossDropShardAttrib.maxNum);
    t.pets().showDropPetShardsEffect(false, 0);
    EXPECT_EQ(t.pet(0).currShardsNum, boss) << "a rate of zero never drops";
}

// Checks both sides of the limit: one shard short stays locked, the exact count unlocks. Changing
// the count does nothing by itself; judgePetUnlock() makes the decision.
TEST(Pets, ThePetUnlocksAtExactlyItsShardCount) {
    Pets t;
    const int32_t needed = t.pets().petAttribs[0].unlockShardsNum;
    t.pet(0).currShardsNum = needed - 1;
    t.pets().judgePetUnlock();
    EXPECT_FALSE(t.pet(0).isUnlocked);
    t.pet(0).currShardsNum = needed;
    t.pets().judgePetUnlock();
    EXPECT_TRUE(t.pet(0).isUnlocked);
    EXPECT_FALSE(t.pet(0).isChoosen) << "an unlocked pet waits to be chosen";
    EXPECT_TRUE(t.onScreen().empty());
}

TEST(Pets, UpgradePricesFollowTheFormulasAndPurchasesPayThem) {
    Pets t([](gameSaveData& s) { unlockAndChoose(s, 1, true); });
    struct Case {
        int pet;
        int32_t level;
    };
    // Pet 1's cost constants are 13 (attack) and 43 (skill); its scene's hero level is 5.
    for (Case c : {Case{1, 0}, Case{1, 3}, Case{1, 10}}) {
        t.pet(c.pet).level = c.level;
        t.pet(c.pet).skillLevel = c.level;
        // At level 0 the exponent is just the hero level, so the attack upgrade costs 1.065^5 *
        // 75, about 102.76, and the skill upgrade 1.075^5 * 93, about 133.51. At level 3 the
        // exponents are 5 + 39 = 44 and 5 + 129 = 134.
        EXPECT_DOUBLE_EQ(t.pets().normalAtkUpgradeCost(c.pet), std::pow(1.065, 5 + c.level * 13) * 75) << c.level;
        EXPECT_DOUBLE_EQ(t.pets().skillAtkUpgradeCost(c.pet), std::pow(1.075, 5 + c.level * 43) * 93) << c.level;
    }
    t.pet(1).level = 2;
    const double price = t.pets().normalAtkUpgradeCost(1);
    // One coin short must change nothing. The second try has 10 more than the price, so the 10
    // left over show that exactly the price was taken.
    t.game().currentHeroAttribute().moneyNum = price - 1;
    EXPECT_FALSE(t.pets().buyNormalAtkUpgrade(1));
    EXPECT_EQ(t.pet(1).level, 2);
    t.game().currentHeroAttribute().moneyNum = price + 10;
    // Set before the purchase, because buying works out the attack value again from the hero's
    // damage at that moment. The 3 in the check below is the level after the purchase.
    t.game().totalHeroDPS = 1000;
    EXPECT_TRUE(t.pets().buyNormalAtkUpgrade(1));
    EXPECT_EQ(t.pet(1).level, 3);
    EXPECT_DOUBLE_EQ(t.game().currentHeroAttribute().moneyNum, 10);
    const mergePetManager::petAttrib& wolf = t.pets().petAttribs[1];
    EXPECT_NEAR(wolf.normalAtkValue, wolf.atkHeroPercent * 1000 * (3 * wolf.normalAtkUpgradePercent + 1), 1e-3);

    const int32_t gems = t.pets().petAttribs[1].skillRateUpgradeDiamondNum;
    // Exactly the price is enough and leaves 0, which also makes the second purchase below fail.
    t.game().currentHeroAttribute().diamondNum = gems;
    EXPECT_TRUE(t.pets().buySkillRateUpgrade(1));
    EXPECT_EQ(t.game().currentHeroAttribute().diamondNum, 0);
    const mergePetManager::petAttrib& a = t.pets().petAttribs[1];
    // The upgrade raises the current rate by one share of the base rate, and the base rate itself
    // is kept. With a share of 0.1 the current rate would be 1.1 times the base.
    EXPECT_FLOAT_EQ(a.useSkillCurrRate, a.useSkillRate * (a.skillRateUpgradePercent + 1));
    EXPECT_FALSE(t.pets().buySkillRateUpgrade(1)) << "no gems left";
    EXPECT_FALSE(t.pets().buyNormalAtkUpgrade(2)) << "a locked pet has no upgrades";
}

// Without the squad only one pet is chosen at a time. Choosing pet 2 clears the choice of pet 0
// and takes over place 0. The two refused choices at the end must leave that single pet on screen.
TEST(Pets, ChoosingAnotherPetReplacesTheOneOnScreenAtTheFirstPlace) {
    Pets t([](gameSaveData& s) {
        unlockAndChoose(s, 0, true);
        unlockAndChoose(s, 2, false);
    });
    ASSERT_EQ(t.onScreen(), std::vector<PET_TYPE>{PET_TYPE::ZOMBIE_PET});
    EXPECT_TRUE(t.pets().choosePet(2));
    t.step();
    EXPECT_EQ(t.onScreen(), std::vector<PET_TYPE>{PET_TYPE::MUMMY_PET});
    EXPECT_FALSE(t.pet(0).isChoosen);
    EXPECT_TRUE(t.pet(2).isChoosen);
    mergePetController& mummy = *t.pets().petOnScreen(0);
    EXPECT_EQ(mummy.fightPos, t.pets().fightPosAttribs[0].localPos);
    EXPECT_FALSE(t.pets().choosePet(2)) << "a chosen pet stays chosen";
    EXPECT_FALSE(t.pets().choosePet(3)) << "a locked pet cannot be chosen";
    EXPECT_EQ(t.onScreen().size(), 1u);
}

TEST(Pets, TheAllPetsPurchaseBringsTheOthersToTheFirstFreePlaces) {
    Pets t([](gameSaveData& s) {
        unlockAndChoose(s, 0, false);
        unlockAndChoose(s, 1, true);
        unlockAndChoose(s, 3, false);
    });
    const int32_t price = t.pets().allPetFightDiamondNum;
    t.game().currentHeroAttribute().diamondNum = price - 1;
    EXPECT_FALSE(t.pets().buyAllPetFight());
    EXPECT_EQ(t.onScreen().size(), 1u);

    // The exact price buys the squad for good. The wolf, already fighting, keeps the first place,
    // and the other unlocked pets follow in index order, so pet 0 comes second and pet 3 third;
    // pet 2 is locked and stays away.
    t.game().currentHeroAttribute().diamondNum = price;
    EXPECT_TRUE(t.pets().buyAllPetFight());
    EXPECT_EQ(t.game().currentHeroAttribute().diamondNum, 0);
    EXPECT_TRUE(t.status().isAllPetFight);
    EXPECT_EQ(t.onScreen(), (std::vector<PET_TYPE>{PET_TYPE::WOLF_PET, PET_TYPE::ZOMBIE_PET, PET_TYPE::DEMON_PET}));
    EXPECT_EQ(t.pets().petOnScreen(1)->fightPos, t.pets().fightPosAttribs[1].localPos);
    EXPECT_EQ(t.pets().petOnScreen(2)->fightPos, t.pets().fightPosAttribs[2].localPos);
    EXPECT_FALSE(t.pets().choosePet(0)) << "the squad is chosen for good";

    // A pet unlocked later joins the squad at once.
    t.status().gameSceneIndex = 4;
    // The unlock is judged for the pet of the current scene, so the scene index had to move to 4
    // before pet 4's shards could count.
    t.pet(4).currShardsNum = t.pets().petAttribs[4].unlockShardsNum;
    t.pets().judgePetUnlock();
    EXPECT_EQ(t.onScreen().size(), 4u);
    EXPECT_EQ(t.pets().petOnScreen(3)->fightPos, t.pets().fightPosAttribs[3].localPos);
}

TEST(Pets, AChosenPetFightsAgainAfterARestartAndASceneChange) {
    Pets t([](gameSaveData& s) { unlockAndChoose(s, 1, true); });
    ASSERT_EQ(t.onScreen(), std::vector<PET_TYPE>{PET_TYPE::WOLF_PET});
    // The restart reads the save files again, so the state must be written first.
    t.game().saveGame();
    t.restart();
    ASSERT_EQ(t.onScreen(), std::vector<PET_TYPE>{PET_TYPE::WOLF_PET});
    // The attack value must be worked out again on loading, without any purchase to trigger it.
    EXPECT_GT(t.pets().petAttribs[1].normalAtkValue, 0);
    // Taken after the restart, so it belongs to the running game. The same controller is read
    // again after the scene change, which must bring this pet back to its place.
    mergePetController& wolf = *t.pets().petOnScreen(0);
    t.run(1);
    EXPECT_EQ(wolf.object().localPosition(), t.pets().fightPosAttribs[0].localPos);

    t.game().changeSceneEffect();
    t.run(1);
    ASSERT_EQ(t.onScreen(), std::vector<PET_TYPE>{PET_TYPE::WOLF_PET});
    EXPECT_EQ(wolf.object().localPosition(), t.pets().fightPosAttribs[0].localPos);
    EXPECT_FALSE(wolf.isInvoking("startPetAtk")) << "a pet beside a running hero does not attack";
}

// With the skill never or always used, every hit of the pet is its normal or its skill attack, so
// the monster's lost life is a whole number of them, about one per attack wait.
TEST(Pets, PetHitsAddUpInASeededFight) {
    for (float skillRate : {0.f, 1.f}) {
        Pets t([](gameSaveData& s) { unlockAndChoose(s, 0, true); });
        // Changes the base rate in the table; updatePetStatus() then carries it into the rate the
        // fight uses.
        t.pets().petAttribs[0].useSkillRate = skillRate;
        t.pets().updatePetStatus();
        // The hero fights without damage, so that the life the monster loses is the pet's work.
        t.game().currentHeroAttribute().heroNormalAttack = 0;
        t.monster().initMonsterData();
        t.heroController().heroStart();
        t.game().nextLevel();
        ASSERT_TRUE(t.runUntil([&] { return t.heroController().heroStatus == HERO_STATUS::FIGHT; }, 20));
        mergeMonsterController& m = t.monster();
        // Set only once the fight has begun, because a new monster life brings its own values. The
        // amount is large enough for the monster to outlast 30 seconds of hits.
        m.monsterAttri.life = m.monsterAttri.maxCurrLife = 1e12;
        const double seconds = 30;
        t.run(seconds);
        const mergePetManager::petAttrib& a = t.pets().petAttribs[0];
        const double hit = skillRate > 0 ? a.skillAtkValue : a.normalAtkValue;
        const double hits = (1e12 - m.monsterAttri.life) / hit;
        EXPECT_NEAR(hits, std::round(hits), 1e-6) << skillRate;
        // The longest wait gives the fewest hits and the shortest wait the most, with one hit of
        // slack for the partial waits at either end. If the longest wait were 2 s, 30 s would have
        // to show at least 15 - 1 = 14 hits.
        EXPECT_GE(hits, std::floor(seconds / t.pets().petAtkIntervalBaseMax) - 1) << skillRate;
        EXPECT_LE(hits, std::ceil(seconds / t.pets().petAtkIntervalBaseMin) + 1) << skillRate;
    }
}

TEST(Pets, ThePetWindowShowsShardsOfLockedPetsAndChoosesAnUnlockedOne) {
    Pets t([](gameSaveData& s) {
        unlockAndChoose(s, 0, false);
        s.gameData.petAttributes[2].currShardsNum = 7;
    });
    const std::string rows = "Canvas/PetWindows/petMenu/updateView/Viewport/";
    t.click("Canvas/HUD/bottomBar/petBtn");
    ASSERT_TRUE(t.shown("Canvas/PetWindows/petMenu"));
    // A locked pet shows its shards against the number needed, and its choose button can't be
    // pressed. Pet 0, unlocked but not chosen, shows "N/N" instead and can be clicked.
    EXPECT_EQ(t.text(rows + "pet3/progress"), "7\xEF\xBC\x8F" + std::to_string(t.pets().petAttribs[2].unlockShardsNum));
    EXPECT_TRUE(t.shown(rows + "pet3/choosenBtn/textLocked"));
    EXPECT_FALSE(t.at(rows + "pet3/choosenBtn").getComponent<fb::Button>()->interactable());
    EXPECT_EQ(t.text(rows + "pet1/progress"), "N/N");
    t.click(rows + "pet1/choosenBtn");
    EXPECT_TRUE(t.pet(0).isChoosen);
    EXPECT_EQ(t.onScreen(), std::vector<PET_TYPE>{PET_TYPE::ZOMBIE_PET});
    EXPECT_TRUE(t.shown(rows + "pet1/choosenBtn/textChoosen"));
    // The shards effect shows a gain and judges the unlock when it closes.
    t.status().gameSceneIndex = 2;
    // Pet 2 already has 7 shards, so this gain brings it to exactly the number needed. It still
    // counts as locked while the effect is open; the two seconds below let the effect close.
    t.pets().showSurpriseDropPetShardsEffect(t.pets().petAttribs[2].unlockShardsNum - 7);
    EXPECT_TRUE(t.shown("Canvas/PetWindows/petShardsEffectUI"));
    EXPECT_FALSE(t.pet(2).isUnlocked);
    t.run(2);
    EXPECT_FALSE(t.shown("Canvas/PetWindows/petShardsEffectUI"));
    EXPECT_TRUE(t.pet(2).isUnlocked);
    EXPECT_TRUE(t.shown(rows + "pet3/descriptionUnlocked")) << "the open window redraws";
}

} // namespace forgebound::test
