/*
 * Drives the mixer by hand, one buffer at a time, and compares the exact samples that come out.
 * Sounds and music are queued with play and playMusic; mixed() then pulls as many samples as a
 * test asks for, which is also what moves the playing positions on. A pull goes on where the last
 * one ended, so the order of calls within a test matters.
 */
#include "backends/sdl/SoundMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fb::SoundMixer;
using Samples = std::vector<int16_t>;

Samples mixed(SoundMixer& mixer, size_t count) {
    // The filler shows that mix overwrites the buffer: were the sounds added to it, silence would
    // read 12345.
    Samples out(count, 12345); // whatever was in the buffer before
    mixer.mix(out);
    return out;
}

TEST(SoundMixer, SoundsAddAtTheirVolumesAndClipAtTheEdgesOfTheRange) {
    const Samples a = {1000, -1000, 30000, -30000, 200};
    const Samples b = {500, 500, 30000, -30000};
    SoundMixer mixer;
    EXPECT_EQ(mixed(mixer, 3), (Samples{0, 0, 0})) << "silence without a sound";
    mixer.play(a, 1);
    mixer.play(b, 0.5f);
    // 1000 + 500 * 0.5 = 1250, and 30000 + 15000 = 45000 is clipped to 32767. The second sound has
    // four samples, so the fifth is 200 alone.
    EXPECT_EQ(mixed(mixer, 6), (Samples{1250, -750, 32767, -32768, 200, 0}));
    EXPECT_EQ(mixer.playing(), 0u) << "both ended within the buffer";
    // Nothing for a silent or empty sound; a volume above one is taken as one.
    mixer.play(a, 0);
    mixer.play({}, 1);
    EXPECT_EQ(mixer.playing(), 0u);
    mixer.play(a, 3);
    EXPECT_EQ(mixed(mixer, 2), (Samples{1000, -1000}));
}

TEST(SoundMixer, ASoundGoesOnAcrossBuffersAndEveryVoiceBusyDropsTheNextOne) {
    const Samples ramp = {1, 2, 3, 4, 5};
    SoundMixer mixer;
    mixer.play(ramp, 1);
    EXPECT_EQ(mixed(mixer, 3), (Samples{1, 2, 3}));
    EXPECT_EQ(mixer.playing(), 1u);
    EXPECT_EQ(mixed(mixer, 3), (Samples{4, 5, 0}));
    EXPECT_EQ(mixer.playing(), 0u);

    const Samples one = {1, 1};
    // The three plays beyond kVoices are dropped, so the ones add up to kVoices and not to kVoices
    // + 3.
    for (size_t i = 0; i < SoundMixer::kVoices + 3; ++i) mixer.play(one, 1);
    EXPECT_EQ(mixer.playing(), SoundMixer::kVoices);
    EXPECT_EQ(mixed(mixer, 1), (Samples{static_cast<int16_t>(SoundMixer::kVoices)}));
}

TEST(SoundMixer, TheMusicLoopsIsHeldWhereItIsAndStops) {
    const Samples music = {10, 20, 30};
    const Samples beep = {1};
    SoundMixer mixer;
    mixer.playMusic(music, 1, true);
    EXPECT_EQ(mixed(mixer, 5), (Samples{10, 20, 30, 10, 20}));
    mixer.pauseMusic();
    mixer.play(beep, 1);
    EXPECT_EQ(mixed(mixer, 2), (Samples{1, 0})) << "a held music is silent while sounds play on";
    mixer.resumeMusic();
    EXPECT_EQ(mixed(mixer, 2), (Samples{30, 10})) << "it goes on where it was held";
    mixer.setMusicVolume(0.5f);
    // The loop stands at its second sample here: 20 * 0.5 = 10. A restart from the first would
    // give 5.
    EXPECT_EQ(mixed(mixer, 1), (Samples{10}));
    mixer.stopMusic();
    EXPECT_FALSE(mixer.hasMusic());
    EXPECT_EQ(mixed(mixer, 1), (Samples{0}));

    mixer.playMusic(music, 1, false);
    EXPECT_EQ(mixed(mixer, 4), (Samples{10, 20, 30, 0}));
    EXPECT_FALSE(mixer.hasMusic()) << "music played once ends";
}

} // namespace
