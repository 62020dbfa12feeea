// The game scene on a fresh engine whose cloud store and game services are chosen by the test: the
// local stores on a shared cloud directory, or the Redis ones on a server of the test's own. Two
// CloudGames on two save directories play two devices of one player (or of two players).
#pragma once

#include "services/mergeCloudServicesController.h"
#include "services/mergeGameServiceController.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RedisServer.h"

#include <functional>
#include <string>

namespace forgebound::test {

// Which stores a game uses.
struct CloudBackend {
    std::string name;
    std::filesystem::path cloudDir; // the local stores' cloud account
    const RedisServer* redis = nullptr;
    std::string account = "alice";
};

class CloudGame : public GameHarness {
public:
    // A saved game with `gold` at `level`, on its own save directory `name`, started on `backend`.
    CloudGame(const CloudBackend& backend, const std::string& name, double gold, int32_t level);
    ~CloudGame();

    mergeCloudServicesController& cloud() {
        return *game().component<mergeCloudServicesController>(game().cloudServicesController);
    }
    mergeGameServiceController& services() {
        return *game().component<mergeGameServiceController>(game().gameServicesController);
    }
    // The summary's "game" object as a headless run would write it.
    fb::Json summary();
    // Steps frames (and gives the Redis thread real time) until `done` holds, at most `seconds` of
    // game time; whether it came true.
    bool runUntil(const std::function<bool()>& done, double seconds = 10);
    // The raw text of a save file of this game's directory ("" when missing).
    std::string fileText(const std::string& file);
    const std::filesystem::path& dir() const { return dir_; }
    // The hero runs and the first monster is ready, as after a player's first taps.
    void startFighting();

private:
    std::filesystem::path dir_;
};

} // namespace forgebound::test
