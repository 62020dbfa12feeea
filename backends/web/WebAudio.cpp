#include "backends/web/WebAudio.h"

#include "backends/sdl/SoundSynth.h"
#include "backends/web/WebGlue.h"
#include "platform/Log.h"

#include <algorithm>

namespace fb {

std::unique_ptr<AudioDevice> WebAudio::open(const std::filesystem::path& soundsFile, Log& log) {
    SoundSynth synth(soundsFile);
    std::unique_ptr<WebAudio> device(new WebAudio(log));
    auto add = [&](const std::string& name) {
        std::vector<int16_t> samples = synth.render(name);
        int id = static_cast<int>(device->ids_.size());
        if (!fb_js_audio_add(id, samples.data(), static_cast<int>(samples.size()), synth.sampleRate())) return false;
        device->ids_[name] = id;
        return true;
    };
    for (const std::string& name : synth.clipNames())
        if (!add(name)) {
            log.warning("this browser has no WebAudio: the game plays silently");
            return std::make_unique<SilentAudioDevice>();
        }
    for (const std::string& name : synth.musicNames()) add(name);
    // An alias plays its clip's buffer.
    for (const auto& [alias, target] : synth.aliases())
        if (auto it = device->ids_.find(target); it != device->ids_.end()) device->ids_[alias] = it->second;
    return device;
}

int WebAudio::find(const std::string& clip) {
    if (auto it = ids_.find(clip); it != ids_.end()) return it->second;
    if (warned_.insert(clip).second)
        log_.warning("sound clip \"" + clip + "\" is not in data/sounds/sounds.json; not played");
    return -1;
}

void WebAudio::playSound(const std::string& clip, float volume) {
    int id = find(clip);
    if (id >= 0 && volume > 0) fb_js_audio_play(id, std::clamp(volume, 0.f, 1.f));
}

void WebAudio::playMusic(const std::string& clip, float volume, bool loop) {
    int id = find(clip);
    if (id >= 0) fb_js_audio_music(id, std::clamp(volume, 0.f, 1.f), loop);
}

void WebAudio::stopMusic() { fb_js_audio_stop_music(); }

void WebAudio::pauseMusic() { fb_js_audio_pause_music(); }

void WebAudio::resumeMusic() { fb_js_audio_resume_music(); }

void WebAudio::setMusicVolume(float volume) { fb_js_audio_music_volume(std::clamp(volume, 0.f, 1.f)); }

} // namespace fb
