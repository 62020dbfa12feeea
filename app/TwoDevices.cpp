/*
 * Alternates one game between two save directories, running a fresh headless engine for each
 * session. Within a session, a callback before each frame drives the automatic player and steps
 * through a fixed order: note the game that loaded, ask for the download, wait out the play time,
 * ask for the upload, read the cloud back, pause. The game found in the cloud and the date are
 * carried to the next session, which is checked against them. Problems are collected as text, so a
 * failed check does not stop the run.
 */
#include "app/TwoDevices.h"

#include "app/AutoPlayer.h"
#include "app/CloudSyncHabit.h"
#include "app/Sessions.h"
#include "backends/services/LocalCloudStore.h"
#include "core/GameProgress.h"
#include "core/GameSnapshot.h"
#include "core/mergeGameController.h"
#include "services/mergeCloudServicesController.h"

#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/SaveFiles.h"
#include "platform/Services.h"

#include <optional>
#include <sstream>

namespace forgebound {
namespace {

// Seconds a session may take for its upload after its play; a slower one is a problem.
constexpr double kUploadMargin = 60;

// Used for problem messages. Gold prints with the stream's default six significant digits, so two
// amounts that sameGame tells apart can look alike here.
std::string describe(const GameProgress& p) {
    std::ostringstream out;
    out << "scene " << p.scene << " level " << p.level << ", " << p.levelsCleared << " levels cleared, worn "
        << p.worn[0] << "/" << p.worn[1] << "/" << p.worn[2] << ", " << p.kills << " kills, " << p.gold << " gold, "
        << p.gems << " gems";
    return out.str();
}

// Gold may differ by one part in a billion of b's gold, and by 1e-9 when that gold is below 1: at
// 5e12 gold a gap of 5000 still passes. The other fields must match exactly.
bool sameGame(const GameProgress& a, const GameProgress& b) {
    return a.scene == b.scene && a.level == b.level && a.levelsCleared == b.levelsCleared && a.worn == b.worn &&
           a.kills == b.kills && a.gems == b.gems &&
           std::abs(a.gold - b.gold) <= 1e-9 * std::max(1.0, std::abs(b.gold));
}

// The game the engine's cloud store holds, as this device sees it.
std::optional<GameProgress> cloudGame(fb::Engine& engine) {
    fb::CloudStore& cloud = engine.services().cloud();
    // A key the store lacks becomes an empty text, and isComplete() then decides whether the two
    // parts make a game at all.
    GameSnapshot copy{cloud.getText(mergeCloudServicesController::kMainSaveKey).value_or(""),
                      cloud.getText(mergeCloudServicesController::kOtherSaveKey).value_or("")};
    return copy.isComplete() ? GameProgress::of(copy) : std::nullopt;
}

// The game the device's save files hold now.
std::optional<GameProgress> localGame(fb::Engine& engine, const mergeGameController& g) {
    std::optional<GameSnapshot> files = GameSnapshot::readLocal(engine.saves(), g.getMainSaveFileStr());
    return files ? GameProgress::of(*files) : std::nullopt;
}

} // namespace

void shareLocalCloud(fb::Engine& engine, const std::filesystem::path& dir) {
    if (dynamic_cast<fb::LocalCloudStore*>(&engine.services().cloud()))
        engine.services().setCloud(std::make_unique<fb::LocalCloudStore>(dir, engine.log()));
}

fb::Json runTwoDevices(const TwoDevicesRun& run) {
    fb::Json list = fb::Json::array(), problems = fb::Json::array(), last;
    std::optional<fb::DateTime> date;
    const fb::Script first = fb::Script::parse(run.firstScript, "the script");
    // Each date step overwrites the one before, so the script's last date counts. Without one, the
    // first engine's clock gives the date.
    for (const fb::ScriptStep& step : first.steps())
        if (step.kind == fb::ScriptStep::Kind::Date) date = step.date;
    std::optional<GameProgress> uploaded; // the game the last session left in the cloud
    for (int session = 0; session < run.sessions; ++session) {
        const int device = session % 2;
        std::unique_ptr<fb::Engine> engine = run.makeEngine(device);
        if (!date) date = engine->clock().now();
        std::ostringstream script;
        if (session == 0) script << run.firstScript << "\n";
        // Ended in the background once its upload is over (or when that takes too long).
        script << "date " << date->toIso() << "\nwait " << run.play + kUploadMargin << "\npause\nkill\n";

        AutoPlayer player;
        auto habit = std::make_unique<CloudSyncHabit>();
        // The reference is taken before the pointer is moved into the player. Moving a unique_ptr
        // leaves the habit where it is, so `sync` still reaches it.
        CloudSyncHabit& sync = *habit;
        player.addFirstHabit(std::move(habit));
        bool downloadAsked = false, uploadAsked = false, ended = false;
        std::optional<double> started;
        fb::ObjectRef gameSeen;
        std::optional<GameProgress> startedWith, left;
        // An empty text means no answer yet. The first session has nothing to download, so it
        // starts with an answer.
        std::string download = session == 0 ? "none" : "", upload;
        std::string purse;
        fb::HeadlessOptions options =
            sessionOptions(script.str(), "device session " + std::to_string(session + 1), purse);
        options.beforeFrame = [&](fb::Engine& e) {
            player(e);
            mergeGameController* g = e.singleton<mergeGameController>();
            if (!g || !g->hasSaveData()) return;
            if (!started) started = e.time().unscaledTime;
            // A game that begins (the device's own, or the download restarting with the cloud's):
            // its files are what it loaded.
            if (g->object().ref() != gameSeen) {
                // The latest game to begin wins: after a download restarts the game, startedWith
                // holds the reloaded game, which is the one compared with the upload.
                gameSeen = g->object().ref();
                startedWith = localGame(e, *g);
            }
            if (session > 0 && !downloadAsked) {
                sync.request(CloudSyncHabit::Step::Download);
                downloadAsked = true;
            }
            // Must stay ahead of the upload request below: both steps report through the same
            // outcome(), so a later read could take the upload's answer for the download's.
            if (downloadAsked && download.empty() && !sync.busy()) download = sync.outcome();
            if (!uploadAsked && e.time().unscaledTime - *started >= run.play && !sync.busy()) {
                sync.request(CloudSyncHabit::Step::Upload);
                uploadAsked = true;
            }
            if (uploadAsked && !ended && !sync.busy()) {
                upload = sync.outcome();
                // Read whatever the upload's outcome was, so the check for a cloud game set back
                // also covers failed uploads.
                left = cloudGame(e);
                ended = true;
                e.setApplicationPaused(true);
            }
        };
        fb::Json summary = fb::HeadlessRunner::run(*engine, options);
        engine.reset();

        const std::string where =
            "session " + std::to_string(session + 1) + " (device " + std::to_string(device + 1) + "): ";
        auto problem = [&](const std::string& text) { problems.push_back(where + text); };
        if (!purse.empty()) problem("the purse does not add up to the wallet's ledger: " + purse);
        for (const auto& line : summary["script_problems"]) problem(line.get<std::string>());
        if (session > 0 && download != "downloaded") problem("the other device's game was not taken: " + download);
        // Skipped when the download failed, which is already reported above, so one failure does
        // not give two problems.
        if (uploaded && startedWith && download == "downloaded" && !sameGame(*startedWith, *uploaded))
            problem("the game downloaded (" + describe(*startedWith) + ") is not the one the other device uploaded (" +
                    describe(*uploaded) + ")");
        if (upload != "uploaded") problem("the upload did not finish: " + (upload.empty() ? "no answer" : upload));
        if (uploaded && left && uploaded->isMoreAdvancedThan(*left))
            problem("the cloud game went back from " + describe(*uploaded) + " to " + describe(*left));
        fb::Json entry = {{"device", device + 1},
                          {"download", download},
                          {"upload", upload},
                          {"cloudGame", left ? left->toJson() : fb::Json(nullptr)}};
        list.push_back(entry);
        if (run.onSession) run.onSession(session + 1, entry);
        // When the cloud game cannot be read, the last known one stays as the measure for the next
        // session.
        if (left) uploaded = left;
        // With 300 seconds of play and 900 away, the next session starts 1200 seconds later; time
        // spent waiting for the upload is not counted.
        date = date->addSeconds(run.play + run.away);
        last = std::move(summary);
    }
    last["devices"] = {{"sessions", list.size()}, {"problems", problems}, {"list", list}};
    return last;
}

} // namespace forgebound
