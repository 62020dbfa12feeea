/*
 * Runs the real game scene on a test engine and follows the save data through its life: created at
 * the end of the first run, written by timer, pause and quit, read back, repaired or restored from
 * a backup. The Game fixture owns an engine working on a temporary directory, and a second Game or
 * a restart on the same directory plays the part of the next launch. The tests press buttons by
 * their scene path and then look at visible objects, the controller's state, the log and the
 * files. Further groups cover the loading scene, the single controller, the quit menu, character
 * choice, hints and money.
 */
#include "core/mergeGameController.h"
#include "app/GameSetup.h"
#include "core/defaultSaveEntries.h"
#include "tests/support/GameHarness.h"
#include "ui/mergeUIController.h"

#include "platform/Button.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/SaveFiles.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

// The game scene on a fresh engine whose save files live in a temporary directory.
class Game : public GameHarness {
public:
    // dir_ has to be set before restart() runs, since the engine is started on it; the initializer
    // list guarantees that order.
    explicit Game(fs::path saveDir) : dir_(std::move(saveDir)) { restart(); }

    // A new process on the same save files.
    void restart() { startEngine(FB_SOURCE_DIR "/data", dir_, "English", "mergeScene"); }

    void click(const std::string& path) { at(path).getComponent<fb::Button>()->click(); }

    // Story, character choice (arrows pressed `arrowPresses` times), tutorial picture.
    void playFirstRun(int arrowPresses = 0) {
        // The story's finish button appears only after about a second, so the click has to wait
        // for it.
        run(1.1);
        click("Canvas/MergeStory/MergeStoryFinishBtn");
        for (int i = 0; i < arrowPresses; ++i) click("Canvas/MergeChooseCharMenu/characterChooseMenu/rightArrow");
        click("Canvas/MergeChooseCharMenu/characterChooseMenu/confirmBtn");
        click("Canvas/tutorialSimpleShowMenu/picture/okBtn");
        step();
    }

    fs::path mainFile() const { return dir_ / kGameDataFile; }
    fs::path defaultFile() const { return dir_ / kDefaultSaveFile; }

private:
    fs::path dir_;
};

// Writes a main save file holding `save`, as an earlier run would have.
void writeSave(const fs::path& dir, const gameSaveData& save) {
    fb::Log log;
    log.setEcho(false);
    fb::SaveFiles files(dir, log);
    fb::SaveFiles::Writer writer = files.writer(kGameDataFile);
    writer.write(kGameDataTag, save.toJson());
    // An ASSERT leaves only this helper, not the test that called it; after a failed write the
    // test goes on, though it is already marked as failed.
    ASSERT_TRUE(writer.commit());
}

// A saved game as the first run leaves it, ready to be changed by a test.
gameSaveData savedGame() {
    // Mirrors what the first run produces: 5 gold, four cells of each kind and one weapon on the
    // board. If the first run changes, this has to follow, or the loading tests start from a state
    // the game never leaves behind.
    gameSaveData save;
    save.initGameSaveData();
    save.gameData.mapUnlocked[0] = true;
    auto& e = save.gameData.heroGameAttri.heroEquipment;
    e.armorCurrUse.type = EQUIPMENT_SPRITE_TYPE::ARMOR;
    e.helmetCurrUse.type = EQUIPMENT_SPRITE_TYPE::HELMET;
    e.currWeaponCellNum = e.currArmorCellNum = e.currHelmetCellNum = 4;
    e.weaponInUI.push_back({0, EQUIPMENT_SPRITE_TYPE::MELEE_WEAPON_1H, EQUIPMENT_CLASS::NORMAL, 0});
    save.gameData.heroGameAttri.moneyNum = 5;
    return save;
}

