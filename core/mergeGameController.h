// The game controller: the one component through which the whole game is reached. It lives on the
// controllers object of the game scene, claims the engine's singleton slot at creation
// (engine().singleton<mergeGameController>()), owns the save data, chooses at start between the
// first run (story, character choice, tutorial picture, fresh data) and loading the main save
// file, saves every saveGameAutoTime seconds and on pause and quit, keeps the single values of the
// default save file, answers tutorial questions and books collected gold and gems.
//
// Every other component reaches shared state through the instance. Scene references are object
// paths set in the scene file; component(ref) and the typed shortcuts resolve them when used. The
// UI and the battle are reached through the interfaces of core/ (view(), heroStage(), ...) that
// the components on the referenced objects implement, never by their own types. The game-play
// operations live in their own source files: core/mergeGameControllerLevels.cpp (levels, scenes,
// map, boss timer), core/mergeGameControllerEquipment.cpp (hero attributes and equipment) and
// core/mergeGameControllerStartup.cpp (start-up, first run, saving).
#pragma once

#include "core/AnalyticsReports.h"
#include "core/GameEvents.h"
#include "core/KeptWait.h"
#include "core/Wallet.h"
#include "core/defaultSaveEntries.h"
#include "core/gameEnums.h"
#include "core/gameSaveData.h"

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {
class RigSpriteCollection;
}

namespace forgebound {

class AdGateway;
class BattleView;
class GameStartListener;
class OfflineGoldView;
class SurpriseOffers;
class BoardView;
class GameView;
class HeroStage;
class MonsterStage;
class STGDataController;

// Kind of monsters of a battle scene.
enum class MONSTER_TYPE : int32_t { ZOMBIE = 0, DEMON = 1, SKELETON = 2, MUMMY = 3, WOLF = 4 };

// Class of a monster life, rolled at its rebirth.
enum class MONSTER_CLASS : int32_t { NORMAL_M = 0, ELITE_M = 1, RARE_M = 2 };

class mergeGameController : public fb::ComponentOf<mergeGameController> {
public:
    static constexpr const char* kTypeName = "mergeGameController";

    // ------------------------------------------------------------------ records of the scene tables

    // One battle scene of the map (table gameScenes, index = scene index).
    struct gameScene {
        bool isUnlocked = false;     // the open state lives in the save data's mapUnlocked
        int32_t weaponUnlockLvl = 0; // worn weapon level (ID + 1) needed to open the scene
        int32_t armorUnlockLvl = 0;
        int32_t helmetUnlockLvl = 0;
        int32_t heroUpgradUnlockLvl = 0; // heroAllAbilityBonusLvl needed
        float cashBonus = 0;
        float atkBonus = 0;
        float monsterLifeAdd = 0;
        MONSTER_TYPE monsterType = MONSTER_TYPE::ZOMBIE;
        std::vector<std::string> bgSprite; // chapter pictures of the ground, in order
        int32_t currSceneLvlStage = 0;
        std::string name; // localization key of the scene name
        std::string name_cn;
        std::string mapIcon; // sprite name

        void fields(fb::Fields& f);
    };

    // One item level of the catalogue.
    struct equipPrefab {
        EQUIPMENT_SPRITE_TYPE type = EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H;
        std::string spriteName;     // rig sprite (and firearm parameter entry) that draws the item
        std::string collectionName; // rig sprite collection it comes from
        std::string equipSprite;    // icon on the board and in windows
        std::string name;           // localization key of the item name

        void fields(fb::Fields& f);
    };

    // The item catalogue per kind, indexed by item ID (level).
    struct equipsBasicPrefabAttri {
        std::vector<equipPrefab> weaponPrebAttri;
        std::vector<equipPrefab> armorPrebAttri;
        std::vector<equipPrefab> helmetPrebAttri;

        void fields(fb::Fields& f);
    };

