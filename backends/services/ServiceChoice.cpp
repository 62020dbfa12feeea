/*
 * Sets up the engine's services in layers: defaults, then services.json, then the environment, so
 * a later layer wins. The ads and analytics are local whatever the backend; only the cloud store
 * and game services depend on it. A backend found in the map takes over completely, and any other
 * name ends in the local stores.
 */
#include "backends/services/ServiceChoice.h"

#include "backends/services/LocalAnalytics.h"
#include "backends/services/LocalCloudStore.h"
#include "backends/services/LocalGameServices.h"
#include "platform/Engine.h"
#include "platform/JsonFile.h"
#include "platform/SaveFiles.h"
#include "platform/Services.h"

#include <cstdlib>
#include <optional>

namespace fb {
namespace {

// services.json holds the accounts and the choice side by side; one strict reading reports a key
// that neither knows.
struct ServicesFile {
    // References, so one reading fills both of the caller's objects directly.
    ServiceSettings& accounts;
    ServiceChoice& choice;
    void fields(Fields& f) {
        accounts.fields(f);
        choice.fields(f);
    }
};

// Reads the leaderboard and achievement ids from the engine's services, so setSettings() must have
// run before.
void useLocalStores(Engine& engine, const ServiceChoice& choice) {
    Services& services = engine.services();
    const std::filesystem::path& saveDir = engine.saves().directory();
    services.setCloud(std::make_unique<LocalCloudStore>(
        choice.cloudDir.empty() ? saveDir / "cloud" : std::filesystem::path(choice.cloudDir), engine.log()));
    services.setGameServices(std::make_unique<LocalGameServices>(
        engine.saves(), engine.log(), services.settings().leaderboardIds, services.settings().achievementIds));
}

// Lists "local" first and then the map's keys in sorted order, each in quotes, for the error about
// an unknown backend.
std::string names(const CloudBackends& backends) {
    std::string list = "\"local\"";
    for (const auto& [name, backend] : backends) list += ", \"" + name + "\"";
    return list;
}

} // namespace

void chooseServices(Engine& engine, const CloudBackends& backends) {
    ServiceSettings accounts;
    ServiceChoice choice;
    std::filesystem::path path = engine.config().dataDir / "services.json";
    // The file is optional; anything else at its path (a directory, a file that cannot be read or
    // parsed) is reported with its name and the defaults are used.
    FileRead read = readFileText(path, JsonLimits{}.maxBytes);
    // A missing file passes silently and leaves the defaults as they are.
    if (read.status != FileReadStatus::Missing) {
        // Starts as the read error; when the file was read, parseJson gets the same string for its
        // own message.
        std::string problem = read.error;
        std::optional<Json> doc = read.status == FileReadStatus::Ok ? parseJson(read.text, problem) : std::nullopt;
        Json empty = Json::object();
        Fields f = Fields::reading(doc ? *doc : empty, path.string(), true);
        ServicesFile file{accounts, choice};
        if (doc)
            f.readValue(*doc, path.string(), file);
        else
            f.addError(path.string(), problem);
        // Errors do not stop the start-up: each is logged and the set-up goes on.
        for (const std::string& error : f.errors())
            engine.log().error(error + "; the service settings keep their defaults where they are wrong.");
    }
    Services& services = engine.services();
    // Comes before the backend is chosen because useLocalStores() takes its ids from these
    // settings. `accounts` is moved from and not used again.
    services.setSettings(std::move(accounts));
    services.setAds(std::make_unique<LocalAds>(choice.localAds, engine.log()));
    services.setAnalytics(
        std::make_unique<LocalAnalytics>(engine.saves().directory() / "analytics.jsonl", engine.log()));
    // An empty variable leaves the file's choice in force.
    if (const char* backend = std::getenv("FORGEBOUND_SERVICES"); backend && *backend) choice.backend = backend;
    choice.redis.readEnvironment();
    // The map is searched before the name is compared with "local", so an entry of that name would
    // replace the built-in stores.
    if (auto it = backends.find(choice.backend); it != backends.end()) {
        it->second(engine, choice);
        return;
    }
    if (choice.backend != "local")
        engine.log().error("Unknown services backend \"" + choice.backend + "\" (this build has " + names(backends) +
                           "); the local cloud store and game services are used.");
    useLocalStores(engine, choice);
}

} // namespace fb