std::string fileText(const fs::path& path) {
    // A file that cannot be opened yields an empty text and not an error, so tests check for
    // existence separately where it matters.
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int controllersIn(fb::Engine& engine) {
    int count = 0;
    // The controller survives a scene load, so the search covers every root object and not just
    // those of the active scene.
    for (fb::Object* root : engine.roots())
        count += static_cast<int>(root->getComponentsInChildren<mergeGameController>(true).size());
    return count;
}

// ---------------------------------------------------------------- first run

TEST(FirstRun, CreatesNoSaveDataUntilTheTutorialPictureIsConfirmed) {
    // Walks the whole first run and checks at each stage that no save exists yet. Neither the
    // timer nor a pause may write the main file before the tutorial picture is confirmed, or a
    // launch after an early exit would find a half-made game.
    Game g(freshTestDir("controller"));
    EXPECT_TRUE(g.shown("Canvas/MergeStory/MergeStoryDes"));
    EXPECT_FALSE(g.shown("Canvas/MergeStory/MergeStoryFinishBtn"));
    EXPECT_FALSE(g.shown("World/heroGroup"));
    EXPECT_FALSE(g.shown("Canvas/HUD"));
    g.run(1.1);
    EXPECT_TRUE(g.shown("Canvas/MergeStory/MergeStoryFinishBtn"));

    g.run(130); // past a periodic save
    // Pausing is a save point. It writes the small default file with the leave flag, but the main
    // file has to stay absent because there is no save data yet.
    g.engine().setApplicationPaused(true);
    EXPECT_FALSE(fs::exists(g.mainFile()));
    ASSERT_TRUE(fs::exists(g.defaultFile()));
    EXPECT_NE(fileText(g.defaultFile()).find("\"LeaveGameFlag\":true"), std::string::npos);
    EXPECT_FALSE(g.game().hasSaveData());
    g.engine().setApplicationPaused(false);

    g.click("Canvas/MergeStory/MergeStoryFinishBtn");
    EXPECT_TRUE(g.shown("Canvas/MergeChooseCharMenu"));
    g.click("Canvas/MergeChooseCharMenu/characterChooseMenu/confirmBtn");
    EXPECT_TRUE(g.shown("Canvas/tutorialSimpleShowMenu"));
    EXPECT_FALSE(g.game().hasSaveData());
    g.click("Canvas/tutorialSimpleShowMenu/picture/okBtn");

    ASSERT_TRUE(g.game().hasSaveData());
    const auto& hero = g.game().currentHeroAttribute();
    EXPECT_EQ(hero.moneyNum, 5);
    // No arrow was pressed, so the hero keeps the male default; the next test presses one arrow
    // and expects true.
    EXPECT_FALSE(hero.sex);
    EXPECT_EQ(hero.heroEquipment.weaponInUI.size(), 1u);
    EXPECT_EQ(hero.heroEquipment.currHelmetCellNum, 4);
    EXPECT_TRUE(g.shown("World/heroGroup"));
    EXPECT_TRUE(g.shown("Canvas/HUD"));
    EXPECT_TRUE(g.shown("Canvas/tutorialManager"));
    // The missing file is logged when the game starts, and this is how a first launch is told from
    // a later one in the log.
    EXPECT_TRUE(g.engine().log().contains("Can't load from file zuvuZevorGameDataFile201811.sgf file does not exist"));
    g.engine().setApplicationPaused(true);
    EXPECT_TRUE(fs::exists(g.mainFile()));
}

TEST(FirstRun, TheFemaleChoiceBecomesTheHerosSex) {
    Game g(freshTestDir("controller"));
    g.playFirstRun(1);
    EXPECT_TRUE(g.game().currentHeroAttribute().sex);
}

// ---------------------------------------------------------------- saving and loading

TEST(SaveAndLoad, RoundTripTheWholeTree) {
    fs::path dir = freshTestDir("controller");
    // Kept outside the block so that the first game, with its engine and open files, is gone
    // before the second one loads, while its state remains for the comparison.
    fb::Json saved;
    {
        Game g(dir);
        g.playFirstRun();
        auto& status = g.game().gameStutasData->gameData;
        // The values are spread over plain fields, a fixed array, a list, nested records and a
        // very large double, so a field left out of writing or reading shows up in the comparison
        // of the trees.
        status.gameSceneIndex = 1;
        status.gameLevel2 = 7;
        // Long enough that a slow machine's seconds between the save and the load never use it up.
        status.skillIntervalLeft[2] = 30.f;
        status.monsterBossDropBox = {2, 0, 1};
        status.petAttributes[3].currShardsNum = 11;
        status.heroUpdateAbilitys[23].isUnlocked = true;
        status.shopBuyAttri.shopBuyMergeItems.helmetShopItems[39].costValue = 123.25;
        status.shopAmunitionAttri.reduceBossMonsterLifePercent.lvl = 4;
        auto& hero = status.heroGameAttri;
        hero.diamondNum = 77;
        hero.heroEquipment.armorInUI.push_back({3, EQUIPMENT_SPRITE_TYPE::ARMOR, EQUIPMENT_CLASS::NORMAL, 2});
        hero.heroEquipment.currBuyHelmetCostNum = 1e40;
        g.game().saveGame();
        saved = g.game().gameStutasData->toJson();
    }
    Game g(dir);
    ASSERT_TRUE(g.game().hasSaveData());
    fb::Json loaded = g.game().gameStutasData->toJson();
    // Loading recomputes the derived values and the current level from the stored items.
    EXPECT_EQ(loaded["gameData"]["gameLevel"], 7);
    // A cool-down goes on counting down from the moment of the save.
    EXPECT_LE(loaded["gameData"]["skillIntervalLeft"][2].get<float>(), 30.f);
    EXPECT_GT(loaded["gameData"]["skillIntervalLeft"][2].get<float>(), 0.f);
    // What loading may rightly change is removed or set to 0 in both trees alike; everything left
    // has to be equal.
    for (fb::Json* tree : {&saved, &loaded}) {
        (*tree)["gameData"].erase("gameLevel");
        (*tree)["gameData"]["skillIntervalLeft"][2] = 0;
        for (const char* derived : {"accuracy", "defence", "currKillBossTime", "heroNormalAttack"})
            (*tree)["gameData"]["heroGameAttri"].erase(derived);
    }
    EXPECT_EQ(loaded, saved);
}

TEST(Loading, WornItemsFromLevelSevenMoveTheBuyOfferUp) {
    struct Case {
        int wornID, storedOffer, expectedOffer;
    };
    // The rows fit an offer of the worn ID minus 6 from level 7 on: 9 gives 3 and 7 gives 1.
    // Weapon 6 is the last one below the limit and leaves the stored offer of 2 alone.
    for (Case c : {Case{9, 1, 3}, Case{7, 0, 1}, Case{6, 2, 2}, Case{0, 0, 0}}) {
        fs::path dir = freshTestDir("controller");
        gameSaveData save = savedGame();
        save.gameData.heroGameAttri.heroEquipment.weaponCurrUse.ID = c.wornID;
        save.gameData.heroGameAttri.heroEquipment.currBuyWeaponItemID = c.storedOffer;
        writeSave(dir, save);
        Game g(dir);
        EXPECT_EQ(g.game().currentHeroAttribute().heroEquipment.currBuyWeaponItemID, c.expectedOffer)
            << "worn weapon " << c.wornID;
    }
}

// Each scene keeps its own level field. Index 3 selects gameLevel4, so 14 wins over the stale 2 in
// gameLevel, and the sub-level starts again at 1.
TEST(Loading, ContinuesAtTheLevelOfTheStoredScene) {
    fs::path dir = freshTestDir("controller");
    gameSaveData save = savedGame();
    save.gameData.gameSceneIndex = 3;
    save.gameData.gameLevel = 2;
    save.gameData.gameLevel4 = 14;
    writeSave(dir, save);
    Game g(dir);
    EXPECT_EQ(g.game().gameStutasData->gameData.gameLevel, 14);
    EXPECT_EQ(g.game().currSubLevel, 1);
}

// The worn weapon decides, not a stored flag: no tutorial flag is written here, yet a player
// wearing weapon 1 counts as finished.
TEST(Loading, StartsTheGuidedTutorialOnlyForAPlayerStillAtTheFirstWeapon) {
    for (int worn : {0, 1}) {
        fs::path dir = freshTestDir("controller");
        gameSaveData save = savedGame();
        save.gameData.heroGameAttri.heroEquipment.weaponCurrUse.ID = worn;
        writeSave(dir, save);
        Game g(dir);
        EXPECT_EQ(g.shown("Canvas/tutorialManager"), worn == 0);
        EXPECT_EQ(g.game().isTutorialFinished(), worn == 1);
    }
}

TEST(Saving, RunsEverySaveGameAutoTimeSecondsFromTheEndOfCreation) {
    Game g(freshTestDir("controller"));
    // Two and a half save periods pass in the story. If the timer ran during them, a save would
    // come too early in the checks below.
    g.run(300); // the story may last; nothing is saved meanwhile
    g.playFirstRun();
    EXPECT_EQ(g.game().savesWritten(), 0);
    // The three runs end at about 119.5, 120.5 and 240.5 seconds after creation, so the saves due
    // at 120 and 240 each fall well between two checks and not on the edge of a frame.
    g.run(119.5);
    EXPECT_EQ(g.game().savesWritten(), 0);
    g.run(1);
    EXPECT_EQ(g.game().savesWritten(), 1);
    g.run(120);
    EXPECT_EQ(g.game().savesWritten(), 2);
}

// Two times are stored on saving. The one for offline gold must keep its old value while that gold
// has not been offered, or the time away would be lost; the one for skill cool-downs is renewed at
// each save.
TEST(Saving, KeepsAnUnpaidLeaveTimeButAlwaysRenewsTheSkillTime) {
    fs::path dir = freshTestDir("controller");
    gameSaveData save = savedGame();
    save.gameData.currGameOffTime = "123";
    writeSave(dir, save);
    {
        // A game back from a quit after its tutorial: its time away is owed until it is offered.
        fb::Log log;
        log.setEcho(false);
        // These two flags are what makes a launch count as a return to the game. The block closes
        // its SaveFiles before the Game below opens the same files.
        fb::SaveFiles files(dir, log);
        files.setBool(std::string(kLeaveGameFlagKey), true);
        files.setBool(std::string(kFinishTutorialKey), true);
        files.save();
    }
    Game g(dir);
    g.engine().clock().set(fb::DateTime::fromParts(2024, 5, 1, 12, 0, 0));
    // A frozen clock lets the stored times be compared as exact text, however long the saves take.
    g.engine().clock().freeze(true);
    std::string now = g.engine().clock().now().toBinaryText();
    auto& status = g.game().gameStutasData->gameData;

    g.game().saveGame();
    EXPECT_EQ(status.currGameOffTime, "123");
    EXPECT_EQ(status.currGameSkillOffTime, now);

    // Set by hand here in place of the offer itself; from this point the leave time may be
    // renewed.
    g.game().haveGotOfflineGoldNow = true;
    g.game().saveGame();
    EXPECT_EQ(status.currGameOffTime, now);
    EXPECT_EQ(g.game().lastTimeStamp(), now);
}

TEST(Saving, AFailedWriteKeepsTheOldFileAndIsRetriedAtTheNextSavePoint) {
    Game g(freshTestDir("controller"));
    g.playFirstRun();
    // Gives the test an old file to protect and brings the count of written saves to 1.
    g.game().saveGame();
    std::string before = fileText(g.mainFile());
    // The hook runs just before the new file takes the place of the old one; returning false makes
    // the save fail at that last step.
    g.engine().saves().setBeforeReplace([](const fs::path&) { return false; });
    g.game().currentHeroAttribute().moneyNum = 999;
    g.game().saveGame();
    EXPECT_EQ(fileText(g.mainFile()), before);
    EXPECT_EQ(g.game().savesWritten(), 1);

    g.engine().saves().setBeforeReplace(nullptr);
    // Longer than one save period, so the timer makes the second attempt without another call to
    // saveGame.
    g.run(121);
    EXPECT_EQ(g.game().savesWritten(), 2);
    EXPECT_NE(fileText(g.mainFile()).find("999"), std::string::npos);
}

// The two writes hold different amounts, so the money tells which file was loaded: 4321 can only
// come from the backup and 5000 only from the main file.
TEST(Loading, AnUnreadableSaveWithABackupContinuesFromTheBackup) {
    fs::path dir = freshTestDir("controller");
    gameSaveData save = savedGame();
    save.gameData.heroGameAttri.moneyNum = 4321;
    writeSave(dir, save);
    save.gameData.heroGameAttri.moneyNum = 5000;
    writeSave(dir, save); // the first version becomes the backup
    // Cut off in the middle of a value, as an interrupted write would leave it. The stream is a
    // temporary, so the file is closed before the game starts.
    std::ofstream(dir / kGameDataFile) << "{\"zuvuZevorGameData201811\": {\"gameData\": tor";
    Game g(dir);
    ASSERT_TRUE(g.game().hasSaveData());
    EXPECT_EQ(g.game().currentHeroAttribute().moneyNum, 4321);
    EXPECT_TRUE(g.engine().log().contains("backup"));
    // The player is told, and the game goes on under the notice.
    EXPECT_TRUE(g.shown("Canvas/saveNoticeWindow"));
    EXPECT_EQ(g.at("Canvas/saveNoticeWindow/content").getComponent<fb::Text>()->text(),
              g.engine().localization().text("engine.saveRestoredFromBackup"));
    g.click("Canvas/saveNoticeWindow/okButton");
    EXPECT_FALSE(g.shown("Canvas/saveNoticeWindow"));
    EXPECT_EQ(g.game().currentHeroAttribute().moneyNum, 4321);
}

// Files in the save directory whose name starts with the main save file's and go on.
std::vector<fs::path> keptAside(const fs::path& dir) {
    // Directory order is unspecified, so callers check the size before they use the first entry.
    std::vector<fs::path> out;
    // rfind from position 0 can match only at the very start, which makes it a prefix test.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(std::string(kGameDataFile) + ".corrupt-", 0) == 0)
            out.push_back(entry.path());
    return out;
}

// The damage takes three forms: no file at all, valid JSON with the wrong type deep inside, and
// valid JSON without a saved game. Parsing alone would notice none of them, yet each has to lead
// to the backup.
TEST(Loading, AMissingOrInsaneMainSaveContinuesFromTheBackupAndKeepsTheDamagedFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"missing", [](const fs::path& p) { fs::remove(p); }},
        {"a text where a record belongs",
         [](const fs::path& p) {
             fb::Json doc = fb::Json::parse(fileText(p));
             doc[kGameDataTag]["gameData"]["heroGameAttri"]["heroEquipment"] = "sword";
             std::ofstream(p) << doc.dump();
         }},
        {"no saved game", [](const fs::path& p) { std::ofstream(p) << R"({"other": 1})"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = freshTestDir("controller");
        gameSaveData save = savedGame();
        save.gameData.heroGameAttri.moneyNum = 4321;
        writeSave(dir, save);
        save.gameData.heroGameAttri.moneyNum = 5000;
        writeSave(dir, save);
        c.damage(dir / kGameDataFile);
        // Remembered before the game starts, since loading moves the damaged file out of the way.
        // In the missing case there is nothing to keep, and the check further down is skipped.
        std::string damaged = fs::exists(dir / kGameDataFile) ? fileText(dir / kGameDataFile) : "";

        Game g(dir);
        ASSERT_TRUE(g.game().hasSaveData());
        EXPECT_EQ(g.game().currentHeroAttribute().moneyNum, 4321);
        EXPECT_EQ(g.at("Canvas/saveNoticeWindow/content").getComponent<fb::Text>()->text(),
                  g.engine().localization().text("engine.saveRestoredFromBackup"));
        // Saves that follow never overwrite the damaged file kept aside.
        g.game().saveGame();
        // A second save matters because each write turns the previous main file into the backup;
        // after two, both have been replaced and only the copy kept aside still holds the damaged
        // text.
        g.game().saveGame();
        if (!damaged.empty()) {
            ASSERT_EQ(keptAside(dir).size(), 1u);
            EXPECT_EQ(fileText(keptAside(dir)[0]), damaged);
        }
        // Loads what those saves wrote and so shows that the restored game has become the normal
        // main save.
        g.restart();
        EXPECT_EQ(g.game().currentHeroAttribute().moneyNum, 4321);
    }
}

// One bad number must not cost the player the whole save: the gem count goes from -1 to 0, the
// scene index from 5 to the last valid one, 4, and the rest stays.
TEST(Loading, ValuesOutOfRangeAreRepairedAndLogged) {
    fs::path dir = freshTestDir("controller");
    gameSaveData save = savedGame();
    save.gameData.heroGameAttri.diamondNum = -1;
    save.gameData.gameSceneIndex = 5;
    writeSave(dir, save);
    {
        fb::Log log;
        log.setEcho(false);
        fb::SaveFiles files(dir, log);
        // The lowest 64-bit value has no positive counterpart, so code that negates it or takes
        // its absolute value overflows; it has to be caught by comparison.
        files.setLong(std::string(kMaxKillMonstersNumKey), std::numeric_limits<int64_t>::min());
        ASSERT_TRUE(files.save());
    }
    Game g(dir);
    ASSERT_TRUE(g.game().hasSaveData());
    EXPECT_EQ(g.game().currentHeroAttribute().diamondNum, 0);
    EXPECT_EQ(g.game().gameStutasData->gameData.gameSceneIndex, 4);
    EXPECT_EQ(g.game().maxKillMonstersNum, 0);
    // The log names the field and its original value, which the repaired data no longer shows.
    EXPECT_TRUE(g.engine().log().contains("gameData.gameSceneIndex was 5"));
}

TEST(Loading, AMainSaveThatCannotBeOpenedIsLeftAloneAndThePlayerTold) {
    fs::path dir = freshTestDir("controller");
    writeSave(dir, savedGame());
    // The second write creates a backup. It must not be used here: the main save may be intact and
    // merely out of reach.
    writeSave(dir, savedGame());
    fs::remove(dir / kGameDataFile);
    // A directory under the file's name exists but cannot be read as a file, which imitates an
    // access problem without touching permissions.
    fs::create_directory(dir / kGameDataFile);
    Game g(dir);
    EXPECT_EQ(g.at("Canvas/saveNoticeWindow/content").getComponent<fb::Text>()->text(),
              g.engine().localization().text("engine.saveInaccessible"));
    g.click("Canvas/saveNoticeWindow/okButton");
    g.playFirstRun();
    g.game().saveGame();
    // Even a full new game followed by a save must not replace what could not be opened.
    EXPECT_TRUE(fs::is_directory(dir / kGameDataFile));
}

TEST(Saving, AFailedSaveIsShownToThePlayerOnceUntilASaveSucceeds) {
    Game g(freshTestDir("controller"));
    g.playFirstRun();
    g.engine().saves().setBeforeReplace([](const fs::path&) { return false; });
    g.game().saveGame();
    EXPECT_TRUE(g.shown("Canvas/saveNoticeWindow"));
    EXPECT_EQ(g.at("Canvas/saveNoticeWindow/content").getComponent<fb::Text>()->text(),
              g.engine().localization().text("engine.saveFailed"));
    g.click("Canvas/saveNoticeWindow/okButton");
    // The hook still refuses, so this save fails as well, but the notice the player has just
    // closed must not come back.
    g.game().saveGame();
    EXPECT_FALSE(g.shown("Canvas/saveNoticeWindow"));
    EXPECT_TRUE(g.game().hasSaveData());
}

TEST(Loading, AnUnreadableSaveWithoutBackupIsKeptAsideAndThePlayerToldBeforeANewGame) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (Case c : {Case{"not JSON", "garbage"}, Case{"no saved game", "{\"other\": 1}"}}) {
        fs::path dir = freshTestDir("controller");
        std::ofstream(dir / kGameDataFile) << c.text;
        Game g(dir);
        EXPECT_TRUE(g.shown("Canvas/saveNoticeWindow")) << c.name;
        EXPECT_EQ(g.at("Canvas/saveNoticeWindow/content").getComponent<fb::Text>()->text(),
                  g.engine().localization().text("engine.saveLost"));
        // The story waits behind the notice, so the player learns of the loss before a new game
        // begins.
        EXPECT_FALSE(g.shown("Canvas/MergeStory/MergeStoryDes"));
        bool keptAside = false;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            // A copy counts only if its name starts with the main file's name but differs from it,
            // and its content is unchanged.
            if (name != kGameDataFile && name.rfind(kGameDataFile, 0) == 0 && fileText(entry.path()) == c.text)
                keptAside = true;
        }
        EXPECT_TRUE(keptAside) << c.name;

        g.engine().setApplicationPaused(true); // nothing replaces the broken file yet
        EXPECT_FALSE(g.game().hasSaveData());
        g.click("Canvas/saveNoticeWindow/okButton");
        EXPECT_FALSE(g.shown("Canvas/saveNoticeWindow"));
        EXPECT_TRUE(g.shown("Canvas/MergeStory/MergeStoryDes")) << c.name;
    }
}

