// Start-up of the game controller: loading the main save file, the first run and fresh save
// data, and writing the save files.
#include "core/mergeGameController.h"

#include "core/STGDataController.h"
#include "core/defaultSaveEntries.h"
#include "core/BattleStage.h"
#include "core/GameStartListener.h"
#include "core/GameView.h"

#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/SaveFiles.h"
#include "platform/Services.h"

namespace forgebound {
namespace {

void setActive(fb::Engine& engine, fb::ObjectRef ref, bool active) {
    if (fb::Object* o = engine.get(ref)) o->setActive(active);
}

// Reads the saved state under `tag` of a file reader; false when the file holds none.
bool readState(const fb::SaveFiles::Reader& reader, const std::string& tag, gameSaveData& out) {
    std::optional<fb::Json> entry = reader.read(tag);
    return entry && out.fromJson(*entry);
}

} // namespace

// ---------------------------------------------------------------- loading

void mergeGameController::loadGame() {
    fb::SaveFiles& saves = engine().saves();
    if (!saves.fileExists(gameDataFile)) {
        startStory();
        return;
    }
    fb::SaveFiles::Reader reader = saves.reader(gameDataFile);
    if (reader.status() == fb::LoadStatus::Corrupt) {
        // The save files moved the unreadable file aside and found no backup.
        reportBrokenSave(reader.error());
        return;
    }
    if (reader.status() == fb::LoadStatus::RestoredFromBackup)
        engine().log().warning(reader.error() + " The game goes on from the backup.");

    gameSaveData loaded;
    if (!readState(reader, gameDataTag, loaded) && !restoreStateFromBackup(loaded)) {
        keepUnreadableSaveAside();
        reportBrokenSave("Save file " + gameDataFile + " holds no saved game under \"" + gameDataTag + "\".");
        return;
    }
    restoreLoadedGame(std::move(loaded));
}

bool mergeGameController::restoreStateFromBackup(gameSaveData& loaded) {
    // The file is readable but holds no saved game: the last good version is its backup.
    fb::SaveFiles& saves = engine().saves();
    std::string backup = gameDataFile + ".bak";
    if (!saves.fileExists(backup)) return false;
    fb::SaveFiles::Reader reader = saves.reader(backup);
    if (!reader.ok() || !readState(reader, gameDataTag, loaded)) return false;
    keepUnreadableSaveAside();
    std::optional<std::string> text = saves.rawText(backup);
    if (text) saves.writeRawText(gameDataFile, *text);
    engine().log().warning("Save file " + gameDataFile + " held no saved game; restored it from its backup " + backup +
                           ".");
    return true;
}

void mergeGameController::keepUnreadableSaveAside() {
    fb::SaveFiles& saves = engine().saves();
    std::optional<std::string> text = saves.rawText(gameDataFile);
    if (!text) return;
    std::string aside = gameDataFile + ".unreadable";
    for (int n = 1; saves.fileExists(aside); ++n) aside = gameDataFile + ".unreadable-" + std::to_string(n);
    if (saves.writeRawText(aside, *text)) engine().log().error("The unreadable save file was kept as " + aside + ".");
}

void mergeGameController::reportBrokenSave(const std::string& reason) {
    engine().log().error(reason + " A new game starts once the player has read the notice.");
    hideGameScreen();
    GameView* u = view();
    if (!u || !u->hasSaveNotice()) {
        startStory();
        return;
    }
    u->showSaveNotice(engine().localization().text("engine.saveLost"));
}

void mergeGameController::confirmBrokenSaveNotice() {
    if (GameView* u = view()) u->hideSaveNotice();
    if (!gameStutasData) startStory();
}

void mergeGameController::restoreLoadedGame(gameSaveData loaded) {
    findHeroAndMonster();
    MonsterStage* monster = monsterStage();
    if (monster) monster->initMonsterData();
    gameStutasData = std::move(loaded);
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

    const int32_t levels[] = {status.gameLevel1, status.gameLevel2, status.gameLevel3, status.gameLevel4, status.gameLevel5};
    if (status.gameSceneIndex >= 0 && status.gameSceneIndex < 5) status.gameLevel = levels[status.gameSceneIndex];

    fb::SaveFiles& saves = engine().saves();
    if (saves.hasKey(entry(kCurrBgSpriteIndexKey))) currBgSrpiteIndex = saves.getInt(entry(kCurrBgSpriteIndexKey));
    finishChangeGemeChapterBg();

    currSubLevel = 1;
    if (monster) monster->reBornMonster(false, status.gameLevel);
    recomputeHeroValues();
    // The automatic merge resumes with the other boost skills as they prepare.
    if (saves.hasKey(entry(kAutoMergeDurationLeftKey)))
        autoMergeDurationLeft = saves.getFloat(entry(kAutoMergeDurationLeftKey));
    if (saves.hasKey(entry(kAutoMergeIntervalLeftKey)))
        autoMergeIntervalLeft = saves.getFloat(entry(kAutoMergeIntervalLeftKey));
    tellGameStart(&GameStartListener::prepareGame, false);
    GameView* u = view();
    if (u) u->refreshGameStatusIndicatorUI();
    tellGameStart(&GameStartListener::startGame, false);
    if (u) u->creatEquipCell();
    startPeriodicSave();

    if (!isTutorialFinished()) {
        if (equipment.weaponCurrUse.ID < 1) setActive(engine(), tutorialManager, true);
        else finishTutorial();
    }

    if (saves.hasKey(entry(kMaxKillMonstersNumKey))) maxKillMonstersNum = saves.getLong(entry(kMaxKillMonstersNumKey));
    if (saves.hasKey(entry(kWatchAdsNumKey))) watchAdsNum = saves.getLong(entry(kWatchAdsNumKey));
    if (saves.hasKey(entry(kPetShardsAdsIntervalLeftKey)))
        petShardsAdsIntervalLeft = saves.getFloat(entry(kPetShardsAdsIntervalLeftKey));
    // The pet shards video resumes here from the value above as it joins the game.
    loadAdsDiamondMoneyTimes();
}

void mergeGameController::tellGameStart(void (GameStartListener::*step)(bool), bool newGame) {
    // Collected first: a listener may change the tree while it prepares.
    std::vector<GameStartListener*> listeners;
    for (fb::Object* root : engine().roots())
        for (GameStartListener* l : root->getComponentsInChildren<GameStartListener>(true)) listeners.push_back(l);
    for (GameStartListener* l : listeners) (l->*step)(newGame);
}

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
    if (GameView* u = view())
        u->showScreenPart(SCREEN_PART::GAME_SCREEN, false);
}

