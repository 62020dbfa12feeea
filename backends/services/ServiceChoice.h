// Picks the implementations of the platform SDKs for an engine, after <data dir>/services.json and
// the environment, and hands them to the engine's Services: the local video simulator, the local
// analytics, and the cloud store and game services of the backend that "backend" (or
// FORGEBOUND_SERVICES) names. "local" (files beside the saves) is always there; the program adds
// the others it links, such as "redis", so a build without them leaves them out by not linking.
#pragma once

#include "backends/services/LocalAds.h"
#include "backends/services/RedisSettings.h"
#include "platform/Fields.h"

#include <functional>
#include <map>
#include <string>

namespace fb {

class Engine;

// What services.json says beyond the accounts: where the cloud copy, the leaderboards and the
// achievements live, and how the implementations are set up.
struct ServiceChoice {
    std::string backend = "local";
    std::string cloudDir; // the local cloud store's directory; "" = <save dir>/cloud
    RedisSettings redis;  // the "redis" backend's server and account
    LocalAdsSettings localAds;

    void fields(Fields& f) { f("cloudDir", cloudDir)("localAds", localAds)("backend", backend)("redis", redis); }
};

// Sets the cloud store and the game services of one backend on the engine's services.
using CloudBackend = std::function<void(Engine& engine, const ServiceChoice& choice)>;
// The backends a program offers beyond "local", by the name "backend" gives them.
using CloudBackends = std::map<std::string, CloudBackend>;

// Reads the settings (a bad file is logged and leaves the defaults where it is wrong), sets the
// accounts and every SDK on the engine. An unknown backend is logged and the local one used.
void chooseServices(Engine& engine, const CloudBackends& backends = {});

} // namespace fb
