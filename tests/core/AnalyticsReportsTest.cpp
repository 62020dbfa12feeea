/*
 * Checks which analytics calls follow from which game events. AnalyticsReports subscribes to
 * GameEvents in start() and sends through the analytics held by Services, where a recorder turns
 * the calls into lines of text. The tests publish an event and compare the complete list of lines,
 * so an extra report, a missing one or a changed order fails alike. Scenes, item boards and pets
 * arrive as numbers and turn up as names or suffixes in the reports.
 */
#include "core/AnalyticsReports.h"

#include "platform/Analytics.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forgebound {
namespace {

// Writes every call as one line of text.
class Recorder : public fb::Analytics {
public:
    // Keeps a reference to the caller's list, because the recorder itself is handed over to
    // Services; the list must outlive it.
    explicit Recorder(std::vector<std::string>& lines) : lines_(lines) {}
    void start(const std::string& appId, const std::string& channel) override {
        lines_.push_back("start " + appId + " " + channel);
    }
    // Adds no line, as asking for the id reports nothing. The fixed value is what the account is
    // expected to be.
    std::string deviceId() override { return "device-7"; }
    void setAccount(const std::string& accountId) override { lines_.push_back("account " + accountId); }
    void setGender(fb::Gender gender) override {
        // Written as a number, so the expected text depends on the enum's values.
        lines_.push_back("gender " + std::to_string(static_cast<int>(gender)));
    }
    void setLevel(int level) override { lines_.push_back("level " + std::to_string(level)); }
    void logEvent(const std::string& name, const fb::Json& params) override {
        lines_.push_back("event " + name + " " + params.dump());
    }
    void logItemUse(const std::string& item, double price) override {
        // Goes through Json to get the short form of a double: 25 becomes "25.0", where
        // std::to_string would give "25.000000".
        lines_.push_back("itemUse " + item + " " + fb::Json(price).dump());
    }
    void beginMission(const std::string& mission) override { lines_.push_back("begin " + mission); }
    void completeMission(const std::string& mission) override { lines_.push_back("complete " + mission); }
    void failMission(const std::string& mission, const std::string& cause) override {
        lines_.push_back("fail " + mission + " " + cause);
    }

private:
    std::vector<std::string>& lines_;
};

// The order of the members matters. They are destroyed from the last to the first, so the reports
// go before the events and services they were started with, and the list goes last, after the
// recorder that writes to it.
struct Reports {
    std::vector<std::string> lines;
    fb::Services services;
    GameEvents events;
    AnalyticsReports reports;
    std::string account;
    Reports() {
        fb::ServiceSettings settings;
        settings.analyticsAppId = "app";
        settings.analyticsChannel = "web";
        // Settings and recorder have to be in place before start(), which passes on the app id and
        // the channel at once.
        services.setSettings(settings);
        services.setAnalytics(std::make_unique<Recorder>(lines));
        account = reports.start(services, events);
    }
};

TEST(AnalyticsReports, StartsTheSdkAndOpensTheDevicesAccount) {
    Reports r;
    EXPECT_EQ(r.account, "device-7");
    // Comparing the whole list also proves that the start comes before the account and that
    // starting sends nothing else.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"start app web", "account device-7"}));
}

TEST(AnalyticsReports, EachEventSendsItsReports) {
    using Lines = std::vector<std::string>;
    // One event and the lines it must cause, in order. An empty list is a check too: the event has
    // to stay silent.
    struct Case {
        const char* what;
        std::function<void(GameEvents&)> publish;
        Lines sent;
    };
    // The parameter of reports that merely count. What happened is told by the event's name, and
    // each report adds 1.
    const std::string times = R"({"Times":1})";
    const Case cases[] = {
        {"a new game's hero", [](GameEvents& e) { e.publish(GameCreated{true}); }, {"gender 2"}},
        {"a scene opened", [](GameEvents& e) { e.publish(SceneUnlocked{2}); }, {"level 3"}},
        {"a new level",
         [](GameEvents& e) {
             // The values after the level end with the scene, here 1 for Wood, and whether the
             // level itself changed. Reaching level 4 completes mission 3 and begins mission 4.
             e.publish(LevelChanged{4, 1, 1, true});
         },
         {R"(event WoodLevel {"gameLevel":1})", "complete WoodLevel3", "begin WoodLevel4"}},
        {"the first level completes nothing",
         [](GameEvents& e) {
             // There is no level 0 to complete, so only the begin is sent.
             e.publish(LevelChanged{1, 1, 0, true});
         },
         {R"(event CityLevel {"gameLevel":1})", "begin CityLevel1"}},
        {"only a sub-level",
         [](GameEvents& e) {
             // The level and scene are known, but the last value says that the level stayed the
             // same; a report here would begin the same mission again.
             e.publish(LevelChanged{4, 2, 1, false});
         },
         {}},
        {"a level of no known scene",
         [](GameEvents& e) {
             // Without a name for scene 5 no mission can be formed, so the reports leave it out
             // altogether.
             e.publish(LevelChanged{4, 1, 5, true});
         },
         {}},
        {"a boss fight lost",
         [](GameEvents& e) {
             // The mission is named as in the level reports, scene name, "Level" and number, so
             // that a failure belongs to the mission that was begun. The cause is a fixed text and
             // is compared letter by letter.
             e.publish(BossFightEnded{false, 4, 12});
         },
         {"fail DeadLandLevel12 no enough attack"}},
        {"a boss fight won",
         [](GameEvents& e) {
             // A victory is silent here because the completed mission is reported by the level
             // change.
             e.publish(BossFightEnded{true, 4, 12});
         },
         {}},
        {"a hero attribute",
         [](GameEvents& e) {
             // The attribute's index 2 becomes part of the event's name, while the parameter stays
             // 1.
             e.publish(HeroUpgraded{false, 2});
         },
         {R"(event HeroAttri2Level {"Levels":1})"}},
        {"a boost skill level",
         [](GameEvents& e) {
             // The first value picks between boost skill and attribute, which have separate names
             // for the same index.
             e.publish(HeroUpgraded{true, 0});
         },
         {R"(event HeroSkill0Level {"Levels":1})"}},
        {"a boost skill started",
         [](GameEvents& e) { e.publish(BoostSkillStarted{4}); },
         {"event HeroSkill4Used " + times}},
        {"a new best helmet",
         [](GameEvents& e) {
             // The 9 is not sent: the report counts one more best helmet and does not say how good
             // it is.
             e.publish(NewBestItem{2, 9});
         },
         {R"(event HelmetLevel {"ItemLevel":1})"}},
        {"a cell", [](GameEvents& e) { e.publish(CellBought{1}); }, {R"(event ArmorExtraCells {"extraCellNum":1})"}},
        {"a cell's video",
         [](GameEvents& e) { e.publish(CellVideoWatched{2}); },
         {"event ClickAdsBuyCellIndex2 " + times}},
        {"a shop row for gems",
         [](GameEvents& e) {
             // Spending gems is reported with its price, as an item use; the 3 does not appear.
             e.publish(ItemBought{1, 3, Currency::Gems, 25});
         },
         {"itemUse ShopBuyArmorDiamond 25.0"}},
        {"a shop row for gold",
         [](GameEvents& e) {
             // The same purchase as above, but gold spent in the shop is not reported.
             e.publish(ItemBought{1, 3, Currency::Gold, 25});
         },
         {}},
        {"a shop row for a video",
         [](GameEvents& e) {
             // Both numbers go into the name, so each pair of board and level is an event of its
             // own.
             e.publish(ItemGotByVideo{0, 15});
         },
         {"event ClickAdsBuyEquipsTypeIndex0Level15 " + times}},
        {"all pets fight",
         [](GameEvents& e) {
             // The -1 stands for no single pet, and the name accordingly carries no pet number.
             e.publish(PetBought{PetPurchase::AllPetsFight, -1, Currency::Gems, 50});
         },
         {"itemUse AllPetFightDiamond 50.0"}},
        {"a pet's attack",
         [](GameEvents& e) {
             // Unlike a shop row, a pet upgrade for gold is counted, but its price of 9 is left
             // out.
             e.publish(PetBought{PetPurchase::NormalAttack, 1, Currency::Gold, 9});
         },
         {"event PetNormalUpdateAtkTimes1 " + times}},
        {"a pet's skill attack",
         [](GameEvents& e) {
             e.publish(PetBought{PetPurchase::SkillAttack, 0, Currency::Gold, 9});
         },
         {"event PetSkillUpdateAtkTimes0 " + times}},
        {"a pet's skill rate",
         [](GameEvents& e) {
             // Paid in gems, so it is an item use with its price, and the pet's number comes at
             // the end of the name.
             e.publish(PetBought{PetPurchase::SkillRate, 3, Currency::Gems, 8});
         },
         {"itemUse PetSkillUpdateRateDiamond3 8.0"}},
        {"an ammunition box",
         [](GameEvents& e) { e.publish(AmmunitionBoxBought{40}); },
         {"itemUse AmunitionBuyDiamond 40.0", "event AmunitionBuyTimes " + times}},
        {"a boss box for gems",
         [](GameEvents& e) { e.publish(BossBoxOpened{true}); },
         {"event OpenDropBoxByDiamond " + times}},
        {"a boss box for a video", [](GameEvents& e) { e.publish(BossBoxOpened{false}); }, {}},
        {"offline gold for gems",
         [](GameEvents& e) { e.publish(OfflineGoldForGems{5}); },
         {"event offlineGoldByDiamond " + times}},
        {"the surprise opened", [](GameEvents& e) { e.publish(SurpriseOpened{}); }, {"event ClickSuprise " + times}},
        {"the surprise accepted",
         [](GameEvents& e) { e.publish(SurpriseAccepted{}); },
         {"event AcceptSupriseADS " + times}},
        {"a video asked for offline gold",
         [](GameEvents& e) { e.publish(VideoAsked{VideoFor::OfflineGold}); },
         {"event offlineGoldByADS " + times}},
        {"a video asked for a boss box",
         [](GameEvents& e) { e.publish(VideoAsked{VideoFor::BossBox}); },
         {"event OpenDropBoxByADS " + times}},
        {"a video asked for a quest's bonus",
         [](GameEvents& e) { e.publish(VideoAsked{VideoFor::DailyQuestBonus}); },
         {"event GetDailyQuestBonusByADS " + times}},
        {"a video that paid a revival",
         [](GameEvents& e) {
             e.publish(VideoEnded{"p", true, VIDEO_ADS_REWARD_TYPE::BOSS_FIGHT_REVIVE});
         },
         {"event ClickAdsRevive " + times}},
        {"a video that paid pet shards",
         [](GameEvents& e) {
             e.publish(VideoEnded{"p", true, VIDEO_ADS_REWARD_TYPE::FREE_PET_SHARDS});
         },
         {"event ClickFreePetShards " + times}},
        {"a video that paid a cell (told by the cell)",
         [](GameEvents& e) {
             // The cell publishes CellVideoWatched, which has its own report; one from here as
             // well would count the video twice.
             e.publish(VideoEnded{"p", true, VIDEO_ADS_REWARD_TYPE::BUY_MERGE_CELL});
         },
         {}},
        {"a video closed early",
         [](GameEvents& e) {
             // The false means the reward was not earned, and a video without its reward is not
             // counted.
             e.publish(VideoEnded{"p", false, VIDEO_ADS_REWARD_TYPE::AUTO_MERGE});
         },
         {}},
        {"a video whose watch flag took it",
         [](GameEvents& e) {
             // No reward type is given, so there is nothing to name a report after, although the
             // video was watched.
             e.publish(VideoEnded{"p", true});
         },
         {}},
    };
    for (const Case& c : cases) {
        // A new set for each case keeps one event's reports out of the next. The two lines of the
        // start are dropped before publishing.
        Reports r;
        r.lines.clear();
        c.publish(r.events);
        EXPECT_EQ(r.lines, c.sent) << c.what;
    }
}

TEST(AnalyticsReports, NothingIsSentOnceTheReportsAreGone) {
    std::vector<std::string> lines;
    fb::Services services;
    services.setAnalytics(std::make_unique<Recorder>(lines));
    GameEvents events;
    {
        AnalyticsReports reports;
        reports.start(services, events);
    }
    // Drops what the start sent, so that a line found below can come only from the event.
    lines.clear();
    events.publish(SurpriseOpened{});
    EXPECT_TRUE(lines.empty());
}

} // namespace
} // namespace forgebound
