/*
 * Checks the mixer device and the synthesizer behind it against each other, with SDL's dummy
 * driver in place of a sound card. A recipe file or a hand-made set of clips goes in, and the
 * tests compare what the device lists, logs and puts on the mixer with what the synthesizer yields
 * by itself. Tests that open a device select the drivers first, because SDL reads that choice from
 * the environment when audio starts. Those that only synthesize need neither driver nor log.
 */
#include "SdlFixture.h"

#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SoundSynth.h"
#include "platform/Error.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = FB_SOURCE_DIR "/data/sounds/sounds.json";

// The chunk a clip plays: music plays on the mixer's channel 0, which nothing else takes.
const Mix_Chunk* chunkPlayed(fb::AudioDevice& device, const std::string& clip) {
    // Volume 0 is enough, as only the chunk on the channel matters. The returned chunk belongs to
    // the device and must not be used after it closes.
    device.playMusic(clip, 0, false);
    return Mix_GetChunk(0);
}

TEST(SdlAudio, EveryClipTheGamePlaysIsThereAndUnknownOnesWarnOnce) {
    sdltest::useTestDrivers();
    fb::Log log;
    log.setEcho(false);
    auto device = fb::SdlAudio::open(kSounds, log);
    // The cast gives null for any other kind of device, so the assertion has to come before the
    // first use of sdl.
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
    // A second, independent reading of the recipes. Comparing whole sets catches a recipe the
    // device lacks as well as a clip it lists without a recipe.
    fb::SoundSynth synth(kSounds);
    std::set<std::string> recipes;
    for (const std::string& name : synth.clipNames()) recipes.insert(name);
    for (const std::string& name : synth.musicNames()) recipes.insert(name);
    for (const auto& [alias, target] : synth.aliases()) recipes.insert(alias);
    EXPECT_EQ(clips, recipes);
    device->playMusic("MusicBattle", 0.5f, true);
    device->playSound("SoundNormalButton", 1);
    device->playSound("SoundNoSuchThing", 1);
    device->playSound("SoundNoSuchThing", 1);
    int warnings = 0;
    // Each line adds 0 or 1, so this counts lines naming the clip and ignores other messages.
    for (const auto& line : log.lines()) warnings += line.find("SoundNoSuchThing") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(SdlAudio, EachClipIsSynthesizedOnceAndAnAliasPlaysItsTargetsSamples) {
    fb::SdlAudio::Clips clips = fb::SdlAudio::synthesize(kSounds);
    fb::SoundSynth synth(kSounds);
    EXPECT_EQ(clips.sampleRate, synth.sampleRate());
    // The sum holds only if aliases add no entries and no name is both a clip and a piece of
    // music.
    EXPECT_EQ(clips.samples.size(), synth.clipNames().size() + synth.musicNames().size());
    EXPECT_EQ(clips.samples.at("SoundNormalButton"), synth.render("SoundNormalButton"));
    // Without an alias the loop below would check nothing and still pass.
    ASSERT_FALSE(synth.aliases().empty());
    EXPECT_EQ(clips.aliases, synth.aliases());
    // Together the two checks also rule out an alias of an alias: its target would have to be in
    // samples, where no alias may be.
    for (const auto& [alias, target] : clips.aliases) {
        EXPECT_FALSE(clips.samples.contains(alias)) << alias << " is rendered a second time";
        EXPECT_TRUE(clips.samples.contains(target)) << alias;
    }
}

TEST(SdlAudio, AMonoDevicePlaysTheSamplesThemselvesAndAnAliasItsTargetsChunk) {
    sdltest::useTestDrivers();
    fb::Log log;
    log.setEcho(false);
    // Both ends of the 16-bit range are included, so scaling, clamping or conversion on the way to
    // the mixer would show in the byte comparison.
    const std::vector<int16_t> beep = {0, 1200, -1200, 32767, -32768, 7};
    auto device = fb::SdlAudio::open(
        {22050, {{"SoundBeep", beep}, {"MusicHum", std::vector<int16_t>(22050, 300)}}, {{"SoundBoop", "SoundBeep"}}},
        log);
    auto* sdl = dynamic_cast<fb::SdlAudio*>(device.get());
    ASSERT_NE(sdl, nullptr);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    // With any other format SDL_mixer would have to convert, and the chunks could no longer match
    // the samples byte for byte.
    ASSERT_EQ(std::tie(rate, format, channels), std::make_tuple(22050, Uint16(AUDIO_S16SYS), 1))
        << "the mixer opens in the clips' own format";
    const Mix_Chunk* chunk = chunkPlayed(*device, "SoundBeep");
    ASSERT_NE(chunk, nullptr);
    // alen counts bytes: 6 samples of 2 bytes give 12. The length is asserted because memcmp below
    // reads that many bytes from beep.
    ASSERT_EQ(chunk->alen, beep.size() * sizeof(int16_t));
    EXPECT_EQ(chunk->allocated, 0) << "the chunk copies the samples instead of playing them where they lie";
    EXPECT_EQ(std::memcmp(chunk->abuf, beep.data(), chunk->alen), 0);
    EXPECT_EQ(chunkPlayed(*device, "MusicHum")->alen, 22050u * sizeof(int16_t));
    // One chunk for both names, freed once when the device closes (a second free fails under ASan).
    EXPECT_EQ(chunkPlayed(*device, "SoundBoop"), chunk);
    device->playSound("SoundBoop", 1);
    device->playSound("SoundBeep", 1);
    EXPECT_EQ(sdl->clips(), (std::set<std::string>{"MusicHum", "SoundBeep", "SoundBoop"}));
}

TEST(SdlAudio, AnAliasOfNoClipFailsNamingIt) {
    sdltest::useTestDrivers();
    fb::Log log;
    log.setEcho(false);
    // The error has to come from opening the device, before anything is played. Returning normally
    // reaches the failure line.
    try {
        fb::SdlAudio::open({22050, {{"SoundBeep", {1, 2}}}, {{"SoundBoop", "SoundNone"}}}, log);
        ADD_FAILURE() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_NE(std::string(e.what()).find("alias \"SoundBoop\" plays \"SoundNone\""), std::string::npos) << e.what();
    }
}

TEST(SoundSynth, ClipsAreAudibleAndTheMusicLoopLastsItsBeats) {
    fb::SoundSynth synth(kSounds);
    for (const std::string& name : synth.clipNames()) {
        std::vector<int16_t> samples = synth.render(name);
        int peak = 0;
        // The peak is an int because the magnitude of -32768 does not fit in 16 bits.
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(samples.size(), 1000u) << name;
        EXPECT_GT(peak, 2000) << name << " is too quiet";
        EXPECT_LT(samples.size(), static_cast<size_t>(synth.sampleRate() * 2)) << name << " is not a short clip";
    }
    // 16 beats at 100 per minute.
    EXPECT_NEAR(synth.render("MusicBattle").size() / double(synth.sampleRate()), 16 * 0.6, 0.01);
    // A 44-byte header is followed by three samples of 2 bytes, 50 bytes in all.
    std::vector<uint8_t> wav = fb::SoundSynth::toWav({1, 2, 3}, 22050);
    EXPECT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
}

TEST(SoundSynth, BadRecipesFailWithTheClipAndTheProblem) {
    // The process id keeps test programs running at the same time from overwriting each other's
    // file.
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
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the synthesizer reads the file. Opening it again truncates the previous case.
        std::ofstream(file) << c.json;
        try {
            // Construction alone must report the problem; no clip is rendered here.
            fb::SoundSynth synth(file);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const fb::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    fs::remove(file);
}

} // namespace
