// Sound output behind a device interface: the SDL front end plays through its mixer, headless
// runs and tests use the silent device, which remembers what it was asked to play.
#pragma once

#include <string>
#include <vector>

namespace fb {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Plays a short clip once, by name ("SoundNormalButton"), at volume 0..1.
    virtual void playSound(const std::string& clip, float volume) = 0;
    // Starts a music clip (replacing the current one), looping if asked.
    virtual void playMusic(const std::string& clip, float volume, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
};

// Plays nothing; keeps the names of the clips played, for tests and the headless summary.
class SilentAudioDevice : public AudioDevice {
public:
    void playSound(const std::string& clip, float) override { played_.push_back(clip); }
    void playMusic(const std::string& clip, float, bool) override { music_ = clip; }
    void stopMusic() override { music_.clear(); }
    void setMusicVolume(float) override {}
    const std::vector<std::string>& played() const { return played_; }
    const std::string& music() const { return music_; }

private:
    std::vector<std::string> played_;
    std::string music_;
};

} // namespace fb
