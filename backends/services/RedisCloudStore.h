// The cloud store on a Redis server: the account's values are one hash
// ("forgebound:{<account>}:cloud"; docs/services.md), of which this store keeps a local copy. start() fetches the
// hash; synchronise() writes the keys set here since, all in one HSET so the server never holds
// half an upload, and fetches the hash again, reporting keys that another device changed. The
// requests run on the client's thread; their events come from update() on the main thread. A
// failed request reports failure and keeps the local copy and the unsent keys as they were. When
// the server cannot be reached the store tries again with a growing delay (ServiceReconnect): a
// start that failed is made again, and reports started(true) once the server answers.
#pragma once

#include "backends/services/RedisClient.h"
#include "backends/services/ServiceReconnect.h"
#include "platform/CloudStore.h"

#include <map>
#include <memory>
#include <set>

namespace fb {

class Log;

class RedisCloudStore : public CloudStore {
public:
    RedisCloudStore(RedisSettings settings, Log& log);

    void start() override;
    bool isStarted() const override { return started_; }
    void synchronise() override;
    std::optional<std::string> getText(const std::string& key) const override;
    void setText(const std::string& key, const std::string& text) override;
    void update(double dt) override;

    // A request is on its way (tests wait for it).
    bool busy() const { return client_->busy(); }
    const ServiceReconnect& reconnect() const { return reconnect_; }
    // The hash of an account on the server.
    static std::string hashKey(const std::string& account) { return "forgebound:{" + account + "}:cloud"; }

private:
    using Values = std::map<std::string, std::string>;
    // The fetch of a start, made again after a failure.
    void submitStart();
    // Takes a fetched hash: keys set here and not yet sent stay as set.
    std::vector<std::string> takeFetched(const Values& cloud);

    Log& log_;
    std::string settingsProblem_;
    std::string hash_;
    bool starting_ = false;
    bool started_ = false;
    Values values_;                             // this device's view
    Values synced_;                             // the server as of the last fetch
    std::map<std::string, std::string> unsent_; // keys set here since the last sent write
    ServiceReconnect reconnect_;
    std::unique_ptr<RedisClient> client_;
};

} // namespace fb
