// The game's audio device on SDL_mixer: the clips and music loops of data/sounds/sounds.json,
// synthesized once (on a thread of their own, from the window's first frame on), play on the
// mixer's channels (music on a channel of its own). The SDL front end opens it and hands it to
// the engine; without a sound card it falls back to SDL's dummy driver, and failing that to the
// silent device, with one log line.
#pragma once

#include "platform/Audio.h"

#include <SDL_mixer.h>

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
    // silent device instead of an error. Throws fb::Error for a clip SDL_mixer cannot take or an
    // alias of no clip.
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

private:
    explicit SdlAudio(Log& log) : log_(log) {}
    void load(Clips clips);
    Mix_Chunk* find(const std::string& clip);

    Log& log_;
    // The samples that chunks play where they lie, when the device takes them as they are.
    std::map<std::string, std::vector<int16_t>> samples_;
    std::vector<Mix_Chunk*> owned_;            // each freed once
    std::map<std::string, Mix_Chunk*> chunks_; // by name; an alias has its target's
    std::set<std::string> warned_;
};

} // namespace fb
