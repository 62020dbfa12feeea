// One game played in turn on two devices by the automatic player, through the real cloud stores:
// the local store on a shared directory and one Redis account on a server of the test's own.
// Every session after the first downloads the other device's game and gets exactly what it
// uploaded, every upload finishes, and the cloud game only moves forward.
#include "app/TwoDevices.h"
#include "app/GameSetup.h"
#include "backends/services/RedisCloudStore.h"
#include "tests/support/RedisServer.h"

#include "platform/Engine.h"
#include "platform/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace forgebound {
namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("fb-twodevices-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Four sessions of 150 s, a quarter of an hour apart; `cloud` sets each engine's shared store.
fb::Json playTwoDevices(const fs::path& dir, const std::function<void(fb::Engine&)>& cloud) {
    TwoDevicesRun run;
    run.sessions = 4;
    run.play = 150;
    run.away = 900;
    run.firstScript = "date 2030-01-01T08:00:00\n";
    run.makeEngine = [&](int device) {
        fb::EngineConfig config;
        config.seed = 7;
        config.dataDir = FB_SOURCE_DIR "/data";
        config.saveDir = dir / ("device" + std::to_string(device + 1));
        config.language = "English";
        config.logToStderr = false;
        config.backgroundSaves = true;
        auto engine = std::make_unique<fb::Engine>(config);
        setupGame(*engine);
        cloud(*engine);
        engine->loadScene(firstScene(*engine));
        return engine;
    };
    return runTwoDevices(run);
}

void expectNothingLostOrDoubled(const fb::Json& summary) {
    const fb::Json& devices = summary["devices"];
    EXPECT_TRUE(devices["problems"].empty()) << devices["problems"].dump(2);
    ASSERT_EQ(devices["list"].size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const fb::Json& s = devices["list"][i];
        EXPECT_EQ(s["device"], i % 2 + 1);
        EXPECT_EQ(s["download"], i == 0 ? "none" : "downloaded") << "session " << i + 1;
        EXPECT_EQ(s["upload"], "uploaded") << "session " << i + 1;
    }
    // The last session went on from all that came before.
    EXPECT_GT(devices["list"][3]["cloudGame"]["kills"].get<int64_t>(),
              devices["list"][0]["cloudGame"]["kills"].get<int64_t>());
}

TEST(TwoDevices, ShareOneLocalCloudStoreWithoutLosingOrDoublingAnything) {
    const fs::path dir = freshDir("local");
    expectNothingLostOrDoubled(playTwoDevices(dir, [&](fb::Engine& e) { shareLocalCloud(e, dir / "cloud"); }));
    fs::remove_all(dir);
}

TEST(TwoDevices, ShareOneRedisAccountWithoutLosingOrDoublingAnything) {
    const fs::path dir = freshDir("redis");
    RedisServer server(dir / "server");
    if (!server.available()) GTEST_SKIP() << RedisServer::skipReason();
    expectNothingLostOrDoubled(playTwoDevices(dir, [&](fb::Engine& e) {
        e.services().setCloud(std::make_unique<fb::RedisCloudStore>(server.settings("player"), e.log()));
    }));
    fs::remove_all(dir);
}

} // namespace
} // namespace forgebound
