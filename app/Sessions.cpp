#include "app/Sessions.h"

#include "app/AutoPlayer.h"
#include "app/GameSetup.h"
#include "backends/headless/HeadlessRunner.h"
#include "core/gameSaveData.h"
#include "core/mergeGameController.h"
#include "ui/StackedWindow.h"
#include "ui/WindowStack.h"

#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Object.h"
#include "platform/SaveFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace forgebound {
namespace {

bool number(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

bool range(std::string_view text, double& low, double& high) {
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return number(text, low) && number(text, high);
    return number(text.substr(0, dash), low) && number(text.substr(dash + 1), high) && low <= high;
}

std::string seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

// The open windows a player must answer (the video screen, which answers them, aside).
std::vector<fb::Object*> mustAnswer(fb::Engine& engine) {
    std::vector<fb::Object*> out;
    if (const WindowStack* stack = engine.findComponent<WindowStack>())
        for (StackedWindow* w : stack->openWindows())
            if (w->mustAnswer() && !w->neverWaits()) out.push_back(&w->object());
    return out;
}

// What a tap at the middle of the window reaches instead of it: the name of another stacked
// window, or "" when the window takes it. The video a window asked for plays over it on purpose.
std::string coveredBy(fb::Engine& engine, const fb::Object& window) {
    const fb::Rect r = window.uiFrame().drawn();
    const fb::Object* hit = engine.events().raycast({r.x + r.w / 2, r.y + r.h / 2});
    if (!hit || hit == &window || hit->isChildOf(&window)) return {};
    for (const fb::Object* o = hit; o; o = o->parent())
        if (const auto* stacked = o->getComponent<StackedWindow>()) return stacked->neverWaits() ? "" : o->name();
    return {};
}

struct GameFacts {
    int64_t level = 0;
    double gold = 0;
    int64_t gems = 0;
    bool known = false;
};

// The game the main save file on disk holds.
GameFacts savedGame(const std::filesystem::path& saveDir) {
    GameFacts facts;
    std::ifstream in(saveDir / kGameDataFile);
    if (!in) return facts;
    fb::Json doc = fb::Json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains(kGameDataTag)) return facts;
    const fb::Json& data = doc[kGameDataTag]["gameData"];
    facts.level = data.value("gameLevel", int64_t{0});
    facts.gold = data["heroGameAttri"].value("moneyNum", 0.0);
    facts.gems = data["heroGameAttri"].value("diamondNum", int64_t{0});
    facts.known = true;
    return facts;
}

double ledgerEntry(const fb::Json& game, const char* side, const char* reason) {
    const fb::Json* p = &game;
    for (const char* key : {"wallet", side, "gold"}) {
        if (!p->is_object() || !p->contains(key)) return 0;
        p = &(*p)[key];
    }
    return p->is_object() && p->contains(reason) && (*p)[reason].is_number() ? (*p)[reason].get<double>() : 0;
}

} // namespace

std::optional<SessionPattern> SessionPattern::parse(std::string_view text, std::string& error) {
    SessionPattern p;
    if (text == "default" || text.empty()) return p;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const size_t eq = item.find('=');
        const std::string_view name = item.substr(0, eq),
                               value = eq == std::string_view::npos ? "" : item.substr(eq + 1);
        double a = 0;
        bool ok = false;
        if (name == "sessions") {
            ok = number(value, a) && a >= 1 && a <= 100 && a == std::floor(a);
            p.sessionsPerDay = static_cast<int>(a);
        } else if (name == "switches") {
            ok = number(value, a) && a <= 100 && a == std::floor(a);
            p.maxSwitches = static_cast<int>(a);
        } else if (name == "play") {
            ok = range(value, p.minPlay, p.maxPlay) && p.minPlay >= 10;
        } else if (name == "switch") {
            ok = range(value, p.minSwitch, p.maxSwitch) && p.maxSwitch <= 86400;
        } else if (name == "gap") {
            ok = range(value, p.minGap, p.maxGap) && p.maxGap <= 30 * 86400;
        } else if (name == "killed") {
            ok = number(value, p.killedShare) && p.killedShare <= 1;
        } else if (name == "night") {
            ok = number(value, p.night) && p.night <= 30 * 86400;
        }
        if (!ok) {
            error = "'" + std::string(item) +
                    "' is not a session setting: expected sessions=N, switches=N, play=S-S (at least 10), "
                    "switch=S-S, gap=S-S, killed=SHARE (0 to 1) or night=S, comma-separated, or 'default'";
            return std::nullopt;
        }
    }
    return p;
}

