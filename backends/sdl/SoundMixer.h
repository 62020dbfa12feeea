// The game's sounds mixed into one mono stream of signed 16-bit samples: up to kVoices sounds at
// once, each at its own volume, and one music clip beside them that may loop and be held where it
// is. It plays samples where they lie (they must outlive their play) and calls nothing: SdlAudio
// changes it under SDL's audio lock and mixes it in SDL's audio callback, and the tests mix it
// by hand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace fb {

class SoundMixer {
public:
    using Samples = std::vector<int16_t>;
    static constexpr size_t kVoices = 15; // sounds at once besides the music

    // Starts a sound at `volume` (0 to 1); with every voice busy it is dropped, as a phone would.
    void play(const Samples& samples, float volume);
    // Starts the music from its beginning, replacing what played; a loop starts over at its end.
    void playMusic(const Samples& samples, float volume, bool loop);
    void stopMusic() { music_ = {}; }
    // Holds the music where it is; resumeMusic() goes on from there.
    void pauseMusic() { musicHeld_ = true; }
    void resumeMusic() { musicHeld_ = false; }
    void setMusicVolume(float volume);

    // Writes the next samples of the stream: every playing voice added, at its volume, clipped
    // to the 16-bit range. Voices that reach their end are let go.
    void mix(std::span<int16_t> out);
    // The sounds that are playing (not counting the music).
    size_t playing() const;
    // Whether music plays or is held (not stopped, not run to its end).
    bool hasMusic() const { return music_.samples != nullptr; }

private:
    struct Voice {
        const Samples* samples = nullptr; // nullptr: a free voice
        size_t next = 0;
        int volume = 0; // 0 to kFullVolume
        bool loop = false;
    };
    static constexpr int kFullVolume = 256;
    static int volumeOf(float volume);
    // Adds the voice's next samples into `sum`; false once it has ended.
    static bool add(Voice& voice, std::span<int32_t> sum);

    std::array<Voice, kVoices> voices_{};
    Voice music_;
    bool musicHeld_ = false;
    std::vector<int32_t> sum_; // reused between mixes
};

} // namespace fb
