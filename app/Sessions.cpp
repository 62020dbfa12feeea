/*
 * Plays a seeded series of simulated play sessions and checks that the game keeps its state and
 * its gold straight between them. runSessions draws a plan per session, writes it as a script of
 * date, wait, pause, resume and kill steps, and runs it headless on a fresh engine while an
 * AutoPlayer plays and a SessionWatch looks on before each frame. Afterwards it compares what the
 * watch recorded with the run's summary, the save file and the Handover of an earlier session. A
 * mismatch becomes a line in the "problems" list and does not stop the series. The engine has to
 * be destroyed before the save file is read, and the calendar date is carried from one session to
 * the next.
 */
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

// from_chars stops at the first character it cannot use, so the end check is what rejects "5s". It
// also parses "inf" and "nan", which isfinite then turns away. A rejected text can still have
// written to `out` ("12x" leaves 12 there), so a caller must go by the result.
bool number(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

// Splits at the first dash: "120-600" gives 120 and 600, and a lone "300" sets both ends to 300.
// "-5" fails because the part before its dash is empty. Reversed ends such as "600-120" fail too,
// which lets callers test just one end against a limit.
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
    // Stays empty when the scene has no window stack, so the caller's loop simply finds nothing to
    // check.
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
    // A ray that hits nothing counts as uncovered, and so does a hit on a child, since the
    // window's own buttons and labels lie over its middle.
    if (!hit || hit == &window || hit->isChildOf(&window)) return {};
    // Climbs from the object hit to its nearest stacked window, because the ray usually lands on
    // some inner part of it. A hit that belongs to no stacked window is not reported.
    for (const fb::Object* o = hit; o; o = o->parent())
        if (const auto* stacked = o->getComponent<StackedWindow>()) return stacked->neverWaits() ? "" : o->name();
    return {};
}

// One snapshot of the game, taken at load, at a save or from disk, so that the three can be
// compared. `known` tells a real reading from the zeros of a missing one; the comparison ignores
// it, so callers test it where that matters.
struct GameFacts {
    int64_t level = 0;
    double gold = 0;
    int64_t gems = 0;
    bool known = false;
    bool operator==(const GameFacts& o) const {
        // Level and gems must match exactly, while gold is a double and gets a tolerance of one
        // millionth of the amount, never less than 0.000001. At 2,000,000 gold a difference of 2
        // still counts as equal.
        return level == o.level && gems == o.gems && std::abs(gold - o.gold) <= 1e-6 * std::max(1.0, std::abs(o.gold));
    }
    std::string describe() const {
        std::ostringstream out;
        out << "level " << level << ", " << gold << " gold, " << gems << " gems";
        return out.str();
    }
};

GameFacts factsOf(const mergeGameController& g) {
    const gameSaveData::heroAttribute& hero = g.heroValues();
    return {g.levelInPlay(), hero.moneyNum, hero.diamondNum, true};
}

// The game the main save file on disk holds.
GameFacts savedGame(const std::filesystem::path& saveDir) {
    GameFacts facts;
    std::ifstream in(saveDir / kGameDataFile);
    if (!in) return facts;
    // With exceptions turned off, malformed JSON comes back as a discarded value, which is not an
    // object, so the next line returns facts that are not known.
    fb::Json doc = fb::Json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains(kGameDataTag)) return facts;
    const fb::Json& data = doc[kGameDataTag]["gameData"];
    facts.level = data.value("gameLevel", int64_t{0});
    facts.gold = data["heroGameAttri"].value("moneyNum", 0.0);
    facts.gems = data["heroGameAttri"].value("diamondNum", int64_t{0});
    facts.known = true;
    return facts;
}

// The gold booked under each reason of one side of the ledger.
const fb::Json& ledgerGold(const fb::Json& game, const char* side) {
    // Static, so the reference returned for a missing ledger stays valid after the call. The other
    // return points into `game`, which must outlive its use.
    static const fb::Json kNone = fb::Json::object();
    const fb::Json* p = &game;
    // Walks wallet, then the side, then gold. A step that is missing or not an object ends in the
    // empty object, so callers see no entries and need no checks of their own.
    for (const char* key : {"wallet", side, "gold"}) {
        if (!p->is_object() || !p->contains(key)) return kNone;
        p = &(*p)[key];
    }
    return *p;
}

