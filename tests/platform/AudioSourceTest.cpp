/*
 * Drives an audio source and compares the exact list of calls that reach a recording device, so an
 * extra or missing call fails a test just as a wrong one does. The fixture builds an engine that
 * owns the recorder and keeps a plain pointer to read it by. The last test needs neither: it fills
 * a source from a JSON node and checks its fields.
 */
#include "platform/AudioSource.h"

#include "platform/Audio.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

namespace {

// Remembers every call with its volume.
class RecordingDevice : public fb::AudioDevice {
public:
    void playSound(const std::string& clip, float volume) override {
        calls.push_back("sound " + clip + " " + fmt(volume));
    }
    void playMusic(const std::string& clip, float volume, bool loop) override {
        calls.push_back("music " + clip + " " + fmt(volume) + (loop ? " loop" : ""));
    }
    void stopMusic() override { calls.push_back("stop"); }
    void pauseMusic() override { calls.push_back("pause"); }
    void resumeMusic() override { calls.push_back("resume"); }
    void setMusicVolume(float volume) override { calls.push_back("volume " + fmt(volume)); }
    // The cast cuts off the fraction, so the tests use volumes such as 1, 0.5 and 0.25, which a
    // float holds exactly and which give 100, 50 and 25.
    static std::string fmt(float v) { return std::to_string(static_cast<int>(v * 100)); }
    std::vector<std::string> calls;
};

struct Fixture {
    Fixture() {
        auto owned = std::make_unique<RecordingDevice>();
        device = owned.get();
        // The recorder moves into the engine, so the pointer kept in device is valid only as long
        // as the engine holds it.
        engine.setAudioDevice(std::move(owned));
    }
    static fb::EngineConfig quiet() {
        fb::EngineConfig c;
        c.logToStderr = false;
        return c;
    }
    fb::Engine engine{quiet()};
    RecordingDevice* device = nullptr;
};

TEST(AudioSource, SoundsPlayOnceAndMutedSoundsNot) {
    Fixture f;
    auto& source = f.engine.createObject("sfx").addComponent<fb::AudioSource>();
    source.clip = "SoundNormalButton";
    source.volume = 0.5f;
    source.play();
    // The second argument scales the source's own volume: 0.5 * 0.5 is recorded as 25.
    source.playOneShot("SoundPurchaseItem", 0.5f);
    source.setMute(true);
    source.play();
    source.playOneShot("SoundQuestGet");
    // The two muted calls leave no entry at all, not one with volume 0.
    EXPECT_EQ(f.device->calls, (std::vector<std::string>{"sound SoundNormalButton 50", "sound SoundPurchaseItem 25"}));
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, MusicOwnsTheChannelUntilStoppedOrDisabled) {
    Fixture f;
    fb::Object& object = f.engine.createObject("music");
    auto& source = object.addComponent<fb::AudioSource>();
    source.clip = "BattleTheme";
    source.music = true;
    source.loop = true;
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // Muting music that is playing only turns the channel down. It arrives as "volume 0" and then
    // "volume 100", with no stop and no second start.
    source.setMute(true);
    source.setMute(false);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    source.play();
    // Deactivating the object ends the music like stop() does, which gives the second "stop" in
    // the list.
    object.setActive(false);
    EXPECT_EQ(f.device->calls, (std::vector<std::string>{"music BattleTheme 100 loop", "volume 0", "volume 100", "stop",
                                                         "music BattleTheme 100 loop", "stop"}));
}

TEST(AudioSource, PausedMusicGoesOnWhereItWasAndStopEndsThePause) {
    Fixture f;
    auto& source = f.engine.createObject("music").addComponent<fb::AudioSource>();
    source.clip = "BattleTheme";
    source.music = true;
    source.pause(); // nothing plays yet
    EXPECT_FALSE(source.isPaused());
    source.play();
    source.pause();
    // Repeating a pause or a resume sends nothing, so each pair of calls adds one entry.
    source.pause();
    EXPECT_TRUE(source.isPaused());
    // Paused music still counts as playing.
    EXPECT_TRUE(source.isPlaying());
    source.resume();
    source.resume();
    EXPECT_FALSE(source.isPaused());
    source.pause();
    source.stop();
    EXPECT_FALSE(source.isPaused());
    // stop() has ended the pause, so this resume has nothing to continue and "stop" stays the last
    // entry.
    source.resume();
    EXPECT_EQ(f.device->calls, (std::vector<std::string>{"music BattleTheme 100", "pause", "resume", "pause", "stop"}));
}

TEST(AudioSource, PlayOnAwakeStartsWhenTheObjectComesAlive) {
    Fixture f;
    // Created apart from any object so that its fields can be set first. On an active object
    // addComponent<T>() wakes the component before it returns, too late for playOnAwake.
    auto made = f.engine.registry().create("AudioSource");
    ASSERT_TRUE(made);
    auto& source = static_cast<fb::AudioSource&>(*made);
    source.clip = "Intro";
    source.playOnAwake = true;
    fb::Object& object = f.engine.createObject("intro");
    object.addComponent(std::move(made));
    // The sound is there without a step(), so it started while the component was being attached.
    EXPECT_EQ(f.device->calls, (std::vector<std::string>{"sound Intro 100"}));
}

TEST(AudioSource, FieldsReadFromASceneNode) {
    fb::AudioSource source;
    fb::Json node = {{"clip", "Theme"}, {"volume", 0.3},       {"loop", true},
                     {"mute", true},    {"playOnAwake", true}, {"music", true}};
    fb::Fields f = fb::Fields::reading(node, "scene", true);
    f.readValue(node, "scene", source);
    EXPECT_TRUE(f.ok());
    EXPECT_EQ(source.clip, "Theme");
    EXPECT_FLOAT_EQ(source.volume, 0.3f);
    EXPECT_TRUE(source.loop && source.mute && source.playOnAwake && source.music);
}

} // namespace
