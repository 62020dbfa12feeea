/*
 * Holds the controller's life cycle and its small services, between the scene's settings and the
 * running game. The constructor registers callable names, `fields()` binds the settings, `awake()`
 * settles which instance stays, and `start()` sets up its listeners before it calls `loadGame()`.
 * From then on pause and quit meet in `setLeaveFlagAndSave()`. State sits in two places: the
 * optional `gameStutasData` record, which is empty until a game is loaded or created, and single
 * keys in `engine().saves()`, which work without it. Code that touches the record therefore tests
 * it first, while tutorial flags and video counts go straight to the keys.
 */
#include "core/mergeGameController.h"

#include "core/AdGateway.h"
#include "core/BattleStage.h"
#include "core/BattleView.h"
#include "core/BoardView.h"
#include "core/GameView.h"
#include "core/OfflineGoldView.h"
#include "core/STGDataController.h"
#include "core/SurpriseOffers.h"
#include "core/defaultSaveEntries.h"

#include "platform/AudioSource.h"
#include "platform/DateTime.h"
#include "platform/Localization.h"
#include "platform/SaveFiles.h"
#include "platform/Services.h"

#include <algorithm>
#include <string>

namespace forgebound {
namespace {

// Game level below which a one-time hint counts as finished without its flag (0: never).
constexpr int kOnceTutorialLevelThreshold[kTutorialOnceCount] = {2, 2, 3, 4, 0, 0};

} // namespace

// ---------------------------------------------------------------- records

void mergeGameController::gameScene::fields(fb::Fields& f) {
    // Each quoted key equals its member's name, so renaming a member together with its key also
    // means changing the scene data that uses the key.
    f("isUnlocked", isUnlocked)("weaponUnlockLvl", weaponUnlockLvl)("armorUnlockLvl", armorUnlockLvl);
    f("helmetUnlockLvl", helmetUnlockLvl)("heroUpgradUnlockLvl", heroUpgradUnlockLvl)("cashBonus", cashBonus);
    f("atkBonus", atkBonus)("monsterLifeAdd", monsterLifeAdd)("monsterType", monsterType)("bgSprite", bgSprite);
    f("currSceneLvlStage", currSceneLvlStage)("name", name)("name_cn", name_cn)("mapIcon", mapIcon);
}

void mergeGameController::equipPrefab::fields(fb::Fields& f) {
    f("type", type)("spriteName", spriteName)("collectionName", collectionName)("equipSprite", equipSprite)("name",
                                                                                                            name);
}

// Order in these three lists is part of the data, because the index is the item ID. Inserting an
// entry in the middle renumbers those after it, and an ID stored earlier would then name a
// different item.
void mergeGameController::equipsBasicPrefabAttri::fields(fb::Fields& f) {
    f("weaponPrebAttri", weaponPrebAttri)("armorPrebAttri", armorPrebAttri)("helmetPrebAttri", helmetPrebAttri);
}

void mergeGameController::heroBasicSetting::fields(fb::Fields& f) {
    f("criticalBasicBoost", criticalBasicBoost)("criticalBasicRate", criticalBasicRate);
    f("heroBasicMoveSpeed", heroBasicMoveSpeed)("heroTripleAtkRate", heroTripleAtkRate);
}

void mergeGameController::monsterAttribute::fields(fb::Fields& f) {
    f("isBoss", isBoss)("monsterClass", monsterClass)("life", life)("maxCurrLife", maxCurrLife)("attack", attack);
    f("totalMoneyValue", totalMoneyValue)("coinValue", coinValue)("moveSpeed", moveSpeed)("attackSpeed", attackSpeed);
}

// ---------------------------------------------------------------- component

mergeGameController::mergeGameController() {
    setUpdates(true);
    // Names of delayed calls and of scene button bindings.
    method("saveGame", &mergeGameController::saveGame);
    // The text must match the name used by whoever makes the call, as "saveGame" does in
    // `startPeriodicSave()`. The compiler does not check such a pair, so rename both sides
    // together.
    method("startStory", &mergeGameController::startStory);
    method("showStoryNext", &mergeGameController::showStoryNext);
    method("finishStory", &mergeGameController::finishStory);
    method("finishChooseChar", &mergeGameController::finishChooseChar);
    method("finishSimpleTutorialShow", &mergeGameController::finishSimpleTutorialShow);
    method("confirmBrokenSaveNotice", &mergeGameController::confirmBrokenSaveNotice);
    method("finishTutorial", &mergeGameController::finishTutorial);
    registerLevelMethods();
    registerOfflineGoldMethods();
}

// Binds what the scene file sets. Run state such as `gameStutasData`, `isQuit` and the video
// counts is absent on purpose of this split: it comes from the save files or from play.
void mergeGameController::fields(fb::Fields& f) {
    f("heroGroup", heroGroup)("monsterGroup", monsterGroup)("petGroup", petGroup)("currHero", currHero);
    f("storyBoard", storyBoard)("storyPrefab", storyPrefab)("BgController", BgController)("tutorialManager",
                                                                                          tutorialManager);
    f("maxChapterSubLevelNum", maxChapterSubLevelNum)("maxChapterChangeNum", maxChapterChangeNum);
    f("heroCharacter", heroCharacter);
    f("supplyDropInterval", supplyDropInterval)("supplyAutoOpenInterval", supplyAutoOpenInterval);
    f("mergeMonsterSpriteCollection", mergeMonsterSpriteCollection);
    f("mergeMonsterExtraBossSpriteCollection", mergeMonsterExtraBossSpriteCollection);
    f("HeroSpriteCollection", HeroSpriteCollection)("heroFiramCollection", heroFiramCollection);
    f("surpriseController", surpriseController)("shopController", shopController);
    f("amunitionController", amunitionController)("dailyQuestController", dailyQuestController);
    f("petManager", petManager)("abilityController", abilityController);
    f("gameServicesController", gameServicesController)("cloudServicesController", cloudServicesController);
    f("UIController", UIController)("heroSkill", heroSkill)("currMonster", currMonster);
    f("audioController", audioController)("soundEffectController", soundEffectController);
    f("SoundCollectCash", SoundCollectCash)("SoundCollectDiamond", SoundCollectDiamond);
    f("SoundMeleeWeapon", SoundMeleeWeapon)("SoundMeleeKnifeWeapon", SoundMeleeKnifeWeapon)("SoundNotice", SoundNotice);
    f("SoundPurchaseItem", SoundPurchaseItem)("SoundQuestGet", SoundQuestGet)("SoundNormalButton", SoundNormalButton);
    f("SoundMergItemDrop", SoundMergItemDrop)("SoundSkillUpdate", SoundSkillUpdate);
    f("manVictoryVoice", manVictoryVoice)("girlVictoryVoice", girlVictoryVoice)("manDeadVoice", manDeadVoice);
    f("girlDeadVoice", girlDeadVoice)("manAttackVoice", manAttackVoice)("girlAttackVoice", girlAttackVoice);
    f("gameScenes", gameScenes)("sceneNeedToChangeIndex", sceneNeedToChangeIndex);
    f("m_normalHitTextPrefab", m_normalHitTextPrefab)("m_criticalHitTextPrefab", m_criticalHitTextPrefab);
    f("m_tripleHitTextPrefab", m_tripleHitTextPrefab)("m_missHitTextPrefab", m_missHitTextPrefab);
    f("m_poisonDotHitTextPrefab", m_poisonDotHitTextPrefab);
    f("equipBasicPrefabs", equipBasicPrefabs);
    f("armorAttackBonusPL", armorAttackBonusPL)("HelmetAttackBonusPL", HelmetAttackBonusPL);
    f("gameDataFile", gameDataFile)("gameDataTag", gameDataTag)("saveGameAutoTime", saveGameAutoTime);
    f("maxCellGetAsdWatchNum", maxCellGetAsdWatchNum);
    f("offlineGoldPureDiamondNum", offlineGoldPureDiamondNum)("offlineGoldAdsDiamondNum", offlineGoldAdsDiamondNum);
    f("heroBasicSettings", heroBasicSettings);
    // Stays last: it checks the item catalogue against the firearm parameters, so
    // `equipBasicPrefabs` must have been bound above.
    equipmentFields(f);
}

// These shortcuts look the component up at each call and keep no pointer, so a replaced object is
// picked up at once. Test each result for nullptr before use.
GameView* mergeGameController::view() const { return component<GameView>(UIController); }
BoardView* mergeGameController::boardView() const { return component<BoardView>(UIController); }
BattleView* mergeGameController::battleView() const { return component<BattleView>(UIController); }
HeroStage* mergeGameController::heroStage() const { return component<HeroStage>(currHero); }
MonsterStage* mergeGameController::monsterStage() const { return component<MonsterStage>(currMonster); }
AdGateway* mergeGameController::adGateway() const { return component<AdGateway>(surpriseController); }
SurpriseOffers* mergeGameController::surpriseOffers() const { return component<SurpriseOffers>(surpriseController); }
OfflineGoldView* mergeGameController::offlineGoldView() const { return component<OfflineGoldView>(UIController); }

// Needs `dataController`, which `start()` takes from this object. Unlike the view shortcuts it
// returns a reference, so a caller has no nullptr to test.
STGDataController& mergeGameController::data() const { return *engine().get(dataController); }

// Three cases: an empty slot is claimed, a slot already holding this instance needs nothing, and a
// slot held by another instance makes this object the duplicate that goes.
void mergeGameController::awake() {
    mergeGameController* instance = engine().singleton<mergeGameController>();
    if (!instance) {
        engine().setSingleton(this);
        // Keeps the object through scene loads, so the singleton slot and the save data held here
        // outlive the scene that created them.
        engine().dontDestroyOnLoad(object());
        return;
    }
    if (instance != this) {
        engine().log().warning("Warning: multiple " + object().name() + " in scene!");
        // The engine removes the object once this awake call has returned.
        engine().destroy(object());
    }
}

void mergeGameController::start() {
    analyticsAccount = analyticsReports_.start(engine().services(), events_);

    // The callback captures `this`, so its subscription is kept in `subscriptions_`. That member
    // is declared after `events_` and so is destroyed before it. A lost fight is ignored here.
    subscriptions_.add(events().subscribe<BossFightEnded>([this](const BossFightEnded& fight) {
        if (fight.won) stopKillBoss();
    }));
    isQuit = false;
    // Zeroed before loading because `loadAdsDiamondMoneyTimes()` writes only the boards whose key
    // exists; the others keep what stands here.
    currCellGetAdsLeft = {};
    engine().setKeepScreenOn(true);
    // Must come before `loadGame()`, since `data()` resolves this reference.
    if (auto* data = object().getComponent<STGDataController>()) dataController = data->refAs<STGDataController>();
    // Channels run from 0 to 1: 211 / 255 is about 0.83 and 163 / 255 about 0.64.
    femaleSkinColor = {1, 211 / 255.f, 163 / 255.f, 1};
    loadGame();
    isReviveOnce = false;
}

void mergeGameController::update() {
    // `isQuit` works as a latch: once the menu is requested, further presses do nothing until
    // `quitMenuClosed()` clears it.
    if (!engine().isBackKeyDown() || isQuit) return;
    isQuit = true;
    if (GameView* u = view()) u->showQuitMenu();
}

// Measures the time in the background and announces it in seconds. Paused at 10:00:00 and resumed
// at 10:05:00 gives 300; a clock set back to 09:59:00 gives -60, which becomes 0. The pausing call
// itself reports 0, as does a resume with no pause before it.
void mergeGameController::onApplicationPause(bool paused) {
    double away = 0;
    if (paused) {
        pausedAt_ = engine().clock().now();
    } else if (pausedAt_) {
        // A clock set back counts as no time away.
        away = std::max(0.0, engine().clock().now().secondsSince(*pausedAt_));
        // Cleared so that a second resume without a new pause reports 0 instead of counting the
        // same absence again.
        pausedAt_.reset();
    }
    // Published before the save below, so changes listeners make to the record during the call are
    // still written.
    events().publish(AppPaused{paused, away});
    if (paused) setLeaveFlagAndSave();
}

void mergeGameController::onApplicationQuit() { setLeaveFlagAndSave(); }

void mergeGameController::setLeaveFlagAndSave() {
    // `isJustEnterGame()` looks for this key, so it is set even when there is no record to save
    // yet.
    engine().saves().setBool(entry(kLeaveGameFlagKey), true);
    saveGame();
    // Before any save data exists only the flag is written.
    engine().saves().save();
}

// A missing group or child leaves an empty reference rather than the old one, so the stage
// shortcuts then give nullptr. `heroCharacter` and `currHero` name the same object.
void mergeGameController::findHeroAndMonster() {
    fb::Object* heroes = object(heroGroup);
    fb::Object* hero = heroes ? heroes->find("oldman") : nullptr;
    currHero = hero ? hero->ref() : fb::ObjectRef{};
    heroCharacter = currHero;
    fb::Object* monsters = object(monsterGroup);
    fb::Object* monster = monsters ? monsters->find("Monsters") : nullptr;
    currMonster = monster ? monster->ref() : fb::ObjectRef{};
}

void mergeGameController::playSoundEffect(const std::string& clip) {
    // An empty clip name means that no sound is set, and a missing audio source is passed over
    // silently too.
    if (clip.empty()) return;
    if (auto* source = component<fb::AudioSource>(soundEffectController)) source->playOneShot(clip);
}

void mergeGameController::startPeriodicSave() {
    // Drops an earlier timer first, so calling this again after another game starts does not leave
    // two repeating saves running.
    cancelInvoke("saveGame");
    // Only the first wait comes from `autoSaveWait_`; later saves follow at the full interval, 120
    // seconds unless the scene sets another.
    invokeRepeating("saveGame", autoSaveWait_.firstWait(saveGameAutoTime), saveGameAutoTime);
}

// ---------------------------------------------------------------- tutorials

void mergeGameController::finishTutorial() {
    // Set before the view is called, so code reached from there already finds
    // `isTutorialFinished()` true.
    engine().saves().setBool(entry(kFinishTutorialKey), true);
    if (fb::Object* tutorial = object(tutorialManager)) tutorial->setActive(false);
    if (GameView* u = view()) u->startInvokePresentSupply();
}

bool mergeGameController::isTutorialFinished() { return engine().saves().getBool(entry(kFinishTutorialKey), false); }

void mergeGameController::finishOneceTutorial(TUTORIAL_ONECE_TYPE type) {
    engine().saves().setBool(entry(onceTutorialKey(type)), true);
}

// A hint is finished through its flag or because the level is still below its threshold. With
// threshold 4, level 3 counts as finished, while level 4 needs the flag. Threshold 0 leaves the
// flag as the only way.
bool mergeGameController::isTutorialOneceFinished(TUTORIAL_ONECE_TYPE type) {
    fb::SaveFiles& saves = engine().saves();
    std::string flag = entry(onceTutorialKey(type));
    if (saves.hasKey(flag) && saves.getBool(flag, false)) return true;
    // The enum value is the table index, so a new hint type needs its own entry in the table, in
    // the same position.
    int threshold = kOnceTutorialLevelThreshold[static_cast<int>(type)];
    // Without a record the level is taken as 1, which is below every nonzero threshold, so those
    // hints count as finished.
    int level = gameStutasData ? gameStutasData->gameData.gameLevel : 1;
    return threshold > 0 && level < threshold;
}

// For the leave flag only the key's presence matters, not its value. It appears at the first pause
// or quit, so a first run that was never interrupted gives false even after the tutorial.
bool mergeGameController::isJustEnterGame() {
    fb::SaveFiles& saves = engine().saves();
    return saves.hasKey(entry(kLeaveGameFlagKey)) && saves.getBool(entry(kFinishTutorialKey), false);
}

// ---------------------------------------------------------------- money

Wallet& mergeGameController::wallet() {
    // Save data may be created or replaced after the controller starts (and tests set it
    // directly): the wallet follows the record's purse wherever it is.
    if (gameStutasData) {
        gameSaveData::heroAttribute& hero = gameStutasData->gameData.heroGameAttri;
        // Attached again at each call, because replacing the record can move the purse. The const
        // overload skips this step and returns the wallet as last attached.
        wallet_.attach(hero.moneyNum, hero.diamondNum, &events_);
    }
    return wallet_;
}

void mergeGameController::gameAddMoney(double CoinValue, bool isDiamond, MoneyReason reason) {
    // Before a record exists there is no purse, so nothing is booked and neither sound nor effect
    // plays.
    if (!gameStutasData) return;
    wallet().earn(isDiamond ? Currency::Gems : Currency::Gold, CoinValue, reason);
    playSoundEffect(isDiamond ? SoundCollectDiamond : SoundCollectCash);
    if (GameView* u = view()) u->getMoneyUIEffect(isDiamond);
}

// ---------------------------------------------------------------- single values

void mergeGameController::saveAdsGteCellTimes() {
    // The position in `kCellGetAdsLeftKeys` is the board index for saving and loading alike, so
    // reordering the keys would swap the boards' stored counts.
    for (size_t i = 0; i < kCellGetAdsLeftKeys.size(); ++i)
        engine().saves().setInt(entry(kCellGetAdsLeftKeys[i]), currCellGetAdsLeft[i]);
}

// A board without a stored key keeps its current count: if only the second key exists, only index
// 1 changes.
void mergeGameController::loadAdsDiamondMoneyTimes() {
    fb::SaveFiles& saves = engine().saves();
    for (size_t i = 0; i < kCellGetAdsLeftKeys.size(); ++i)
        if (saves.hasKey(entry(kCellGetAdsLeftKeys[i])))
            currCellGetAdsLeft[i] = saves.getInt(entry(kCellGetAdsLeftKeys[i]));
}

// Keeps and returns the same text, so `lastTimeStamp()` matches the stamp handed out last. Each
// call reads the clock afresh and overwrites the one before.
std::string mergeGameController::saveCurrentTimeToString() {
    gameCurrentTimeStr = engine().clock().now().toBinaryText();
    return gameCurrentTimeStr;
}

} // namespace forgebound