// A reason that was never booked, or whose value is not a number, counts as 0.
double ledgerEntry(const fb::Json& game, const char* side, const char* reason) {
    const fb::Json& gold = ledgerGold(game, side);
    return gold.contains(reason) && gold[reason].is_number() ? gold[reason].get<double>() : 0;
}

// Gold the game earned by playing: everything booked as earned but the offline gold, a new
// game's first purse and a replaced game's difference.
double playedGold(const fb::Json& game) {
    // Sums by exclusion, so a newly introduced earning reason counts as played gold without a
    // change here. With 100 under some other reason, 40 under offlineGold and 10 under newGame,
    // the result is 100.
    double sum = 0;
    for (const auto& [reason, value] : ledgerGold(game, "earned").items())
        if (value.is_number() && reason != "offlineGold" && reason != "newGame" && reason != "restore")
            sum += value.get<double>();
    return sum;
}

// The levels of the worn weapon, armor and helmet in a game summary.
fb::Json wornLevels(const fb::Json& game) {
    fb::Json levels = fb::Json::array();
    for (const char* kind : {"weapon", "armor", "helmet"}) {
        // A slot that is missing or empty yields 0 instead of being skipped, so the array keeps
        // three entries and a position means the same slot in each session.
        const fb::Json* worn = game.contains("worn") && game["worn"].contains(kind) ? &game["worn"][kind] : nullptr;
        levels.push_back(worn && worn->is_object() ? worn->value("ID", 0) : 0);
    }
    return levels;
}

// How many times the offline gold was paid out: by its window's buttons, or by its video.
double offlineRate(const fb::Json& paidBy) {
    // Anything but a string means no payment was recorded. The rate is then 0, and so is the
    // amount runSessions accepts as owed.
    if (!paidBy.is_string()) return 0;
    const std::string& how = paidBy.get_ref<const std::string&>();
    // "plain" pays once and "gems5" five times; other texts, "video" among them, pay three times.
    return how == "plain" ? 1 : how == "gems5" ? 5 : 3;
}

// What one session saw of the game while it ran.
struct SessionWatch {
    GameFacts loaded;          // the game as it started (its purse: the ledger's start)
    GameFacts lastSaved;       // the game at its last save
    fb::DateTime lastSavedAt;  // the calendar then (the leave time that save wrote)
    bool lastSavedPaid = true; // its offline gold was handled by then, so that save renewed the leave time
    fb::DateTime offeredAt;    // the calendar when the offline gold window first showed
    bool offered = false;
    int64_t coveredChecks = 0, covered = 0;
    std::string coverNote;
    // Below zero until the game's data is first seen, which also makes it the guard for the
    // one-time setup in frame().
    int64_t startKills = -1;
    Subscription saving;

    // Runs before each frame, after the player has acted. It does nothing until the game exists
    // and has its save data, since the figures read before that would not be the loaded game's.
    void frame(fb::Engine& e, uint64_t frame) {
        mergeGameController* g = e.singleton<mergeGameController>();
        if (!g || !g->hasSaveData()) return;
        if (startKills < 0) {
            startKills = g->monstersKilled();
            loaded = factsOf(*g);
            // The handler captures this watch, the game and the engine by address, so the watch
            // must stay where it is while subscribed. Each save overwrites the previous record,
            // which leaves the last one standing when the session ends.
            saving = g->events().subscribe<GameSaving>([this, g, &e](const GameSaving&) {
                lastSaved = factsOf(*g);
                lastSavedAt = e.clock().now();
                lastSavedPaid = g->offlineGoldHandled();
            });
        }
        // Latched at the first sight of the window, because the time away is measured up to the
        // offer; a later showing must not move offeredAt.
        if (!offered)
            if (fb::Object* w = e.find("Canvas/offlineGoldObj"); w && w->activeInHierarchy()) {
                offered = true;
                offeredAt = e.clock().now();
            }
        // Casting rays is sampled at each 30th frame. The caller counts frames from 1, so the
        // first check comes at frame 30, and a cover that lasts only a few frames can go
        // unnoticed.
        if (frame % 30 != 0) return;
        for (fb::Object* window : mustAnswer(e)) {
            // Counts checks, not windows: two waiting windows in one sampled frame add 2.
            ++coveredChecks;
            if (std::string over = coveredBy(e, *window); !over.empty()) {
                ++covered;
                // Keeps the first case as the example for the problem text; later ones only raise
                // the count.
                if (coverNote.empty()) coverNote = window->name() + " under " + over;
            }
        }
    }
};

