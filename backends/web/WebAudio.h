// The game's audio device in the browser: the clips and music loops of data/sounds/sounds.json
// become WebAudio buffers on the page, which plays them once the first touch, click or key has
// let the page start sound (browsers require a gesture). Synthesizing them all takes a phone a
// noticeable part of its start-up, so each is made when first played, and the web front end has
// the rest made one a frame (prepareNext) from the second frame on; a music loop asked for before
// it is made starts when it is, a frame later. The web front end opens it and hands it to the engine; a browser
// without WebAudio gets the silent device, with one log line.
#pragma once

#include "backends/sdl/SoundSynth.h"
#include "platform/Audio.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace fb {

class Log;

class WebAudio : public AudioDevice {
public:
    // Reads the recipes of `soundsFile`. Throws fb::Error for a bad recipe file. `made` is set to
    // the WebAudio device, or to nullptr when the browser has none (the silent device comes back).
    static std::unique_ptr<AudioDevice> open(const std::filesystem::path& soundsFile, Log& log, WebAudio*& made);

    void playSound(const std::string& clip, float volume) override;
    void playMusic(const std::string& clip, float volume, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    // Makes the next clip not made yet (a waiting music loop first); false when all are made.
    bool prepareNext();

private:
    struct Music {
        int id;
        float volume;
        bool loop;
        bool paused;
    };
    WebAudio(const std::filesystem::path& soundsFile, Log& log);
    // The page's number of a clip or alias, or -1 (logged once).
    int find(const std::string& clip);
    // Makes clip `id` on the page unless it is made.
    void make(int id);

    SoundSynth synth_;
    Log& log_;
    std::vector<std::string> names_; // by number
    std::vector<bool> made_;         // by number
    size_t nextToMake_ = 0;
    std::optional<Music> waitingMusic_; // asked for before it was made
    std::unordered_map<std::string, int> ids_;
    std::set<std::string> warned_;
};

} // namespace fb
