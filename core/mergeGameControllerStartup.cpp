// Start-up of the game controller: loading the main save file, the first run and fresh save
// data, and writing the save files.
#include "core/mergeGameController.h"

#include "core/BattleStage.h"
#include "core/BoostSkillLevels.h"
#include "core/GameStartListener.h"
#include "core/GameView.h"
#include "core/STGDataController.h"
#include "core/defaultSaveEntries.h"

#include "platform/Localization.h"
#include "platform/SaveFiles.h"

#include <algorithm>

namespace forgebound {
namespace {

// Takes the game from launch into play and writes it back to disk. loadGame() reads and checks the
// main save file, then hands the data to restoreLoadedGame() or, without a usable save, goes to
// startStory(), whose screens lead step by step to finishSimpleTutorialShow() and creatGameData().
// Both ways fill gameStutasData, dress the hero, respawn the monster, recompute the hero's values
// and tell the GameStartListener components in two rounds. gameStutasData is the shared state:
// while it is empty there is no game, and saveGame() writes nothing. Steps that need a missing
// hero, monster or view are skipped.
void setActive(fb::Engine& engine, fb::ObjectRef ref, bool active) {
    if (fb::Object* o = engine.get(ref)) o->setActive(active);
}

} // namespace

// ---------------------------------------------------------------- loading

void mergeGameController::loadGame() {
    fb::SaveFiles& saves = engine().saves();
    gameSaveData loaded;
    // A file whose content is not a sane game is as damaged as one that does not parse: the save
    // files then try its backup with the same check and keep the damaged file aside.
    auto sane = [&](const fb::Json& doc, std::string& problem) { return isSaneSave(doc, problem, &loaded); };
    fb::SaveFiles::Reader reader = saves.reader(gameDataFile, sane);
    switch (reader.status()) {
    case fb::LoadStatus::Missing: startStory(); return;
    case fb::LoadStatus::Corrupt: reportBrokenSave(reader.error(), "engine.saveLost"); return;
    case fb::LoadStatus::Inaccessible: reportBrokenSave(reader.error(), "engine.saveInaccessible"); return;
    case fb::LoadStatus::Ok:
    case fb::LoadStatus::RestoredFromBackup: break;
    }
    for (const std::string& note : loaded.repairValues(loadedDataRanges()))
        engine().log().warning("Save file " + gameDataFile + ": " + note);
    restoreLoadedGame(std::move(loaded));
    if (reader.status() == fb::LoadStatus::RestoredFromBackup) {
        engine().log().warning(reader.error() + " The game goes on from the backup.");
        if (GameView* u = view()) u->showSaveNotice(engine().localization().text("engine.saveRestoredFromBackup"));
    }
}

gameSaveData::dataRanges mergeGameController::loadedDataRanges() const {
    gameSaveData::dataRanges ranges;
    if (!gameScenes.empty()) ranges.sceneCount = static_cast<int32_t>(gameScenes.size());
    if (engine().get(dataController)) ranges.highestLevel = data().highestLevel();
    size_t items = kShopItemLevels;
    for (const auto* catalogue :
         {&equipBasicPrefabs.weaponPrebAttri, &equipBasicPrefabs.armorPrebAttri, &equipBasicPrefabs.helmetPrebAttri})
        if (!catalogue->empty()) items = std::min(items, catalogue->size());
    ranges.itemLevels = static_cast<int32_t>(items);
    if (const BoostSkillLevels* skills = component<BoostSkillLevels>(heroSkill))
        for (size_t i = 0; i < ranges.skillTopLevels.size(); ++i)
            ranges.skillTopLevels[i] = skills->maxSkillLevel(static_cast<int32_t>(i));
    return ranges;
}

bool mergeGameController::isSaneSave(const fb::Json& doc, std::string& problem, gameSaveData* loaded) const {
    auto entry = doc.find(gameDataTag);
    if (entry == doc.end()) {
        problem = "it holds no saved game under \"" + gameDataTag + "\"";
        return false;
    }
    gameSaveData scratch;
    return (loaded ? *loaded : scratch).fromJson(*entry, &problem);
}

// Stops at the notice and leaves the start of the story to confirmBrokenSaveNotice(). Without a
// view or a notice to show, nobody could confirm, so the story starts at once.
void mergeGameController::reportBrokenSave(const std::string& reason, const std::string& notice) {
    engine().log().error(reason + " A new game starts once the player has read the notice.");
    hideGameScreen();
    GameView* u = view();
    if (!u || !u->hasSaveNotice()) {
        startStory();
        return;
    }
    u->showSaveNotice(engine().localization().text(notice));
}

void mergeGameController::confirmBrokenSaveNotice() {
    if (GameView* u = view()) u->hideSaveNotice();
    // The same notice also reports a restored backup or a failed save. A game exists in those
    // cases and must not be replaced by the first-run story.
    if (!gameStutasData) startStory();
}

void mergeGameController::restoreLoadedGame(gameSaveData loaded) {
    findHeroAndMonster();
    MonsterStage* monster = monsterStage();
    if (monster) monster->initMonsterData();
    holdSaveData(std::move(loaded));
    gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    gameSaveData::equipmentAttribute& equipment = currentHeroAttribute().heroEquipment;

    HeroStage* hero = heroStage();
    if (hero) hero->setHeroSex(currentHeroAttribute().sex ? 1 : 0);
    wearStoredEquipment();
    if (hero) hero->heroStart();

    // The buy offer follows six levels behind a worn item from level 7 on.
    auto catchUp = [](const gameSaveData::equipNormalAttribute& worn, int32_t& offer) {
        if (worn.ID >= 7) offer = worn.ID - 6;
    };
    catchUp(equipment.weaponCurrUse, equipment.currBuyWeaponItemID);
    catchUp(equipment.armorCurrUse, equipment.currBuyArmorItemID);
    catchUp(equipment.helmetCurrUse, equipment.currBuyHelmetItemID);

    const int32_t levels[] = {status.gameLevel1, status.gameLevel2, status.gameLevel3, status.gameLevel4,
                              status.gameLevel5};
    if (status.gameSceneIndex >= 0 && status.gameSceneIndex < 5) status.gameLevel = levels[status.gameSceneIndex];

    fb::SaveFiles& saves = engine().saves();
    if (saves.hasKey(entry(kCurrBgSpriteIndexKey))) currBgSrpiteIndex = saves.getInt(entry(kCurrBgSpriteIndexKey));
    finishChangeGemeChapterBg();

    currSubLevel = 1;
    if (monster) monster->reBornMonster(false, status.gameLevel);
    recomputeHeroValues();
    // Counts and times from the single-values file are held to what play can produce.
    constexpr int64_t kMaxCount = int64_t{1} << 50;
    constexpr float kMaxSeconds = 1e9f;
    auto count = [&](std::string_view key, int64_t& out) {
        if (saves.hasKey(entry(key))) out = std::clamp<int64_t>(saves.getLong(entry(key)), 0, kMaxCount);
    };
    auto seconds = [&](std::string_view key, float& out) {
        if (saves.hasKey(entry(key))) out = std::clamp(saves.getFloat(entry(key)), 0.f, kMaxSeconds);
    };
    // The automatic merge resumes with the other boost skills as they prepare.
    seconds(kAutoMergeDurationLeftKey, autoMergeDurationLeft);
    seconds(kAutoMergeIntervalLeftKey, autoMergeIntervalLeft);
    tellGameStart(&GameStartListener::prepareGame, false);
    GameView* u = view();
    if (u) u->refreshGameStatusIndicatorUI();
    tellGameStart(&GameStartListener::startGame, false);
    if (u) u->creatEquipCell();
    autoSaveWait_.start(*this, saves, events_, true);
    startPeriodicSave();

    if (!isTutorialFinished()) {
        if (equipment.weaponCurrUse.ID < 1)
            setActive(engine(), tutorialManager, true);
        else
            finishTutorial();
    }
    // Offline gold is offered only to a game back from a quit after its tutorial; any other start
    // owes nothing, so its saves write the leave time.
    if (!isJustEnterGame()) haveGotOfflineGoldNow = true;

    count(kMaxKillMonstersNumKey, maxKillMonstersNum);
    count(kWatchAdsNumKey, watchAdsNum);
    seconds(kPetShardsAdsIntervalLeftKey, petShardsAdsIntervalLeft);
    // The pet shards video resumes here from the value above as it joins the game.
    loadAdsDiamondMoneyTimes();
}

void mergeGameController::holdSaveData(gameSaveData next) {
    // Another game takes the place of the one held: the ledger books the difference of the purses,
    // so it still adds up.
    if (gameStutasData) {
        const gameSaveData::heroAttribute& purse = next.gameData.heroGameAttri;
        wallet().replace(purse.moneyNum, purse.diamondNum, MoneyReason::Restore);
    }
    gameStutasData = std::move(next);
}

// The step is a pointer to member, so both rounds share this walk over the object tree. A listener
// that joins during a round is not told in that round.
void mergeGameController::tellGameStart(void (GameStartListener::*step)(bool), bool newGame) {
    // Collected first: a listener may change the tree while it prepares.
    std::vector<GameStartListener*> listeners;
    for (fb::Object* root : engine().roots())
        for (GameStartListener* l : root->getComponentsInChildren<GameStartListener>(true)) listeners.push_back(l);
    for (GameStartListener* l : listeners) (l->*step)(newGame);
}

// The attack follows from the type and ID of the worn weapon, so both callers run this after
// wearStoredEquipment().
void mergeGameController::recomputeHeroValues() {
    const gameSaveData::equipNormalAttribute& weapon = currentHeroAttribute().heroEquipment.weaponCurrUse;
    currentHeroAttribute().heroNormalAttack = getHeroAttackValue(static_cast<int32_t>(weapon.type), weapon.ID);
    // The boss time is taken from the defense before it is recomputed, as when armor changes.
    updateHeroDefenseValues();
    updateHeroAccuracy();
}

// ---------------------------------------------------------------- first run

void mergeGameController::hideGameScreen() {
    setActive(engine(), heroGroup, false);
    setActive(engine(), monsterGroup, false);
    setActive(engine(), BgController, false);
    if (GameView* u = view()) u->showScreenPart(SCREEN_PART::GAME_SCREEN, false);
}

void mergeGameController::startStory() {
    hideGameScreen();
    if (GameView* u = view()) u->showScreenPart(SCREEN_PART::STORY_TEXT, true);
    setActive(engine(), storyBoard, true);
    // The method is called by its name, so renaming showStoryNext() means changing this string
    // too.
    invoke("showStoryNext", 1);
}

void mergeGameController::showStoryNext() {
    if (GameView* u = view()) u->showScreenPart(SCREEN_PART::STORY_FINISH_BUTTON, true);
}

void mergeGameController::finishStory() {
    GameView* u = view();
    // Without a view the character choice could not open, so the story is left as it stands.
    if (!u) return;
    u->showScreenPart(SCREEN_PART::STORY_FINISH_BUTTON, false);
    u->showScreenPart(SCREEN_PART::STORY_TEXT, false);
    setActive(engine(), storyBoard, false);
    u->openChooseCharUI();
}

void mergeGameController::finishChooseChar() {
    GameView* u = view();
    if (!u) return;
    u->showScreenPart(SCREEN_PART::CHARACTER_CHOICE, false);
    u->showScreenPart(SCREEN_PART::TUTORIAL_PICTURE, true);
}

void mergeGameController::finishSimpleTutorialShow() {
    // The button may be pressed again while the picture fades; the game is created once.
    if (gameStutasData) return;
    GameView* u = view();
    if (u) u->showScreenPart(SCREEN_PART::TUTORIAL_PICTURE, false);
    setActive(engine(), tutorialManager, true);
    setActive(engine(), heroGroup, true);
    setActive(engine(), monsterGroup, true);
    setActive(engine(), BgController, true);
    if (u) u->showScreenPart(SCREEN_PART::GAME_SCREEN, true);
    findHeroAndMonster();
    if (MonsterStage* monster = monsterStage()) monster->initMonsterData();
    creatGameData();
    if (u) u->creatEquipCell();
    autoSaveWait_.start(*this, engine().saves(), events_, false);
    startPeriodicSave();
}

void mergeGameController::creatGameData() {
    engine().log().info("Can't load from file " + gameDataFile + " file does not exist, then init all game data.");
    gameSaveData fresh;
    fresh.initGameSaveData();
    holdSaveData(std::move(fresh));
    // A new game owes no time away: each save writes the leave time, not only the first one.
    haveGotOfflineGoldNow = true;
    gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    status.mapUnlocked[0] = true;
    gameSaveData::heroAttribute& hero = currentHeroAttribute();
    hero.heroCriticalDamageBoost = heroBasicSettings.criticalBasicBoost;
    hero.heroCriticalRate = heroBasicSettings.criticalBasicRate;
    hero.accuracy = 0.95f;

    gameSaveData::equipmentAttribute& equipment = hero.heroEquipment;
    equipment.weaponCurrUse.ID = 0;
    equipment.weaponCurrUse.type = EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H;

    findHeroAndMonster();
    GameView* u = view();
    hero.sex = u && u->chosenFemale();
    HeroStage* heroController = heroStage();
    if (heroController) heroController->setHeroSex(hero.sex ? 1 : 0);
    events_.publish(GameCreated{hero.sex});

    const double firstCost = data().caculateRudarOduvBuyItemCost(0);
    equipment.currBuyWeaponItemID = 0;
    equipment.currPresentWeaponItemID = 0;
    equipment.currBuyWeaponCostLvl = 0;
    equipment.currBuyWeaponCostNum = firstCost;
    equipment.armorCurrUse.ID = 0;
    equipment.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
    equipment.currBuyArmorItemID = 0;
    equipment.currBuyArmorCostLvl = 0;
    equipment.currBuyArmorCostNum = firstCost;
    equipment.helmetCurrUse.ID = 0;
    equipment.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
    equipment.currBuyHelmetItemID = 0;
    equipment.currBuyHelmetCostLvl = 0;
    equipment.currBuyHelmetCostNum = firstCost;
    wearStoredEquipment();

    equipment.currWeaponCellNum = equipment.currArmorCellNum = equipment.currHelmetCellNum = 4;
    equipment.weaponInUI.push_back({0, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0});
    equipment.armorInUI.push_back({0, EQUIPMENT_SPRITE_TYPE::ARMOR, EQUIPMENT_CLASS::NORMAL, 0});
    equipment.helmetInUI.push_back({0, EQUIPMENT_SPRITE_TYPE::HELMET, EQUIPMENT_CLASS::NORMAL, 0});

    if (heroController) heroController->heroStart();
    status.gameLevel = status.gameLevel1;
    currSubLevel = 1;
    if (MonsterStage* monster = monsterStage()) monster->reBornMonster(false, status.gameLevel);
    recomputeHeroValues();
    wallet().replace(5, hero.diamondNum, MoneyReason::NewGame);
    tellGameStart(&GameStartListener::prepareGame, true);
    if (u) u->refreshGameStatusIndicatorUI();
    tellGameStart(&GameStartListener::startGame, true);
    currBgSrpiteIndex = 0;
    maxKillMonstersNum = 0;
    watchAdsNum = 0;
}

// ---------------------------------------------------------------- saving

void mergeGameController::saveGame() {
    if (!gameStutasData) return;
    gameSaveData::gameSaveStatus& status = gameStutasData->gameData;
    // An unpaid offline period keeps its leave time until the offline gold has been handled.
    if (status.currGameOffTime.empty() || haveGotOfflineGoldNow) status.currGameOffTime = saveCurrentTimeToString();
    status.currGameSkillOffTime = saveCurrentTimeToString();

    fb::SaveFiles& saves = engine().saves();
    fb::SaveFiles::Writer writer = saves.writer(gameDataFile);
    writer.write(gameDataTag, gameStutasData->toJson());
    if (!writer.commit()) {
        // The previous file is untouched; the next save point writes everything again. The player
        // hears of it once, not at every save point that fails the same way.
        engine().log().error("The game could not be saved; it will be saved again at the next save point.");
        GameView* u = view();
        if (!saveFailureShown_ && u) u->showSaveNotice(engine().localization().text("engine.saveFailed"));
        saveFailureShown_ = true;
        return;
    }
    saveFailureShown_ = false;
    ++savesWritten_;
    saves.setLong(entry(kMaxKillMonstersNumKey), maxKillMonstersNum);
    saves.setLong(entry(kWatchAdsNumKey), watchAdsNum);
    saves.setFloat(entry(kAutoMergeDurationLeftKey), autoMergeDurationLeft);
    saves.setFloat(entry(kAutoMergeIntervalLeftKey), autoMergeIntervalLeft);
    saves.setFloat(entry(kPetShardsAdsIntervalLeftKey), petShardsAdsIntervalLeft);
    saves.setInt(entry(kCurrBgSpriteIndexKey), currBgSrpiteIndex);
    saves.setInt(entry(kCurrAdsInterstitialPlayNumKey), currAdsInterstitialPlayNum);
    events_.publish(GameSaving{});
    saves.save();
}

} // namespace forgebound