// What the last session left for the next one to find.
struct Handover {
    GameFacts committed;      // the game it last saved
    fb::DateTime committedAt; // when
    bool offlinePaid = true;  // that save renewed the leave time
};

} // namespace

// Starts from the defaults, so a setting left out keeps its default and a repeated one takes its
// last value.
std::optional<SessionPattern> SessionPattern::parse(std::string_view text, std::string& error) {
    SessionPattern p;
    if (text == "default" || text.empty()) return p;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        // Cuts off the item just taken. Without a further comma the rest becomes empty, which ends
        // the loop after this item.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const size_t eq = item.find('=');
        const std::string_view name = item.substr(0, eq),
                               value = eq == std::string_view::npos ? "" : item.substr(eq + 1);
        double a = 0;
        // Stays false when no name below matches, so an unknown name and a bad value end in the
        // same error.
        bool ok = false;
        if (name == "sessions") {
            // At least 1, because runSessions takes the session number modulo this count to find
            // the day's last session.
            ok = number(value, a) && a >= 1 && a <= 100 && a == std::floor(a);
            p.sessionsPerDay = static_cast<int>(a);
        } else if (name == "switches") {
            ok = number(value, a) && a <= 100 && a == std::floor(a);
            p.maxSwitches = static_cast<int>(a);
        } else if (name == "play") {
            // The lower limit of 10 s makes each session use up some of the run's seconds. With
            // sessions of zero length and no limit on days, the loop in runSessions would never
            // end.
            ok = range(value, p.minPlay, p.maxPlay) && p.minPlay >= 10;
        } else if (name == "switch") {
            // Testing the upper end is enough, since range() has already made sure that the lower
            // one does not exceed it.
            ok = range(value, p.minSwitch, p.maxSwitch) && p.maxSwitch <= 86400;
        } else if (name == "gap") {
            ok = range(value, p.minGap, p.maxGap) && p.maxGap <= 30 * 86400;
        } else if (name == "killed") {
            ok = number(value, p.killedShare) && p.killedShare <= 1;
        } else if (name == "night") {
            ok = number(value, p.night) && p.night <= 30 * 86400;
        } else if (name == "days") {
            // 0 is allowed and lifts the limit on days.
            ok = number(value, a) && a <= 3650 && a == std::floor(a);
            p.days = static_cast<int>(a);
        }
        if (!ok) {
            error = "'" + std::string(item) +
                    "' is not a session setting: expected sessions=N, switches=N, play=S-S (at least 10), "
                    "switch=S-S, gap=S-S, killed=SHARE (0 to 1), night=S or days=N, comma-separated, or 'default'";
            return std::nullopt;
        }
    }
    return p;
}

std::string SessionPattern::describe() const {
    // Written in the syntax parse() reads, so the text in a summary can serve as a setting again.
    // `days` is left out at 0, which is its default.
    return "sessions=" + std::to_string(sessionsPerDay) + ",play=" + seconds(minPlay) + "-" + seconds(maxPlay) +
           ",switches=" + std::to_string(maxSwitches) + ",switch=" + seconds(minSwitch) + "-" + seconds(maxSwitch) +
           ",killed=" + seconds(killedShare) + ",gap=" + seconds(minGap) + "-" + seconds(maxGap) +
           ",night=" + seconds(night) + (days > 0 ? ",days=" + std::to_string(days) : "");
}

