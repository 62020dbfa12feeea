/*
 * Gives every clip and music loop of the recipe file a number, the index shared by names_, made_
 * and the page's buffers. Playing looks the number up, has the clip rendered and sent to the page
 * if it is not there yet, then plays by number. A loop not made yet is parked in waitingMusic_
 * instead, and prepareNext, called once a frame, makes and starts it before going on with the
 * remaining clips.
 */
#include "backends/web/WebAudio.h"

#include "backends/web/WebGlue.h"
#include "platform/Log.h"

#include <algorithm>

namespace fb {

std::unique_ptr<AudioDevice> WebAudio::open(const std::filesystem::path& soundsFile, Log& log, WebAudio*& made) {
    made = nullptr;
    // The recipes are read before the browser is asked, so a bad file throws even where there is
    // no WebAudio. `made` does not own the device; the returned pointer does.
    std::unique_ptr<WebAudio> device(new WebAudio(soundsFile, log));
    if (!fb_js_audio_open()) {
        log.warning("this browser has no WebAudio: the game plays silently");
        return std::make_unique<SilentAudioDevice>();
    }
    made = device.get();
    return device;
}

WebAudio::WebAudio(const std::filesystem::path& soundsFile, Log& log) : synth_(soundsFile), log_(log) {
    for (auto names : {synth_.clipNames(), synth_.musicNames()})
        for (std::string& name : names) {
            ids_[name] = static_cast<int>(names_.size());
            names_.push_back(std::move(name));
        }
    made_.assign(names_.size(), false);
    // An alias plays its clip's buffer.
    for (const auto& [alias, target] : synth_.aliases())
        if (auto it = ids_.find(target); it != ids_.end()) ids_[alias] = it->second;
}

int WebAudio::find(const std::string& clip) {
    if (auto it = ids_.find(clip); it != ids_.end()) return it->second;
    if (warned_.insert(clip).second)
        log_.warning("sound clip \"" + clip + "\" is not in data/sounds/sounds.json; not played");
    return -1;
}

void WebAudio::make(int id) {
    if (made_[static_cast<size_t>(id)]) return;
    std::vector<int16_t> samples = synth_.render(names_[static_cast<size_t>(id)]);
    fb_js_audio_add(id, samples.data(), static_cast<int>(samples.size()), synth_.sampleRate());
    made_[static_cast<size_t>(id)] = true;
}

bool WebAudio::prepareNext() {
    if (waitingMusic_) {
        Music music = *waitingMusic_;
        // Taken out before it is made, so the loop is started once.
        waitingMusic_.reset();
        make(music.id);
        fb_js_audio_music(music.id, music.volume, music.loop);
        // A pause that came while the loop waited had no loop to act on, so it is repeated here.
        if (music.paused) fb_js_audio_pause_music();
        return true;
    }
    while (nextToMake_ < names_.size() && made_[nextToMake_]) ++nextToMake_;
    if (nextToMake_ == names_.size()) return false;
    make(static_cast<int>(nextToMake_));
    return true;
}

void WebAudio::playSound(const std::string& clip, float volume) {
    int id = find(clip);
    // A silent sound returns before make(), which spares the synthesis.
    if (id < 0 || volume <= 0) return;
    make(id);
    fb_js_audio_play(id, std::clamp(volume, 0.f, 1.f));
}

void WebAudio::playMusic(const std::string& clip, float volume, bool loop) {
    int id = find(clip);
    if (id < 0) return;
    volume = std::clamp(volume, 0.f, 1.f);
    if (!made_[static_cast<size_t>(id)]) {
        // A loop takes long to make: the next frame makes it and starts it.
        fb_js_audio_stop_music();
        waitingMusic_ = Music{id, volume, loop, false};
        return;
    }
    // Drops an older loop still waiting, which would otherwise replace this one on the next frame.
    waitingMusic_.reset();
    fb_js_audio_music(id, volume, loop);
}

void WebAudio::stopMusic() {
    waitingMusic_.reset();
    fb_js_audio_stop_music();
}

void WebAudio::pauseMusic() {
    if (waitingMusic_) waitingMusic_->paused = true;
    fb_js_audio_pause_music();
}

void WebAudio::resumeMusic() {
    if (waitingMusic_) waitingMusic_->paused = false;
    fb_js_audio_resume_music();
}

void WebAudio::setMusicVolume(float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    if (waitingMusic_) waitingMusic_->volume = volume;
    fb_js_audio_music_volume(volume);
}

} // namespace fb
