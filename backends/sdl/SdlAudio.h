// The game's audio device on SDL_mixer: the clips and music loops of data/sounds/sounds.json,
// synthesized once at start-up (on a thread of their own while SDL opens the window), play on the
// mixer's channels (music on a channel of its own). The SDL front end opens it and hands it to
// the engine; without a sound card it falls back to SDL's dummy driver, and failing that to the
// silent device, with one log line.
#pragma once

#include "platform/Audio.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fb {

class Log;

class SdlAudio : public AudioDevice {
public:
    // Every clip, music loop and alias of a recipe file as WAV files in memory, by name.
    using Clips = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

    // Synthesizes every clip of `soundsFile` (no SDL call: any thread may do it). Throws fb::Error
    // for a bad recipe file.
    static Clips synthesize(const std::filesystem::path& soundsFile);
    // Opens the sound output with those clips; a missing sound card gives a silent device instead
    // of an error.
    static std::unique_ptr<AudioDevice> open(const Clips& clips, Log& log);
    static std::unique_ptr<AudioDevice> open(const std::filesystem::path& soundsFile, Log& log) {
        return open(synthesize(soundsFile), log);
    }
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playSound(const std::string& clip, float volume) override;
    void playMusic(const std::string& clip, float volume, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

    // The clips it can play, aliases included.
    std::set<std::string> clips() const;
    // The SDL audio driver in use ("alsa", "pulseaudio", "dummy").
    std::string driver() const;

private:
    explicit SdlAudio(Log& log) : log_(log) {}
    Mix_Chunk* find(const std::string& clip);

    Log& log_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> warned_;
};

} // namespace fb
