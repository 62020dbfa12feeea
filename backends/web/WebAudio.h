// The game's audio device in the browser: the clips and music loops of data/sounds/sounds.json,
// synthesized once when the device opens, become WebAudio buffers on the page, which plays them
// once the first touch, click or key has let the page start sound (browsers require a gesture).
// The web front end opens it and hands it to the engine; a browser without WebAudio gets the
// silent device, with one log line.
#pragma once

#include "platform/Audio.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace fb {

class Log;

class WebAudio : public AudioDevice {
public:
    // Synthesizes every clip of `soundsFile` into the page. Throws fb::Error for a bad recipe file.
    static std::unique_ptr<AudioDevice> open(const std::filesystem::path& soundsFile, Log& log);

    void playSound(const std::string& clip, float volume) override;
    void playMusic(const std::string& clip, float volume, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

private:
    explicit WebAudio(Log& log) : log_(log) {}
    // The page's number of a clip or alias, or -1 (logged once).
    int find(const std::string& clip);

    Log& log_;
    std::unordered_map<std::string, int> ids_;
    std::set<std::string> warned_;
};

} // namespace fb