void mergeGameController::startStory() {
    hideGameScreen();
    if (GameView* u = view()) u->showScreenPart(SCREEN_PART::STORY_TEXT, true);
    setActive(engine(), storyBoard, true);
    invoke("showStoryNext", 1);
}

void mergeGameController::showStoryNext() {
    if (GameView* u = view()) u->showScreenPart(SCREEN_PART::STORY_FINISH_BUTTON, true);
}

void mergeGameController::finishStory() {
    GameView* u = view();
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
    if (u)
        u->showScreenPart(SCREEN_PART::GAME_SCREEN, true);
    findHeroAndMonster();
    if (MonsterStage* monster = monsterStage()) monster->initMonsterData();
    creatGameData();
    if (u) u->creatEquipCell();
    startPeriodicSave();
}

void mergeGameController::creatGameData() {
    engine().log().info("Can't load from file " + gameDataFile + " file does not exist, then init all game data.");
    gameStutasData.emplace();
    gameStutasData->initGameSaveData();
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
    engine().services().analytics().setGender(hero.sex ? fb::Gender::Female : fb::Gender::Male);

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
    hero.moneyNum = 5;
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
        // The previous file is untouched; the next save point writes everything again.
        engine().log().error("The game could not be saved; it will be saved again at the next save point.");
        return;
    }
    ++savesWritten_;
    saves.setLong(entry(kMaxKillMonstersNumKey), maxKillMonstersNum);
    saves.setLong(entry(kWatchAdsNumKey), watchAdsNum);
    saves.setFloat(entry(kAutoMergeDurationLeftKey), autoMergeDurationLeft);
    saves.setFloat(entry(kAutoMergeIntervalLeftKey), autoMergeIntervalLeft);
    saves.setFloat(entry(kPetShardsAdsIntervalLeftKey), petShardsAdsIntervalLeft);
    saves.setInt(entry(kCurrBgSpriteIndexKey), currBgSrpiteIndex);
    saves.setInt(entry(kCurrAdsInterstitialPlayNumKey), currAdsInterstitialPlayNum);
    saves.save();
}

} // namespace forgebound
