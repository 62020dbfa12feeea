// Sound output behind a device interface: the SDL front end plays through its mixer, headless
// runs and tests use the silent device, which remembers the latest it was asked to play.
#pragma once

#include <deque>
#include <string>

namespace fb {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Plays a short clip once, by name ("SoundNormalButton"), at volume 0..1.
    virtual void playSound(const std::string& clip, float volume) = 0;
    // Starts a music clip (replacing the current one), looping if asked.
    virtual void playMusic(const std::string& clip, float volume, bool loop) = 0;
    virtual void stopMusic() = 0;
    // Holds the music where it is, and lets it go on from there.
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
};

// Plays nothing; keeps the names of the latest clips played, for tests.
class SilentAudioDevice : public AudioDevice {
public:
    static constexpr size_t kKeptSounds = 100;

    void playSound(const std::string& clip, float) override {
        // Only the latest are kept: a game left running for days plays millions of sounds.
        played_.push_back(clip);
        if (played_.size() > kKeptSounds) played_.pop_front();
    }
    void playMusic(const std::string& clip, float, bool) override { music_ = clip; }
    void stopMusic() override {
        music_.clear();
        paused_ = false;
    }
    void pauseMusic() override { paused_ = !music_.empty(); }
    void resumeMusic() override { paused_ = false; }
    void setMusicVolume(float) override {}
    // The most recent sounds played (at most kKeptSounds), oldest first.
    const std::deque<std::string>& played() const { return played_; }
    const std::string& music() const { return music_; }
    // Whether the music is held where it was paused.
    bool musicPaused() const { return paused_; }

private:
    std::deque<std::string> played_;
    std::string music_;
    bool paused_ = false;
};

} // namespace fb
