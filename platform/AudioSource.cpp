/*
 * Sends sounds and music to the engine's audio, and tracks in two flags whether this source's
 * music was started and whether it is held. Sounds leave both flags alone, so stop, pause and
 * resume act on music only.
 */
#include "platform/AudioSource.h"

#include "platform/Audio.h"
#include "platform/Engine.h"

namespace fb {

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // A music source that goes away takes its music with it.
    if (playing_) stop();
}

void AudioSource::play() {
    if (clip.empty()) return;
    // Muted music is still started, at volume 0, so that unmuting can bring it in; a muted sound
    // is dropped.
    if (music) {
        engine().audio().playMusic(clip, audibleVolume(), loop);
        playing_ = true;
        paused_ = false;
    } else if (!mute) {
        engine().audio().playSound(clip, volume);
    }
}

void AudioSource::stop() {
    if (!playing_) return;
    engine().audio().stopMusic();
    playing_ = false;
    paused_ = false;
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    engine().audio().pauseMusic();
    paused_ = true;
}

void AudioSource::resume() {
    if (!paused_) return;
    engine().audio().resumeMusic();
    paused_ = false;
}

void AudioSource::playOneShot(const std::string& oneShotClip, float volumeScale) {
    if (mute || oneShotClip.empty()) return;
    engine().audio().playSound(oneShotClip, volume * volumeScale);
}

void AudioSource::setMute(bool muted) {
    mute = muted;
    if (playing_) engine().audio().setMusicVolume(audibleVolume());
}

void AudioSource::setVolume(float newVolume) {
    volume = newVolume;
    // While muted this sends 0; the new volume is heard after setMute(false).
    if (playing_) engine().audio().setMusicVolume(audibleVolume());
}

} // namespace fb