fb::HeadlessOptions sessionOptions(const std::string& script, const std::string& name, std::string& purse) {
    fb::HeadlessOptions options;
    options.seconds = 0;
    options.script = fb::Script::parse(script, name);
    options.playAlongScript = true;
    options.summaryWriters.push_back(writeGameSummary);
    // The writer holds `purse` by reference and fills it when the summary is written, so the
    // caller's string must outlive the run. It leaves the summary itself alone.
    options.summaryWriters.push_back([&purse](fb::Engine& e, fb::Json&) { purse = purseProblem(e); });
    return options;
}

fb::Json runSessions(const SessionsRun& run) {
    const SessionPattern& p = run.pattern;
    // One generator serves the whole run, so the same seed and pattern give the same plans only
    // while the draws are made in the same order. An added or moved draw changes the sessions
    // after it.
    std::mt19937_64 rng(run.seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
    // The draw lies in [0, 1), so a share of 0 never happens and a share of 1 always does.
    auto chance = [&](double share) { return std::uniform_real_distribution<double>(0, 1)(rng) < share; };

    fb::Json list = fb::Json::array();
    fb::Json last, problems = fb::Json::array();
    fb::DateTime date;
    bool haveDate = false;
    // Parsed here only to find the starting date, where the last date step wins. The steps
    // themselves are played in the first session.
    const fb::Script first = fb::Script::parse(run.firstScript, "the script");
    for (const fb::ScriptStep& step : first.steps())
        if (step.kind == fb::ScriptStep::Kind::Date) {
            date = step.date;
            haveDate = true;
        }
    double played = 0, away = 0, offlineGold = 0, goldEarned = 0;
    int64_t switches = 0, kills = 0, surprises = 0, videos = 0, offlineGoldVideos = 0, killedSessions = 0,
            coveredChecks = 0;
    bool balanced = true;
    std::optional<Handover> previous;
    int64_t bossFalls = 0;
    double longestStall = 0, longestIdle = 0;
    // The small slack keeps a rounding remainder in `played` from starting one more session of
    // almost no length. A days limit of 2 with 6 sessions a day stops after 12 sessions, even if
    // seconds are left.
    for (int session = 0; played < run.seconds - 1e-9 && (p.days <= 0 || session < p.days * p.sessionsPerDay);
         ++session) {
        std::unique_ptr<fb::Engine> engine = run.makeEngine();
        // Without a date in the first script, the first engine's clock sets the starting day.
        if (!haveDate) {
            date = engine->clock().now();
            haveDate = true;
        }
        // The plan of this session: play, switch away and back, play... then leave.
        const double play = std::min(uniform(p.minPlay, p.maxPlay), run.seconds - played);
        // Truncating a draw from 0 to just under max + 1 makes each count equally likely: with at
        // most 3 switches, 0.7 gives 0 and 3.9 gives 3. The tiny subtraction keeps a draw at the
        // very top from giving 4.
        const int switchCount = p.maxSwitches > 0 ? static_cast<int>(uniform(0, p.maxSwitches + 1 - 1e-9)) : 0;
        const bool killed = chance(p.killedShare);
        std::ostringstream script;
        if (session == 0) script << run.firstScript << "\n";
        script << "date " << date.toIso() << "\n";
        double switchedAway = 0;
        // n switches cut the play time into n + 1 equal stretches: 300 s with 2 switches gives
        // three waits of 100 s. The last stretch leaves the loop before a switch, as the session's
        // end follows it.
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
        SessionWatch watch;
        uint64_t frame = 0;
        std::string purse;
        fb::HeadlessOptions options = sessionOptions(script.str(), "session " + std::to_string(session + 1), purse);
        options.beforeFrame = [&](fb::Engine& e) {
            player(e);
            watch.frame(e, ++frame);
        };
        fb::Json summary = fb::HeadlessRunner::run(*engine, options);
        const fb::Json& game = summary["game"];
        // Copied, because the engine that owns the configuration is destroyed on the next line.
        const std::filesystem::path saveDir = engine->config().saveDir;
        engine.reset(); // the process ends here; what it committed is on disk
        watch.saving.reset();

        const double sessionOffline = ledgerEntry(game, "earned", "offlineGold");
        const double sessionGold = playedGold(game);
        const int64_t endKills = game["kills"].is_number() ? game["kills"].get<int64_t>() : 0;
        // The game's kill count runs on across sessions, so the count at the start is taken off:
        // 120 at the end after 100 at the start gives 20. A count that went down gives 0, and
        // without a known start the whole count is used.
        const int64_t sessionKills =
            watch.startKills >= 0 ? std::max<int64_t>(0, endKills - watch.startKills) : endKills;
        const int64_t shown = game.contains("surprises") ? game["surprises"].value("shown", int64_t{0}) : 0;
        const int64_t rewarded = game.contains("ads") ? game["ads"].value("videosRewarded", int64_t{0}) : 0;
        const fb::Json offline = game.contains("offlineGold") ? game["offlineGold"] : fb::Json::object();
        // The purse as the game loaded, before anything was bought.
        if (watch.loaded.known && game.contains("wallet")) {
            // The player acts before the watch looks, so the snapshot may already lack money that
            // was just spent. The wallet's start figures replace it, and the snapshot stays as the
            // fallback.
            watch.loaded.gold = game["wallet"]["start"].value("gold", watch.loaded.gold);
            watch.loaded.gems = game["wallet"]["start"].value("gems", watch.loaded.gems);
        }
        // The offline gold's video comes with the offline gold; the pace counts the others.
        const int64_t offlineVideos = offline.value("paidBy", fb::Json()) == "video" ? 1 : 0;
        // Four rewarded videos with one of them for offline gold count as 3.
        const int64_t watched = std::max<int64_t>(0, rewarded - offlineVideos);
        const bool sessionBalanced = purse.empty();
        played += play;
        switches += switchCount;
        killedSessions += killed ? 1 : 0;
        offlineGold += sessionOffline;
        goldEarned += sessionGold;
        kills += sessionKills;
        surprises += shown;
        videos += watched;
        offlineGoldVideos += offlineVideos;
        coveredChecks += watch.coveredChecks;
        balanced = balanced && sessionBalanced;
        bossFalls += player.bossFalls();
        longestStall = std::max(longestStall, player.longestStallSeconds());
        longestIdle = std::max(longestIdle, player.longestIdleSeconds());

        const std::string where = "session " + std::to_string(session + 1) + ": ";
        auto problem = [&](const std::string& text) { problems.push_back(where + text); };
        if (!sessionBalanced) problem("the purse does not add up to the wallet's ledger: " + purse);
        if (watch.covered > 0) problem("a window that must be answered was covered: " + watch.coverNote);
        // Killed or ended in the background, the app comes back to the game it last saved.
        if (previous && previous->committed.known && watch.loaded.known && !(watch.loaded == previous->committed))
            problem("the game loaded (" + watch.loaded.describe() + ") is not the one last saved (" +
                    previous->committed.describe() + ")");
        // Works on the file as the finished session left it. A file that cannot be read gives
        // zeros, which differ from a saved game unless that one is all zeros too.
        if (watch.lastSaved.known && !(savedGame(saveDir) == watch.lastSaved))
            problem("the save file does not hold the game of the last save (" + watch.lastSaved.describe() + ")");
        // Offline gold: one offer at the start, paid once, for the time since the game last saved.
        if (offline.value("offers", 0) > 1) problem("offline gold was offered more than once");
        // An offer of 200 paid by video is worth 600. Only a payment above that is reported, with
        // a little slack for rounding.
        const double owed = offline.value("offered", 0.0) * offlineRate(offline.value("paidBy", fb::Json()));
        if (sessionOffline > owed * (1 + 1e-9) + 1e-6)
            problem("offline gold paid " + seconds(sessionOffline) + " for an offer worth " + seconds(owed));
        // Comparable only if the earlier save renewed the leave time; otherwise the game counts
        // from an older moment and a longer time away is right. Saved at 22:00 and offered at
        // 23:00, it should pay for 3600 s, give or take one.
        if (watch.offered && previous && previous->offlinePaid && previous->committed.known) {
            const double since = watch.offeredAt.secondsSince(previous->committedAt);
            const double paidFor = offline.value("secondsAway", 0.0);
            if (std::abs(paidFor - since) > 1)
                problem("offline gold paid for " + seconds(paidFor) + " s away, but the game was saved " +
                        seconds(since) + " s before the offer");
        }
        // A summary without this list yields null here, which loops as empty.
        for (const auto& line : summary["script_problems"]) problem(line.get<std::string>());

        // Away until the next session: a gap, or the night after the day's last session.
        const bool lastOfDay = (session + 1) % p.sessionsPerDay == 0;
        // With 6 sessions a day, the sixth, twelfth and so on are followed by the night, which
        // uses no random draw.
        const double gap = lastOfDay ? p.night : uniform(p.minGap, p.maxGap);
        fb::Json entry = {{"played", play},
                          {"switches", switchCount},
                          {"switchedAwaySeconds", switchedAway},
                          {"ended", killed ? "killed" : "background"},
                          {"awayAfter", gap},
                          {"offlineGold", sessionOffline},
                          {"gold", sessionGold},
                          {"kills", sessionKills},
                          {"surprises", shown},
                          {"videos", watched},
                          {"scene", game.value("scene", 0)},
                          {"level", game.value("level", 0)},
                          {"worn", wornLevels(game)},
                          {"offlineOffered", offline.value("offered", 0.0)},
                          {"bossFalls", player.bossFalls()},
                          {"longestStallSeconds", player.longestStallSeconds()}};
        list.push_back(entry);
        if (run.onSession) run.onSession(session + 1, entry);
        away += switchedAway + gap;
        // Advances by the planned times: 300 s of play, 60 s switched away and a gap of 1200 s
        // start the next session 1560 s later.
        date = date.addSeconds(play + switchedAway + gap);
        // A session that never saved leaves the older handover in place, since the next one should
        // then load that same earlier game.
        if (watch.lastSaved.known) previous = Handover{watch.lastSaved, watch.lastSavedAt, watch.lastSavedPaid};
        // Has to stay last: `game` refers into the summary and is used up to here.
        last = std::move(summary);
    }
    const double minutes = played / 60;
    auto perMinute = [&](double v) { return minutes > 0 ? v / minutes : 0.0; };
    // Added to the last session's summary, whose other parts describe that session alone. "kills"
    // at this level counts sessions ended by a kill, while the one under "totals" counts monsters.
    last["sessions"] = {
        {"pattern", p.describe()},
        {"count", list.size()},
        {"switches", switches},
        {"kills", killedSessions},
        {"playedSeconds", played},
        {"awaySeconds", away},
        {"offlineGoldCollected", offlineGold},
        {"offlineGoldVideos", offlineGoldVideos},
        {"totals", {{"surprises", surprises}, {"videos", videos}, {"kills", kills}, {"gold", goldEarned}}},
        {"perMinute",
         {{"surprises", perMinute(static_cast<double>(surprises))},
          {"videos", perMinute(static_cast<double>(videos))},
          {"kills", perMinute(static_cast<double>(kills))},
          {"gold", perMinute(goldEarned)}}},
        {"windowChecks", coveredChecks},
        {"ledgerBalanced", balanced},
        {"problems", problems},
        {"list", list}};
    // The automatic player's figures over all sessions (a stall or idle stretch within one).
    last["autoplay"] = {{"bossFalls", bossFalls},
                        {"longestStallSeconds", longestStall},
                        {"longestIdleSeconds", longestIdle},
                        {"goldEarned", goldEarned}};
    return last;
}

} // namespace forgebound