// ---------------------------------------------------------------- singleton and restart

TEST(Controller, ASecondControllerDestroysItself) {
    Game g(freshTestDir("controller"));
    // The address is what identifies the controller later; two controllers in the same state could
    // not be told apart otherwise.
    mergeGameController* first = &g.game();
    // The game scene loaded again next to the surviving controller brings a second one.
    g.engine().loadScene("mergeScene");
    g.step();
    EXPECT_EQ(&g.game(), first);
    EXPECT_TRUE(g.engine().log().contains("Warning: multiple GameControllers in scene!"));
    int running = 0;
    for (fb::Object* root : g.engine().roots())
        running += static_cast<int>(root->getComponentsInChildren<mergeGameController>().size());
    // One is left, and the check above shows that it is the first, so the player's running state
    // is not swapped for a new one.
    EXPECT_EQ(running, 1);
}

TEST(LoadingScene, ARestartLeavesExactlyOneController) {
    Game g(freshTestDir("controller"));
    g.playFirstRun();
    g.game().saveGame();
    // Goes through the loading scene twice, because a controller left over by one restart could
    // still go unnoticed until the next.
    for (int restart = 0; restart < 2; ++restart) {
        g.engine().loadScene("mergeLoadingScene");
        g.run(0.5);
        auto* bar = g.engine().find("LoadingCanvas/loadingBar/fill")->getComponent<fb::Image>();
        // Half a second in, the bar has not moved yet; within three more seconds it has filled and
        // the game scene is active.
        EXPECT_EQ(bar->fillAmount(), 0);
        g.run(3);
        EXPECT_EQ(g.engine().activeScene(), "mergeScene");
        EXPECT_EQ(controllersIn(g.engine()), 1);
        EXPECT_TRUE(g.game().hasSaveData());
    }
}

