#include "SdlFixture.h"

#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SoundSynth.h"
#include "platform/Error.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = FB_SOURCE_DIR "/data/sounds/sounds.json";

TEST(SdlAudio, EveryClipTheGamePlaysIsThereAndUnknownOnesWarnOnce) {
    sdltest::useTestDrivers();
    fb::Log log;
    log.setEcho(false);
    auto device = fb::SdlAudio::open(kSounds, log);
    auto* sdl = dynamic_cast<fb::SdlAudio*>(device.get());
    ASSERT_NE(sdl, nullptr) << "the dummy driver gives a mixer";
    EXPECT_EQ(sdl->driver(), "dummy");
    std::set<std::string> clips = sdl->clips();
    for (const char* name : {"SoundNormalButton",     "SoundPurchaseItem", "SoundCollectCash",
                             "SoundCollectDiamond",   "SoundMergItemDrop", "SoundMeleeWeapon",
                             "SoundMeleeKnifeWeapon", "SoundNotice",       "SoundQuestGet",
                             "SoundSkillUpdate",      "manVictoryVoice",   "girlVictoryVoice",
                             "manDeadVoice",          "girlDeadVoice",     "manAttackVoice",
                             "girlAttackVoice",       "SoundCoins",        "SoundGems",
                             "SoundMergeDrop",        "SoundHit",          "SoundCriticalHit",
                             "SoundVictory",          "SoundDeath",        "MusicBattle"})
        EXPECT_TRUE(clips.contains(name)) << name;
    device->playMusic("MusicBattle", 0.5f, true);
    device->playSound("SoundNormalButton", 1);
    device->playSound("SoundNoSuchThing", 1);
    device->playSound("SoundNoSuchThing", 1);
    int warnings = 0;
    for (const auto& line : log.lines()) warnings += line.find("SoundNoSuchThing") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(SdlAudio, EachNameIsSynthesizedOnceAndAnAliasPlaysItsTargetsSamples) {
    fb::SdlAudio::Clips clips = fb::SdlAudio::synthesize(kSounds);
    std::map<std::string, const std::vector<uint8_t>*> byName;
    for (const auto& [name, wav] : clips) EXPECT_TRUE(byName.emplace(name, &wav).second) << name << " twice";
    fb::SoundSynth synth(kSounds);
    ASSERT_FALSE(synth.aliases().empty());
    for (const auto& [alias, target] : synth.aliases()) {
        ASSERT_TRUE(byName.contains(alias) && byName.contains(target)) << alias;
        EXPECT_EQ(*byName[alias], *byName[target]) << alias;
    }
}

TEST(SoundSynth, ClipsAreAudibleAndTheMusicLoopLastsItsBeats) {
    fb::SoundSynth synth(kSounds);
    for (const std::string& name : synth.clipNames()) {
        std::vector<int16_t> samples = synth.render(name);
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(samples.size(), 1000u) << name;
        EXPECT_GT(peak, 2000) << name << " is too quiet";
        EXPECT_LT(samples.size(), static_cast<size_t>(synth.sampleRate() * 2)) << name << " is not a short clip";
    }
    // 16 beats at 100 per minute.
    EXPECT_NEAR(synth.render("MusicBattle").size() / double(synth.sampleRate()), 16 * 0.6, 0.01);
    std::vector<uint8_t> wav = fb::SoundSynth::toWav({1, 2, 3}, 22050);
    EXPECT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
}

TEST(SoundSynth, BadRecipesFailWithTheClipAndTheProblem) {
    fs::path file = fs::temp_directory_path() / ("fb-sounds-" + std::to_string(::getpid()) + ".json");
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"clips": {"SoundX": [{"wave": "organ"}]}})", "clip \"SoundX\" tone 1: unknown wave \"organ\""},
        {R"({"clips": {"SoundX": [{"volume": 3}]}})", "\"volume\" must be a number"},
        {R"({"clips": {"SoundX": [{"pitch": 3}]}})", "unknown key \"pitch\""},
        {R"({"music": {"MusicX": {"tracks": [{"notes": "H9:1"}]}}})", "\"H9:1\" is not a note"},
        {R"({"aliases": {"SoundY": "SoundNone"}})", "alias \"SoundY\""},
    };
    for (const Case& c : cases) {
        std::ofstream(file) << c.json;
        try {
            fb::SoundSynth synth(file);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const fb::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    fs::remove(file);
}

} // namespace
