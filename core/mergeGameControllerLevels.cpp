// Levels, battle scenes and the map, the game controller's side: the sub-level counter and the
// boss at its end, the boss timer, a lost boss fight and its revival, switching battle scenes and
// the chapter pictures of the ground.
#include "core/mergeGameController.h"

#include "core/AbilityEffects.h"
#include "core/AdGateway.h"
#include "core/BattleStage.h"
#include "core/GameReports.h"
#include "core/GameView.h"
#include "core/PetSquad.h"
#include "platform/CharacterRig.h"

#include "core/STGDataController.h"

#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <string>

namespace forgebound {
namespace {

// Seconds the boss timer steps; a frozen boss makes it step less.
constexpr float kBossTimerStep = 0.1f;

// Per scene index: the leaderboard of its level.
constexpr const char* kSceneLeaderboards[5] = {"maxCityLevel", "maxForestLevel", "maxDesertLevel", "maxVolcanoLevel",
                                               "maxDeadLandLevel"};

} // namespace

void mergeGameController::registerLevelMethods() {
    // The monster and the hero reach these by name; the effects' ends are bound to them in the scene.
    method("nextLevel", &mergeGameController::nextLevel);
    method("startKillBoss", &mergeGameController::startKillBoss);
    method("killBossProcess", &mergeGameController::killBossProcess);
    method("stopKillBoss", &mergeGameController::stopKillBoss);
    method("failedNotice", &mergeGameController::failedNotice);
    method("failedKillBoss", &mergeGameController::failedKillBoss);
    method("clickChangeSceneBtn", &mergeGameController::clickChangeSceneBtn);
    method("finishChangeGemeScene", &mergeGameController::finishChangeGemeScene);
    method("finishChangeGemeChapterBg", &mergeGameController::finishChangeGemeChapterBg);
}

int32_t* mergeGameController::sceneLevelField(int32_t sceneIndex) {
    if (!gameStutasData) return nullptr;
    gameSaveData::gameSaveStatus& s = gameStutasData->gameData;
    int32_t* fields[5] = {&s.gameLevel1, &s.gameLevel2, &s.gameLevel3, &s.gameLevel4, &s.gameLevel5};
    return sceneIndex >= 0 && sceneIndex < 5 ? fields[sceneIndex] : nullptr;
}

bool mergeGameController::sceneRequirementsMet(int32_t sceneIndex) const {
    if (!gameStutasData || sceneIndex < 0 || static_cast<size_t>(sceneIndex) >= gameScenes.size()) return false;
    const gameScene& scene = gameScenes[static_cast<size_t>(sceneIndex)];
    const gameSaveData::heroAttribute& hero = gameStutasData->gameData.heroGameAttri;
    const gameSaveData::equipmentAttribute& worn = hero.heroEquipment;
    return worn.armorCurrUse.ID + 1 >= scene.armorUnlockLvl && worn.weaponCurrUse.ID + 1 >= scene.weaponUnlockLvl &&
           worn.helmetCurrUse.ID + 1 >= scene.helmetUnlockLvl &&
           hero.heroAllAbilityBonusLvl >= scene.heroUpgradUnlockLvl;
}

std::vector<int32_t> mergeGameController::unlockReachedScenes() {
    // Achievement of having opened scene i (scene 0 is open from the start).
    static constexpr const char* kOpenAchievements[5] = {nullptr, "victoryInCity", "victoryInForest", "victoryInDesert",
                                                         "victoryInVolcano"};
    std::vector<int32_t> opened;
    if (!gameStutasData) return opened;
    std::array<bool, 5>& open = gameStutasData->gameData.mapUnlocked;
    for (int32_t i = 0; i < 5; ++i) {
        if (open[static_cast<size_t>(i)] || !sceneRequirementsMet(i)) continue;
        open[static_cast<size_t>(i)] = true;
        opened.push_back(i);
        events().publish(SceneUnlocked{i});
        if (GameReports* reports = component<GameReports>(gameServicesController); reports && kOpenAchievements[i])
            reports->ReportProgressWithGlobalID(kOpenAchievements[i], 100);
    }
    return opened;
}

// ---------------------------------------------------------------- sub-levels

void mergeGameController::nextLevel() {
    if (!gameStutasData) return;
    gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    gameSaveData::heroAttribute& hero = currentHeroAttribute();
    MonsterStage* monster = monsterStage();
    GameView* u = view();

    isReviveOnce = false;
    currSubLevel += 1;
    const bool newLevel = currSubLevel > maxChapterSubLevelNum;
    if (newLevel) {
        currSubLevel = 1;
        status.gameLevel += 1;
        if (int32_t* level = sceneLevelField(status.gameSceneIndex)) *level = status.gameLevel;
        reportLevelReached();

        // The replayed level of a lost fight changes neither the chapter nor shows an interstitial.
        const bool freshLevel = lastFailedLevelIndex < status.gameLevel;
        const int32_t c = maxChapterChangeNum > 0 ? status.gameLevel / maxChapterChangeNum : 0;
        if (c >= 1 && status.gameLevel % (maxChapterChangeNum + 1) == 0 && freshLevel) {
            int32_t chapter = c;
            const size_t pictures = static_cast<size_t>(status.gameSceneIndex) < gameScenes.size()
                                        ? gameScenes[static_cast<size_t>(status.gameSceneIndex)].bgSprite.size()
                                        : 0;
            if (static_cast<size_t>(chapter) >= pictures)
                chapter = engine().random().range(0, static_cast<int>(pictures));
            if (chapter != currBgSrpiteIndex) {
                if (u) u->showScreenPart(SCREEN_PART::CHAPTER_CHANGE_EFFECT, true);
                currBgSrpiteIndex = chapter;
            }
        }

        AdGateway* gateway = adGateway();
        if (gateway && gateway->isAdsAvail(kAdsTimedInterstitial) && status.gameLevel >= 4 && freshLevel &&
            currAdsInterstitialPlayNum < data().adsGetInterstitialEveryDayMaxTimes &&
            engine().random().range(0, 2) == 0) {
            gateway->showNextLevelInterstitial();
            currAdsInterstitialPlayNum += 1;
        }
        if (monster) monster->reBornMonster(false, status.gameLevel);
    } else if (currSubLevel == maxChapterSubLevelNum) {
        hero.currKillBossTime = data().caculateRudarOduvKillBossDurationValue(
            hero.defence, status.gameLevel, status.shopAmunitionAttri.bossDurationAdd.value);
        if (monster) monster->reBornMonster(true, status.gameLevel);
        hero.KillBossTimeLeft = hero.currKillBossTime;
        if (u) u->startBossWarningEffect();
    } else if (monster) {
        monster->reBornMonster(false, status.gameLevel);
    }

    updateHeroAccuracy();
    events().publish(LevelChanged{status.gameLevel, currSubLevel, status.gameSceneIndex, newLevel});
}

void mergeGameController::reportLevelReached() {
    const gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    if (status.gameSceneIndex < 0 || status.gameSceneIndex >= 5) return;
    // Each scene reports under its own leaderboard, so only the scene in use has a new level to tell.
    if (GameReports* reports = component<GameReports>(gameServicesController))
        reports->ReportScoreWithGlobalID(kSceneLeaderboards[status.gameSceneIndex], status.gameLevel);
}

// ---------------------------------------------------------------- boss timer

void mergeGameController::startKillBoss() {
    // Each contact starts the timer; one already running (a revival) must not tick twice as fast.
    cancelInvoke("killBossProcess");
    invokeRepeating("killBossProcess", kBossTimerStep, kBossTimerStep);
}

void mergeGameController::killBossProcess() {
    if (!gameStutasData) return;
    gameSaveData::heroAttribute& hero = currentHeroAttribute();
    MonsterStage* monster = monsterStage();
    float step = kBossTimerStep;
    // A boss is only frozen by the ice ability, which slows its timer by the ability's effect;
    // without an ability controller the timer keeps its normal step.
    const AbilityEffects* abilities = component<AbilityEffects>(abilityController);
    if (monster && monster->isMonsterFreezed() && abilities && abilities->unlocked(ABILITY_TYPE::ICE_WEAPON))
        step = kBossTimerStep * abilities->effect(ABILITY_TYPE::ICE_WEAPON);
    hero.KillBossTimeLeft = std::max(0.f, hero.KillBossTimeLeft - step);
    if (GameView* u = view()) u->refreshKillBossDefenseTimeUI();
    if (hero.KillBossTimeLeft == 0 && monster && monster->isMonsterAlive()) {
        stopKillBoss();
        filedkillBossEffect();
    }
}

void mergeGameController::stopKillBoss() {
    cancelInvoke("killBossProcess");
    if (GameView* u = view()) {
        u->showScreenPart(SCREEN_PART::BOSS_BARS, false);
        u->showScreenPart(SCREEN_PART::HERO_TIME_BAR, false);
    }
}

// ---------------------------------------------------------------- a lost boss fight

void mergeGameController::filedkillBossEffect() {
    HeroStage* hero = heroStage();
    if (hero) {
        fb::CharacterRig* rig = hero->heroRig();
        if (fb::Animator* anim = rig ? rig->animator() : nullptr)
            anim->setTrigger(engine().time().frameCount % 2 == 1 ? "DieFront" : "DieBack");
        hero->setHeroStatus(HERO_STATUS::DEAD);
    }
    const bool female = gameStutasData && currentHeroAttribute().sex;
    playSoundEffect(female ? girlDeadVoice : manDeadVoice);
    if (PetSquad* pets = component<PetSquad>(petManager)) pets->petsRush(true);
    if (hero) hero->stopAttackMonster();
    if (GameView* u = view()) u->showScreenPart(SCREEN_PART::FAIL_BLOOD_EFFECT, true);
}

void mergeGameController::failedNotice() {
    if (isReviveOnce) {
        failedKillBoss();
        return;
    }
    if (GameView* u = view()) u->openReviveWindow();
}

Purchase mergeGameController::reviveHeroByGems(int32_t gems) {
    if (!gameStutasData) return Purchase::Unavailable;
    if (!wallet().spend(Currency::Gems, gems, MoneyReason::Revive)) return Purchase::Short;
    reviveHeroToFight();
    return Purchase::Bought;
}

void mergeGameController::reviveHeroToFight() {
    if (!gameStutasData) return;
    GameView* u = view();
    if (u) {
        u->showScreenPart(SCREEN_PART::FAIL_BLOOD_EFFECT, false);
        u->showScreenPart(SCREEN_PART::REVIVE_EFFECT, true);
    }
    gameSaveData::heroAttribute& hero = currentHeroAttribute();
    hero.KillBossTimeLeft = hero.currKillBossTime;
    if (HeroStage* h = heroStage()) {
        h->heroStart();
        h->collideMonster();
    }
    if (PetSquad* pets = component<PetSquad>(petManager)) pets->petsRush(false);
    isReviveOnce = true;
}

void mergeGameController::failedKillBoss() {
    if (!gameStutasData) return;
    gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    isReviveOnce = false;
    events().publish(BossFightEnded{false, status.gameSceneIndex, status.gameLevel});
    if (GameView* u = view()) u->showScreenPart(SCREEN_PART::FAIL_BLOOD_EFFECT, false);
    if (HeroStage* h = heroStage()) h->heroStart();
    if (PetSquad* pets = component<PetSquad>(petManager)) pets->petsRush(false);
    lastFailedLevelIndex = status.gameLevel;
    status.gameLevel -= 1;
    if (int32_t* level = sceneLevelField(status.gameSceneIndex)) *level = status.gameLevel;
    // The boss is the last sub-level, so this raises the level again and starts its sub-level 1.
    nextLevel();
}

// ---------------------------------------------------------------- switching scenes

void mergeGameController::chooseGameBattleScene(int32_t index) { sceneNeedToChangeIndex = index; }

void mergeGameController::clickChangeSceneBtn() {
    GameView* u = view();
    HeroStage* hero = heroStage();
    // A fallen hero's fight is not over until the revive window has decided it; leaving the
    // scene then would let that decision change the level of the new scene.
    const bool heroFallen = hero && hero->getHeroStatus() == HERO_STATUS::DEAD;
    if (gameStutasData && !heroFallen && sceneNeedToChangeIndex != gameStutasData->gameData.gameSceneIndex)
        changeSceneEffect();
    if (u && u->isScreenPartShown(SCREEN_PART::MAP)) u->showScreenPart(SCREEN_PART::MAP, false);
}

void mergeGameController::changeSceneEffect() {
    // A boss fight in progress ends with the scene; its timer must not run on in the next one.
    stopKillBoss();
    if (HeroStage* hero = heroStage()) {
        fb::CharacterRig* rig = hero->heroRig();
        if (fb::Animator* anim = rig ? rig->animator() : nullptr) anim->setBool("Run", true);
        hero->setHeroStatus(HERO_STATUS::RUN);
        if (PetSquad* pets = component<PetSquad>(petManager)) pets->allPetChangeScene();
        hero->stopAttackMonster();
    }
    if (MonsterStage* monster = monsterStage()) monster->hideMonster();
    if (GameView* u = view()) u->showScreenPart(SCREEN_PART::SCENE_CHANGE_EFFECT, true);
}

void mergeGameController::finishChangeGemeScene() {
    if (!gameStutasData || sceneNeedToChangeIndex < 0 ||
        static_cast<size_t>(sceneNeedToChangeIndex) >= gameScenes.size())
        return;
    gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    showGroundPicture(sceneNeedToChangeIndex, 0);
    currBgSrpiteIndex = 0;
    status.gameSceneIndex = sceneNeedToChangeIndex;
    currSubLevel = 0;
    if (int32_t* level = sceneLevelField(status.gameSceneIndex)) status.gameLevel = *level;
    events().publish(SceneChanged{status.gameSceneIndex});
    nextLevel();
}

void mergeGameController::finishChangeGemeChapterBg() {
    if (gameStutasData) showGroundPicture(gameStutasData->gameData.gameSceneIndex, currBgSrpiteIndex);
}

void mergeGameController::showGroundPicture(int32_t sceneIndex, int32_t chapter) {
    if (sceneIndex < 0 || static_cast<size_t>(sceneIndex) >= gameScenes.size()) return;
    const std::vector<std::string>& pictures = gameScenes[static_cast<size_t>(sceneIndex)].bgSprite;
    if (pictures.empty()) return;
    // A stored chapter from an older table may lie past the pictures; the first one stands in.
    const std::string& picture = chapter >= 0 && static_cast<size_t>(chapter) < pictures.size()
                                     ? pictures[static_cast<size_t>(chapter)]
                                     : pictures[0];
    fb::Object* bg = object(BgController);
    fb::Object* ground = bg ? bg->find("ground") : nullptr;
    if (!ground) return;
    // The ground is drawn as tiles side by side; each shows the picture.
    for (fb::SpriteRenderer* tile : ground->getComponentsInChildren<fb::SpriteRenderer>(true)) tile->setSprite(picture);
}

} // namespace forgebound
