// A sound or music player on a scene object. A sound source plays its clip once per play();
// a music source (`music` true) owns the engine's music channel while it plays. Game components
// hold references to sources in the scene (the music player, the sound-effect player, the hero's
// voice) and play, mute and stop them; everything is played through engine().audio().
#pragma once

#include "platform/Component.h"

#include <string>

namespace fb {

class AudioSource : public ComponentOf<AudioSource> {
public:
    static constexpr const char* kTypeName = "AudioSource";

    std::string clip;  // clip name ("SoundNormalButton")
    float volume = 1;  // 0..1
    bool loop = false; // music only: start again at the end
    bool mute = false; // a muted source plays nothing; muted music keeps running silently
    bool playOnAwake = false;
    bool music = false; // routes the clip to the music channel

    void fields(Fields& f) override {
        f("clip", clip)("volume", volume)("loop", loop)("mute", mute)("playOnAwake", playOnAwake)("music", music);
    }
    void awake() override;
    void onDisable() override;

    // Plays `clip`: a sound once, music from the start (replacing what the channel played).
    void play();
    // Stops the music this source started; nothing for a sound already sent.
    void stop();
    // Holds the music this source plays where it is; resume() goes on from there.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Plays another clip once as a sound, at this source's volume times `volumeScale`.
    void playOneShot(const std::string& oneShotClip, float volumeScale = 1);
    // A music source that was played and not stopped (sounds are fire-and-forget).
    bool isPlaying() const { return playing_; }
    // Change mute or volume of a playing music source at once.
    void setMute(bool muted);
    void setVolume(float newVolume);

private:
    float audibleVolume() const { return mute ? 0.f : volume; }
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace fb