TEST(LoadingScene, TheBarFillsVisiblyAndTheGameComesInOnceItIsFull) {
    Game g(freshTestDir("controller"));
    g.playFirstRun();
    g.engine().loadScene("mergeLoadingScene");
    float shown = 0;
    int framesFilling = 0;
    while (g.engine().activeScene() == "mergeLoadingScene" && framesFilling < 1000) {
        // Looked up anew in each pass, since step() may load the next scene and destroy the
        // object.
        fb::Object* fill = g.engine().find("LoadingCanvas/loadingBar/fill");
        ASSERT_NE(fill, nullptr);
        float now = fill->getComponent<fb::Image>()->fillAmount();
        EXPECT_GE(now, shown); // it never runs back
        if (now > 0 && now < 1) ++framesFilling;
        shown = now;
        g.step();
    }
    // Holds the last fill seen in the loading scene, so the game came in only after a full bar had
    // been on display.
    EXPECT_EQ(shown, 1);
    EXPECT_GT(framesFilling, 5); // seen filling, not a jump in one frame
    EXPECT_EQ(g.engine().activeScene(), "mergeScene");
}

// ---------------------------------------------------------------- quit menu and character choice

TEST(QuitMenu, TheBackKeyOpensItOnceUntilCancelled) {
    Game g(freshTestDir("controller"));
    g.playFirstRun();
    g.engine().setBackKeyDown(true);
    g.step();
    EXPECT_TRUE(g.shown("Canvas/quitUI"));
    EXPECT_TRUE(g.shown("Canvas/bgMask"));
    EXPECT_TRUE(g.game().isQuit);

    // Hiding the mask by hand turns it into a marker: the key stays down for five more frames, and
    // if any of them opened the menu again the mask would be back.
    g.at("Canvas/bgMask").setActive(false); // a second opening would show it again
    g.step(5);
    EXPECT_FALSE(g.shown("Canvas/bgMask"));

    // The key is let go before cancelling, so that the reopening below comes from a new press.
    g.engine().setBackKeyDown(false);
    g.click("Canvas/quitUI/cancelBtn");
    EXPECT_FALSE(g.shown("Canvas/quitUI"));
    EXPECT_FALSE(g.game().isQuit);
    g.engine().setBackKeyDown(true);
    g.step();
    EXPECT_TRUE(g.shown("Canvas/quitUI"));
}