std::string SessionPattern::describe() const {
    return "sessions=" + std::to_string(sessionsPerDay) + ",play=" + seconds(minPlay) + "-" + seconds(maxPlay) +
           ",switches=" + std::to_string(maxSwitches) + ",switch=" + seconds(minSwitch) + "-" + seconds(maxSwitch) +
           ",killed=" + seconds(killedShare) + ",gap=" + seconds(minGap) + "-" + seconds(maxGap) +
           ",night=" + seconds(night);
}

fb::Json runSessions(const SessionsRun& run) {
    const SessionPattern& p = run.pattern;
    std::mt19937_64 rng(run.seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
    auto chance = [&](double share) { return std::uniform_real_distribution<double>(0, 1)(rng) < share; };

    fb::Json list = fb::Json::array();
    fb::Json last, problems = fb::Json::array();
    fb::DateTime date;
    bool haveDate = false;
    const fb::Script first = fb::Script::parse(run.firstScript, "the script");
    for (const fb::ScriptStep& step : first.steps())
        if (step.kind == fb::ScriptStep::Kind::Date) {
            date = step.date;
            haveDate = true;
        }
    double played = 0, away = 0, offlineGold = 0, goldEarned = 0;
    int64_t switches = 0, kills = 0, surprises = 0, videos = 0, killedSessions = 0, coveredChecks = 0;
    bool balanced = true;
    GameFacts committed; // the game on disk when the last session was killed
    for (int session = 0; played < run.seconds - 1e-9; ++session) {
        std::unique_ptr<fb::Engine> engine = run.makeEngine();
        if (!haveDate) {
            date = engine->clock().now();
            haveDate = true;
        }
        // The plan of this session: play, switch away and back, play... then leave.
        const double play = std::min(uniform(p.minPlay, p.maxPlay), run.seconds - played);
        const int switchCount = p.maxSwitches > 0 ? static_cast<int>(uniform(0, p.maxSwitches + 1 - 1e-9)) : 0;
        const bool killed = chance(p.killedShare);
        std::ostringstream script;
        if (session == 0) script << run.firstScript << "\n";
        script << "date " << date.toIso() << "\n";
        double switchedAway = 0;
        for (int i = 0; i <= switchCount; ++i) {
            script << "wait " << play / (switchCount + 1) << "\n";
            if (i == switchCount) break;
            const double s = uniform(p.minSwitch, p.maxSwitch);
            switchedAway += s;
            script << "pause\nwait " << s << "\nresume\n";
        }
        // Ended by the system in the background the game saved on its pause; killed, it did not.
        script << (killed ? "kill\n" : "pause\nkill\n");

        AutoPlayer player;
        int64_t startKills = -1;
        int64_t sessionCovered = 0;
        std::string coverNote;
        const bool checkCommitted = committed.known; // the next load must find the game on disk
        GameFacts loaded;
        uint64_t frame = 0;
        fb::HeadlessOptions options;
        options.seconds = 0;
        options.script = fb::Script::parse(script.str(), "session " + std::to_string(session + 1));
        options.playAlongScript = true;
        options.summaryWriters.push_back(writeGameSummary);
        std::string purse;
        options.summaryWriters.push_back([&purse](fb::Engine& e, fb::Json&) { purse = purseProblem(e); });
        options.beforeFrame = [&](fb::Engine& e) {
            player(e);
            mergeGameController* g = e.singleton<mergeGameController>();
            if (startKills < 0 && g && g->hasSaveData()) {
                startKills = g->maxKillMonstersNum;
                const gameSaveData::heroAttribute& hero = g->currentHeroAttribute();
                loaded = {g->gameStutasData->gameData.gameLevel, hero.moneyNum, hero.diamondNum, true};
            }
            if (++frame % 30 != 0) return;
            for (fb::Object* window : mustAnswer(e)) {
                ++coveredChecks;
                if (std::string over = coveredBy(e, *window); !over.empty()) {
                    ++sessionCovered;
                    if (coverNote.empty()) coverNote = window->name() + " under " + over;
                }
            }
        };
        fb::Json summary = fb::HeadlessRunner::run(*engine, options);
        const fb::Json& game = summary["game"];
        const std::filesystem::path saveDir = engine->config().saveDir;
        engine.reset(); // the process ends here; what it committed is on disk

        const double sessionOffline = ledgerEntry(game, "earned", "offlineGold");
        const int64_t endKills = game["kills"].is_number() ? game["kills"].get<int64_t>() : 0;
        const int64_t sessionKills = startKills >= 0 ? std::max<int64_t>(0, endKills - startKills) : endKills;
        const int64_t shown = game.contains("surprises") ? game["surprises"].value("shown", int64_t{0}) : 0;
        const int64_t watched = game.contains("ads") ? game["ads"].value("videosRewarded", int64_t{0}) : 0;
        const bool sessionBalanced = purse.empty();
        played += play;
        switches += switchCount;
        killedSessions += killed ? 1 : 0;
        offlineGold += sessionOffline;
        goldEarned += player.goldEarned();
        kills += sessionKills;
        surprises += shown;
        videos += watched;
        balanced = balanced && sessionBalanced;
        const std::string where = "session " + std::to_string(session + 1) + ": ";
        if (!sessionBalanced) problems.push_back(where + "the purse does not add up to the wallet's ledger: " + purse);
        if (sessionCovered > 0) problems.push_back(where + "a window that must be answered was covered: " + coverNote);
        if (checkCommitted && loaded.known &&
            (loaded.level != committed.level || loaded.gems != committed.gems ||
             std::abs(loaded.gold - committed.gold) > 1e-6 * std::max(1.0, std::abs(committed.gold))))
            problems.push_back(where + "the game loaded after the kill is not the one last saved");
        for (const auto& problem : summary["script_problems"]) problems.push_back(where + problem.get<std::string>());

        // Away until the next session: a gap, or the night after the day's last session.
        const bool lastOfDay = (session + 1) % p.sessionsPerDay == 0;
        const double gap = lastOfDay ? p.night : uniform(p.minGap, p.maxGap);
        fb::Json entry = {{"played", play},
                          {"switches", switchCount},
                          {"switchedAwaySeconds", switchedAway},
                          {"ended", killed ? "killed" : "background"},
                          {"awayAfter", gap},
                          {"offlineGold", sessionOffline},
                          {"kills", sessionKills},
                          {"surprises", shown},
                          {"videos", watched}};
        list.push_back(entry);
        if (run.onSession) run.onSession(session + 1, entry);
        away += switchedAway + gap;
        date = date.addSeconds(play + switchedAway + gap);
        committed = savedGame(saveDir);
        last = std::move(summary);
    }
    const double minutes = played / 60;
    auto perMinute = [&](double v) { return minutes > 0 ? v / minutes : 0.0; };
    last["sessions"] = {
        {"pattern", p.describe()},
        {"count", list.size()},
        {"switches", switches},
        {"kills", killedSessions},
        {"playedSeconds", played},
        {"awaySeconds", away},
        {"offlineGoldCollected", offlineGold},
        {"totals", {{"surprises", surprises}, {"videos", videos}, {"kills", kills}, {"gold", goldEarned}}},
        {"perMinute",
         {{"surprises", perMinute(static_cast<double>(surprises))},
          {"videos", perMinute(static_cast<double>(videos))},
          {"kills", perMinute(static_cast<double>(kills))},
          {"gold", perMinute(goldEarned - offlineGold)}}},
        {"windowChecks", coveredChecks},
        {"ledgerBalanced", balanced},
        {"problems", problems},
        {"list", list}};
    return last;
}

} // namespace forgebound
