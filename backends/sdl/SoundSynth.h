// Synthesizes the game's sound clips and music loops from the recipes in data/sounds/sounds.json,
// so that no sound files need shipping: a clip is a few tones (waveform, gliding pitch, envelope),
// a music loop a few tracks of notes. The SDL audio device renders every recipe once at start-up.
#pragma once

#include "platform/Fields.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fb {

class SoundSynth {
public:
    // Reads and checks the recipes. Throws fb::Error naming the file, the clip and the problem.
    explicit SoundSynth(const std::filesystem::path& file);

    int sampleRate() const { return sampleRate_; }
    // Names of the clips and of the music loops (not the aliases).
    std::vector<std::string> clipNames() const;
    std::vector<std::string> musicNames() const;
    // Second names under which a clip plays too.
    const std::map<std::string, std::string>& aliases() const { return aliases_; }
    // Mono signed 16-bit samples of a clip or a music loop (one pass of it).
    std::vector<int16_t> render(const std::string& name) const;
    // A WAV file in memory holding mono samples, for SDL_mixer's loaders.
    static std::vector<uint8_t> toWav(const std::vector<int16_t>& samples, int sampleRate);

private:
    struct Tone {
        std::string wave;
        double from = 440, to = 440, start = 0, seconds = 0.1, volume = 0.5, attack = 0.005;
    };
    void addTones(std::vector<float>& out, const std::vector<Tone>& tones) const;

    int sampleRate_ = 44100;
    std::map<std::string, std::vector<Tone>> clips_;
    std::map<std::string, std::vector<Tone>> music_; // music as tones, one per note
    std::map<std::string, std::string> aliases_;
};

} // namespace fb
