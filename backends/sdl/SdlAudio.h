// The game's audio device on SDL's own audio output: the clips and music loops of
// data/sounds/sounds.json, synthesized once (on a thread of their own, from the window's first
// frame on), mixed by a SoundMixer in SDL's audio callback (SDL converts the mono stream to what
// the sound card takes). The SDL front end opens it and hands it to the engine; without a sound
// card it falls back to SDL's dummy driver, and failing that to the silent device, with one log
// line.
#pragma once

#include "backends/sdl/SoundMixer.h"
#include "platform/Audio.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fb {

class Log;

class SdlAudio : public AudioDevice {
public:
    // Every clip and music loop of a recipe file as mono signed 16-bit samples, by name, and the
    // aliases that play one of them under a second name.
    struct Clips {
        int sampleRate = 44100; // Hz
        std::map<std::string, std::vector<int16_t>> samples;
        std::map<std::string, std::string> aliases; // alias -> the clip it plays
    };

    // Synthesizes every clip of `soundsFile` (no SDL call: any thread may do it). Throws fb::Error
    // for a bad recipe file.
    static Clips synthesize(const std::filesystem::path& soundsFile);
    // Opens the sound output with those clips, in mono at their rate; a missing sound card gives a
    // silent device instead of an error. Throws fb::Error for an alias of no clip.
    static std::unique_ptr<AudioDevice> open(Clips clips, Log& log);
    static std::unique_ptr<AudioDevice> open(const std::filesystem::path& soundsFile, Log& log) {
        return open(synthesize(soundsFile), log);
    }
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playSound(const std::string& clip, float volume) override;
    void playMusic(const std::string& clip, float volume, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    // The clips it can play, aliases included.
    std::set<std::string> clips() const;
    // The SDL audio driver in use ("alsa", "pulseaudio", "dummy").
    std::string driver() const;
    // The format the output was opened in (the clips' own: mono signed 16-bit at their rate).
    const SDL_AudioSpec& spec() const { return spec_; }

private:
    SdlAudio(Log& log, Clips clips);
    const SoundMixer::Samples* find(const std::string& clip);
    // Runs a change of the mixer while the audio callback cannot.
    template <class Change> void change(Change&& c) {
        SDL_LockAudioDevice(device_);
        c(mixer_);
        SDL_UnlockAudioDevice(device_);
    }
    static void fill(void* self, Uint8* stream, int bytes);

    Log& log_;
    std::map<std::string, std::vector<int16_t>> samples_;
    std::map<std::string, const SoundMixer::Samples*> byName_; // an alias has its target's samples
    std::set<std::string> warned_;
    SoundMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
};

} // namespace fb