// Opens the menu directly, without the key. Quitting has to write both files, the main save and
// the default file with the leave flag that the next launch looks for.
TEST(QuitMenu, ConfirmingQuitsAndSaves) {
    Game g(freshTestDir("controller"));
    g.playFirstRun();
    g.ui().showQuitMenu();
    g.click("Canvas/quitUI/confirmBtn");
    EXPECT_TRUE(g.engine().hasQuit());
    EXPECT_TRUE(fs::exists(g.mainFile()));
    EXPECT_NE(fileText(g.defaultFile()).find("\"LeaveGameFlag\":true"), std::string::npos);
}

TEST(CharacterChoice, EachArrowPressFlipsTheChoiceAndItsTitle) {
    Game g(freshTestDir("controller"));
    g.run(1.1);
    g.click("Canvas/MergeStory/MergeStoryFinishBtn");
    const std::string menu = "Canvas/MergeChooseCharMenu/characterChooseMenu/";
    auto* icon = g.at(menu + "char_bg/char_icon").getComponent<fb::Image>();
    EXPECT_EQ(icon->sprite(), g.ui().charMaleSprite);
    const char* arrows[] = {"leftArrow", "rightArrow", "rightArrow", "leftArrow"};
    for (int press = 1; press <= 4; ++press) {
        g.click(menu + arrows[press - 1]);
        // The choice starts as male, so odd presses show the female and even ones the male. With
        // two choices both arrows do the same, which is why the order of left and right does not
        // matter.
        bool female = press % 2 == 1;
        EXPECT_EQ(g.ui().charChooseSex, female) << "after press " << press;
        EXPECT_EQ(icon->sprite(), female ? g.ui().charFemaleSprite : g.ui().charMaleSprite);
        EXPECT_EQ(g.shown(menu + "char_title_female_txt"), female);
        EXPECT_EQ(g.shown(menu + "char_title_male_txt"), !female);
    }
}