    // Starting values of the hero.
    struct heroBasicSetting {
        float criticalBasicBoost = 0; // critical damage multiplier before upgrades
        float criticalBasicRate = 0;  // critical chance before upgrades
        float heroBasicMoveSpeed = 0;
        float heroTripleAtkRate = 0; // chance of a triple hit

        void fields(fb::Fields& f);
    };

    // The state of one monster life (held by the monster controller).
    struct monsterAttribute {
        bool isBoss = false;
        MONSTER_CLASS monsterClass = MONSTER_CLASS::NORMAL_M;
        double life = 0; // 0 means dead
        double maxCurrLife = 0;
        double attack = 0;
        double totalMoneyValue = 0; // gold worth of the kill
        double coinValue = 0;       // worth of one dropped coin
        float moveSpeed = 0;
        float attackSpeed = 0;

        void fields(fb::Fields& f);
    };

    // ------------------------------------------------------------------ fields, in declaration order
    // The scene's wiring and settings that the features read, and the state that the tests and
    // benchmarks arrange by hand (the level, offline gold, counters). The features, the windows
    // and the automatic player reach the game through the views below.

    // Scene references.
    fb::ObjectRef heroGroup, monsterGroup, petGroup;
    fb::ObjectRef currHero; // "oldman" under heroGroup, found when needed
    int32_t maxChapterSubLevelNum = 0;
    int32_t maxChapterChangeNum = 0;

    fb::ObjectRef heroCharacter; // the object carrying the hero's rig ("oldman")

    int32_t supplyDropInterval = 20;     // seconds
    int32_t supplyAutoOpenInterval = 10; // seconds

    // The formula component on this object, taken at start.
    fb::ComponentRef<STGDataController> dataController;

    // Sprite collections of the character rig, by name.
    std::string mergeMonsterSpriteCollection, mergeMonsterExtraBossSpriteCollection;
    std::string HeroSpriteCollection;

    // The other controllers.
    fb::ObjectRef surpriseController, shopController, amunitionController, dailyQuestController, petManager,
        abilityController, gameServicesController, cloudServicesController, UIController, heroSkill;
    fb::ObjectRef currMonster; // "Monsters" under monsterGroup, found when needed

    // Audio: the music and effects sources and the clip names they play.
    fb::ObjectRef audioController, soundEffectController;
    std::string SoundCollectCash, SoundMeleeWeapon, SoundMeleeKnifeWeapon, SoundNotice, SoundPurchaseItem,
        SoundQuestGet, SoundNormalButton, SoundMergItemDrop, SoundSkillUpdate, manVictoryVoice, girlVictoryVoice;

    std::vector<gameScene> gameScenes;
    int32_t sceneNeedToChangeIndex = 0;

    // Hit-number templates.
    fb::ObjectRef m_normalHitTextPrefab, m_criticalHitTextPrefab, m_tripleHitTextPrefab, m_missHitTextPrefab,
        m_poisonDotHitTextPrefab;

    equipsBasicPrefabAttri equipBasicPrefabs;

    double totalHeroDPS = 0;
    int32_t currSubLevel = 1;
    float armorAttackBonusPL = 0, HelmetAttackBonusPL = 0; // attack bonus per armor and helmet level

    // Gem prices of the offline gold window's triple and five-fold buttons.
    int32_t offlineGoldPureDiamondNum = 0;
    int32_t offlineGoldAdsDiamondNum = 0;

    int32_t currBgSrpiteIndex = 0;

    int32_t lastFailedLevelIndex = 0;

    fb::Color femaleSkinColor{1, 211 / 255.f, 163 / 255.f, 1}; // skin tint of the female hero

    heroBasicSetting heroBasicSettings;

    bool haveGotOfflineGoldNow = false; // offline gold of this run already handled
    double offlineGoldNum = 0;

    // Counters kept as single values of the default save file.
    int64_t maxKillMonstersNum = 0;
    int64_t watchAdsNum = 0;
    std::vector<int32_t> maxCellGetAsdWatchNum; // per board: videos that win a cell