// ---------------------------------------------------------------- tutorials and money

TEST(Tutorials, OnceHintsCountAsFinishedBelowTheirLevel) {
    // A hint counts as finished while the player is below its level, so it is not shown too early.
    // The one for hero attributes is still finished at level 2 and open at level 3, while those
    // for armor and the pet are already open at levels 2 and 1.
    Game g(freshTestDir("controller"));
    g.playFirstRun();
    auto& status = g.game().gameStutasData->gameData;
    struct Case {
        TUTORIAL_ONECE_TYPE type;
        int level;
        bool finished;
    };
    for (Case c :
         {Case{TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE, 1, true}, Case{TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE, 2, true},
          Case{TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE, 3, false},
          Case{TUTORIAL_ONECE_TYPE::EQUIP_CHANGE_ARMOR, 2, false}, Case{TUTORIAL_ONECE_TYPE::AUTO_MERGE, 3, true},
          Case{TUTORIAL_ONECE_TYPE::PET_GET, 1, false}}) {
        status.gameLevel = c.level;
        EXPECT_EQ(g.game().isTutorialOneceFinished(c.type), c.finished)
            << static_cast<int>(c.type) << " at " << c.level;
    }
    // At level 3 this hint was open in the table above, so a finished state can now come only from
    // the call below.
    status.gameLevel = 3;
    g.game().finishOneceTutorial(TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE);
    EXPECT_TRUE(g.game().isTutorialOneceFinished(TUTORIAL_ONECE_TYPE::HERO_ATTRI_UPDATE));
    // The stored key is built around the name of the enum value, so renaming that value would make
    // finished hints appear again.
    EXPECT_TRUE(g.engine().saves().getBool("finishMergeHERO_ATTRI_UPDATETutorial2019"));
}

// Adds the conditions one by one: neither, then the leave flag alone, then both. Only the last
// counts as coming back to the game.
TEST(Tutorials, JustEnteringNeedsTheLeaveFlagAndAFinishedTutorial) {
    Game g(freshTestDir("controller"));
    g.playFirstRun();
    EXPECT_FALSE(g.game().isJustEnterGame());
    g.engine().saves().setBool("LeaveGameFlag", false); // existence is what counts
    EXPECT_FALSE(g.game().isJustEnterGame());
    g.game().finishTutorial();
    EXPECT_TRUE(g.game().isJustEnterGame());
    EXPECT_FALSE(g.shown("Canvas/tutorialManager"));
}

// The second argument picks the currency. 2.9 gems become 2, since they are counted in whole
// numbers, while gold keeps its fraction: 5 + 2.5 = 7.5.
TEST(Money, GemsAreTruncatedAndGoldAddedWhole) {
    Game g(freshTestDir("controller"));
    g.playFirstRun();
    g.game().gameAddMoney(2.9, true);
    g.game().gameAddMoney(2.5, false);
    EXPECT_EQ(g.game().currentHeroAttribute().diamondNum, 2);
    EXPECT_EQ(g.game().currentHeroAttribute().moneyNum, 7.5);
}

TEST(SingleValues, CellVideoCountsSurviveARestart) {
    fs::path dir = freshTestDir("controller");
    {
        Game g(dir);
        g.playFirstRun();
        g.game().currCellGetAdsLeft = {1, 0, 2};
        g.game().saveAdsGteCellTimes();
        // A pause is a save point, so the counts are on disk before this game goes away and the
        // next one reads them.
        g.engine().setApplicationPaused(true);
    }
    Game g(dir);
    EXPECT_EQ(g.game().currCellGetAdsLeft, (std::array<int32_t, 3>{1, 0, 2}));
}

} // namespace
} // namespace forgebound