    // ------------------------------------------------------------------ lifecycle

    mergeGameController();
    void fields(fb::Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;
    // The quit menu was closed without quitting: the back key opens it again.
    void quitMenuClosed() { isQuit = false; }
    bool isQuitMenuOpen() const { return isQuit; }
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // ------------------------------------------------------------------ scene references

    // The component T on a referenced object, or nullptr when the reference is empty or dead.
    template <class T> T* component(fb::ObjectRef ref) const {
        fb::Object* o = engine().get(ref);
        return o ? o->getComponent<T>() : nullptr;
    }
    using fb::Component::object;
    // The referenced object, or nullptr.
    fb::Object* object(fb::ObjectRef ref) const { return engine().get(ref); }
    STGDataController& data() const;
    // The views and the battle stage that the controller drives, found on the objects that
    // UIController, currHero and currMonster name; nullptr while an object or its component is
    // missing.
    GameView* view() const;
    BoardView* boardView() const;
    BattleView* battleView() const;
    HeroStage* heroStage() const;
    MonsterStage* monsterStage() const;
    // The ad gateway and the surprises on the surpriseController object, the offline-gold window
    // on the UIController object; nullptr while missing.
    AdGateway* adGateway() const;
    SurpriseOffers* surpriseOffers() const;
    OfflineGoldView* offlineGoldView() const;
    bool hasSaveData() const { return gameStutasData.has_value(); }
    // The whole save record (save data must exist), for what handles the game whole: the tests
    // and benchmarks that arrange a game, the checks of a saved game. The features use the views
    // below.
    gameSaveData& saveRecord() { return *gameStutasData; }
    const gameSaveData& saveRecord() const { return *gameStutasData; }
    // Makes next the save record in play; a purse it replaces is booked as restored.
    void holdSaveData(gameSaveData next);
    // Another game is to replace this one at the frame's end (core/GameReplacement.h).
    bool replacementPending = false;

    // Views of the save record (save data must exist). The windows, the summary and the automatic
    // player read the game through savedGame() and heroValues(); a feature changes its own part
    // of the record through the view named for it, and the hero's values through
    // currentHeroAttribute().
    const gameSaveData::gameSaveStatus& savedGame() const { return gameStutasData->gameData; }
    const gameSaveData::heroAttribute& heroValues() const { return gameStutasData->gameData.heroGameAttri; }
    // The hero record; the same record as gameStutasData->gameData.heroGameAttri.
    gameSaveData::heroAttribute& currentHeroAttribute() { return gameStutasData->gameData.heroGameAttri; }
    // The hero's worn weapon, armor and helmet, and the hero's attack per hit.
    gameSaveData::equipmentAttribute& wornItems() { return currentHeroAttribute().heroEquipment; }
    double heroAttack() const { return gameStutasData->gameData.heroGameAttri.heroNormalAttack; }
    // The boards' items, cells, offers and waiting boxes, with the shop rows they sell (board/
    // BoardKinds.h names them per board).
    gameSaveData::gameSaveStatus& boardRecords() { return gameStutasData->gameData; }
    // The unopened boss boxes (by box kind) and the permanent bonuses of the ammunition window.
    std::vector<int32_t>& bossBoxes() { return gameStutasData->gameData.monsterBossDropBox; }
    const std::vector<int32_t>& bossBoxes() const { return gameStutasData->gameData.monsterBossDropBox; }
    gameSaveData::shopAmmunition& ammunitionBonuses() { return gameStutasData->gameData.shopAmunitionAttri; }
    const gameSaveData::shopAmmunition& ammunitionBonuses() const {
        return gameStutasData->gameData.shopAmunitionAttri;
    }
    // The pets' records (by battle scene), and whether all unlocked pets fight together.
    std::array<gameSaveData::petsAttribute, kPetCount>& petRecords() { return gameStutasData->gameData.petAttributes; }
    bool& allPetsFight() { return gameStutasData->gameData.isAllPetFight; }
    // The abilities' records, by ABILITY_TYPE.
    std::array<gameSaveData::heroSpecialUpdateAbility, kAbilityCount>& abilityRecords() {
        return gameStutasData->gameData.heroUpdateAbilitys;
    }
    // Seconds left of each boost skill's run and cool-down, and of the shop's two video offers.
    std::array<float, 4>& skillDurationsLeft() { return gameStutasData->gameData.skillDurationLeft; }
    std::array<float, 4>& skillIntervalsLeft() { return gameStutasData->gameData.skillIntervalLeft; }
    std::array<float, 2>& shopVideoWaitsLeft() { return gameStutasData->gameData.shopBuyVideoIntervalLeft; }
    // The time stamp of the last save, from which the calendar cool-downs count the time away.
    const std::optional<std::string>& lastSaveTime() const { return gameStutasData->gameData.currGameSkillOffTime; }
    // The battle scene (0 to 4), the level and the sub-level in play, and the scene chosen on the map.
    int32_t sceneInPlay() const { return gameStutasData->gameData.gameSceneIndex; }
    int32_t levelInPlay() const { return gameStutasData->gameData.gameLevel; }
    int32_t subLevelInPlay() const { return currSubLevel; }
    int32_t sceneChosenOnMap() const { return sceneNeedToChangeIndex; }
    // The hero's damage per second with the worn weapon.
    double heroDps() const { return totalHeroDPS; }
    // Monsters killed in this game's life (a kill counts one more).
    int64_t monstersKilled() const { return maxKillMonstersNum; }
    void countKill() { ++maxKillMonstersNum; }
    // The single values of the default save file that the features count: videos rewarded (the
    // count after this one), interstitials shown today (the ad gateway counts them, the day change
    // starts them over), videos watched towards each board's next cell, the automatic merge's run
    // and cool-down left, and the pet shards video's cool-down left.
    int64_t countWatchedVideo() { return ++watchAdsNum; }
    int32_t& interstitialsToday() { return currAdsInterstitialPlayNum; }
    std::array<int32_t, 3>& cellVideosWatched() { return currCellGetAdsLeft; }
    float& autoMergeRunLeft() { return autoMergeDurationLeft; }
    float& autoMergeCoolDownLeft() { return autoMergeIntervalLeft; }
    float& petShardsVideoWaitLeft() { return petShardsAdsIntervalLeft; }

    // ------------------------------------------------------------------ start-up and first run

    // Start-up choice between the first run and loading the main save file.
    void loadGame();
    // Story finish button.
    void finishStory();
    // Confirm button of the character choice.
    void finishChooseChar();
    // Button of the simple tutorial picture: the new game begins.
    void finishSimpleTutorialShow();
    // Builds fresh save data for a new game.
    void creatGameData();

    // ------------------------------------------------------------------ persistence

    // Writes the main save file and the single values; does nothing before save data exists. A
    // write that fails leaves the previous files as they were; the next save point tries again.
    void saveGame();
    // Time stamp text (packed local date-time) of now, also kept in gameCurrentTimeStr.
    std::string saveCurrentTimeToString();
    const std::string& getMainSaveFileStr() const { return gameDataFile; }
    // The check the main save file's reader applies: the records hold a sane game under the game
    // data tag (read into `loaded` when given); false with `problem` set otherwise.
    bool isSaneSave(const fb::Json& doc, std::string& problem, gameSaveData* loaded = nullptr) const;
    void saveAdsGteCellTimes();
    void loadAdsDiamondMoneyTimes();
    // Main save files written successfully during this run.
    int savesWritten() const { return savesWritten_; }
    // The last time stamp text made, and the seconds between periodic saves.
    const std::string& lastTimeStamp() const { return gameCurrentTimeStr; }
    float autoSaveInterval() const { return saveGameAutoTime; }

    // ------------------------------------------------------------------ tutorials

    void finishTutorial();
    bool isTutorialFinished();
    void finishOneceTutorial(TUTORIAL_ONECE_TYPE type);
    bool isTutorialOneceFinished(TUTORIAL_ONECE_TYPE type);
    // The player comes back to a game whose tutorial is done (the ad gateway offers offline gold).
    bool isJustEnterGame();

    // ------------------------------------------------------------------ money

    // Books a collected coin (gold) or gem through the wallet, under reason; gems are truncated
    // toward zero.
    void gameAddMoney(double CoinValue, bool isDiamond, MoneyReason reason = MoneyReason::Pickup);
    // The purse of the save record, where every change of gold and gems is made (see Wallet.h).
    Wallet& wallet();
    const Wallet& wallet() const { return wallet_; }
    // The game's event broadcast (see GameEvents.h).
    GameEvents& events() const { return events_; }
    // Plays a clip once on the sound-effect source (SoundNormalButton, SoundPurchaseItem, ...).
    void playSoundEffect(const std::string& clip);

    // ------------------------------------------------------------------ levels, scenes and map
    // (core/mergeGameControllerLevels.cpp)

    // One sub-level on: the next monster, the boss at the last sub-level (its time limit is set
    // here, its timer starts at the hero's contact), or the first monster of the next level. The
    // monster calls it when its corpse reaches "DestoryArea"; a lost fight and a scene change too.
    void nextLevel();
    // The boss timer: startKillBoss at each contact with the boss (a running timer starts over),
    // killBossProcess every 0.1 s, stopKillBoss when the boss fight is won (BossFightEnded) or the
    // time is out.
    void startKillBoss();
    void stopKillBoss();
    // A revival was paid: the boss time is full again and the hero fights on.
    void reviveHeroToFight();
    // The hero was revived in the boss fight in play.
    bool hasRevivedOnce() const { return isReviveOnce; }
    // The revive window's gem button: a revival for `gems` gems (Short when the purse lacks them).
    Purchase reviveHeroByGems(int32_t gems);
    // The fight is given up: the level starts again at its first sub-level.
    void failedKillBoss();
    // Scene chosen on the map (0 to 4).
    void chooseGameBattleScene(int32_t index);
    // OK of the map's scene window: switches to the chosen scene unless it is the one in use.
    void clickChangeSceneBtn();
    // Leaves the current scene: the hero runs, the monster goes, the scene-change effect plays.
    void changeSceneEffect();
    // The level field (gameLevel1 to gameLevel5) of scene index 0 to 4, or nullptr.
    int32_t* sceneLevelField(int32_t sceneIndex);
    // Whether the worn items and the hero level meet scene index's requirements.
    bool sceneRequirementsMet(int32_t sceneIndex) const;
    // Opens every locked scene whose requirements are met (mapUnlocked), reports each to the
    // analytics and the scene's achievement, and returns them in order.
    std::vector<int32_t> unlockReachedScenes();

    // ------------------------------------------------------------------ offline gold
    // (core/mergeGameControllerOffline.cpp)

    // Computes the gold earned while away (one day at most) and opens the window; the ad gateway
    // calls it once it knows whether a video is available. An unusable leave time offers nothing.
    void findOfflineGold();
    // The window's triple button: by video when one was available, else for gems.
    void startOfflineGoldDouble();
    // The window's five-fold button, for gems.
    void startOfflineGoldByDiamond();
    // Pays the waiting gold times rate as flying coins and closes the window (rate 1: the plain
    // collect button, or a video that did not pay).
    void getOfflineGold(int32_t rate);
    // Pays the waiting gold three times after the offline-gold video paid.
    void getOfflineGoldDouble();
    // The offline gold of this run is handled (paid, or nothing was waiting).
    bool offlineGoldHandled() const { return haveGotOfflineGoldNow; }
    // The summary's "offlineGold": the last offer of this run, the seconds away it paid for, how
    // it was paid and the offers made.
    void writeOfflineGoldSummary(fb::Json& out) const;
    // The last offer of this run (0 before one) and how it was paid ("" while unpaid).
    double lastOfflineGoldOffer() const { return offlineGoldOffered; }
    const std::string& lastOfflineGoldPayment() const { return offlineGoldPayment; }

    // ------------------------------------------------------------------ hero attributes and equipment
    // (core/mergeGameControllerEquipment.cpp)

    // Firearm parameters of the hero's rig (in data/tables/equipment.json), found by the
    // catalogue entry's spriteName: exactly one entry per firearm sprite.
    struct firearmParameter {
        std::string name;
        float fireRateInMinute = 0; // shots per minute

        void fields(fb::Fields& f) { f("name", name)("fireRateInMinute", fireRateInMinute); }
    };
    std::vector<firearmParameter> heroFirearmParams;

    // The catalogue of a board kind (0 weapons, 1 armors, 2 helmets), indexed by item ID.
    const std::vector<equipPrefab>& equipTable(int kind) const;
    // The entry of a kind's level, or nullptr outside the catalogue.
    const equipPrefab* equipEntry(int kind, int32_t ID) const;

    // Attack per hit of a weapon of that type and level; also sets totalHeroDPS. A type that is
    // no weapon, or a firearm without its parameter entry, gives 0 and leaves totalHeroDPS.
    double getHeroAttackValue(int32_t weaponType, int32_t ID);
    // Puts the item of that level and type on the hero and recomputes attack, damage per second,
    // defense, accuracy and boss time. A level beyond the catalogue only refreshes the HUD.
    void rudarOduvEquip(int32_t equipID, int32_t equipType);
    // Buys one level of hero upgrade index (0 hero level, 1 critical chance, 2 critical damage,
    // 3 running speed); without enough gold nothing is bought.
    void updateHeroAttri(int32_t index);
    // The gold price of the next level of hero upgrade index (0 for an index that is none).
    double heroUpgradeCost(int32_t index);
    // Buys one level of boost skill index 0 to 3.
    void updateHeroSkill(int32_t index);
    // Releases boost skill index 0 to 3 for good once the hero reached its unlock level; true the
    // first time (the hero menu then announces it).
    bool releaseHeroSkill(int32_t index);
    // Boss time limit from the defense before the change, then the defense of the worn armor.
    void updateHeroDefenseValues();

private:
    // The save data; empty until it is loaded or created.
    std::optional<gameSaveData> gameStutasData;

    // Counters kept as single values of the default save file, reached through the views above.
    float autoMergeDurationLeft = 0, autoMergeIntervalLeft = 0;
    std::array<int32_t, 3> currCellGetAdsLeft{}; // per board: videos watched towards the next cell
    float petShardsAdsIntervalLeft = 0;
    int32_t currAdsInterstitialPlayNum = 0;
    bool isQuit = false; // the quit menu is open

    // Scene references and settings used only here.
    fb::ObjectRef storyBoard, storyPrefab;
    fb::ObjectRef BgController;    // battle background; its child "ground" carries the chapter picture
    fb::ObjectRef tutorialManager; // activating it starts the guided tutorial
    std::string heroFiramCollection;
    std::string SoundCollectDiamond, manDeadVoice, girlDeadVoice, manAttackVoice, girlAttackVoice;
    std::string gameDataFile = kGameDataFile;
    std::string gameDataTag = kGameDataTag;
    std::string analyticsAccount; // account id the analytics SDK books events to
    // Persistence settings.
    std::string gameCurrentTimeStr = "2017"; // last time stamp text made
    float saveGameAutoTime = 120;            // seconds between periodic saves
    bool isReviveOnce = false;

    // Story, broken-save notice, boss timer and scene-change steps, called by name.
    void startStory();
    void showStoryNext();
    // OK button of the notice that an unreadable save was kept aside: the new game starts.
    void confirmBrokenSaveNotice();
    void killBossProcess();
    // The time is out: the hero falls and the failure effect plays.
    void filedkillBossEffect();
    // End of the failure effect: the revive window, or the fight is lost at once after a revival.
    void failedNotice();
    // End of the scene-change effect: the chosen scene's ground, level and first monster.
    void finishChangeGemeScene();
    // Shows the chapter picture currBgSrpiteIndex of the current scene on the ground.
    void finishChangeGemeChapterBg();
    // The window's plain collect button: getOfflineGold(1).
    void getOfflineGold1();

    // Reads heroFirearmParams and, when reading a scene, checks the catalogue against it.
    void equipmentFields(fb::Fields& f);
    // The firearm parameters of a sprite, or nullptr unless exactly one entry has its name.
    const firearmParameter* firearmParams(const std::string& spriteName) const;
    // Dresses the hero's rig only.
    void changeHeroQuip(int32_t equipType, const std::string& equipSpriteName, const std::string& equipCollectionName);
    // Accuracy of the worn helmet at the current level.
    void updateHeroAccuracy();
    // Puts the worn weapon, armor and helmet of the save data on the hero (loading, a new game).
    void wearStoredEquipment();

    // Declared before everything that may hold a subscription to them.
    mutable GameEvents events_;
    Wallet wallet_;
    AnalyticsReports analyticsReports_;
    Subscriptions subscriptions_; // the boss timer hears a won boss fight

    // The hero's sprite collection, read once for dressing the rig.
    std::shared_ptr<const fb::RigSpriteCollection> heroEquipLooks_;

    // The steps of loading after the record tree was read.
    void restoreLoadedGame(gameSaveData loaded);
    // What this scene's tables allow a loaded game to hold (scenes, levels, items, skill levels).
    gameSaveData::dataRanges loadedDataRanges() const;
    // Loading found no usable save (damaged without a backup, or unopenable): tell the player
    // with the localized `notice` before a new game starts.
    void reportBrokenSave(const std::string& reason, const std::string& notice);
    // Hides the battle and the game screen's groups (story, broken save notice).
    void hideGameScreen();
    // Attack, boss time, accuracy and defense from the worn items (after loading and creation).
    void recomputeHeroValues();
    // Tells every GameStartListener of the scene that the game begins.
    void tellGameStart(void (GameStartListener::*step)(bool), bool newGame);
    void startPeriodicSave();
    void findHeroAndMonster();
    void setLeaveFlagAndSave();
    // Registers the level operations called by name (timers, the monster, effect ends).
    void registerLevelMethods();
    // Registers the offline-gold window's buttons.
    void registerOfflineGoldMethods();
    // Spawns the waiting offline gold as flying coins, each worth its share times rate.
    void spawnOfflineGoldCoins(double rate);
    // Seconds since the leave time, or nullopt when it is missing, unreadable or in the future.
    std::optional<double> secondsAway() const;
    // The ground picture of a scene's chapter (the first when the index is past its pictures).
    void showGroundPicture(int32_t sceneIndex, int32_t chapter);
    // The leaderboard of a level reached in the current scene.
    void reportLevelReached();

    // A key of the default save file as the save files take it.
    static std::string entry(std::string_view key) { return std::string(key); }

    // The offline gold offered last in this run, the seconds away it paid for, how it was paid
    // ("", "plain", "video", "gems3", "gems5") and the offers made in this run, for the headless
    // summary.
    double offlineGoldOffered = 0;
    double offlineGoldSecondsAway = 0;
    std::string offlineGoldPayment;
    int32_t offlineGoldOffers = 0;

    int savesWritten_ = 0;
    std::optional<fb::DateTime> pausedAt_; // when the app went to the background
    KeptWait autoSaveWait_{"saveGame", kAutoSaveWaitLeftKey};
    bool saveFailureShown_ = false; // the player was told that saving fails; reset by a good save
};

} // namespace forgebound
