#include "backends/sdl/SdlAudio.h"

#include "backends/sdl/SoundSynth.h"
#include "platform/Error.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <span>
#include <utility>

namespace fb {

namespace {

// Opens SDL's audio output for mono signed 16-bit samples at `sampleRate` (SDL converts them to
// the sound card's format), calling `fill` for more; 0 with `error` set on failure.
SDL_AudioDeviceID openOutput(int sampleRate, SDL_AudioCallback fill, void* data, SDL_AudioSpec& spec,
                             std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return error = SDL_GetError(), 0;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = data;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &spec, 0);
    if (device != 0) return device;
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
}

// openOutput() with the process's stderr pointed at /dev/null: without a sound card the ALSA
// library prints its own lines there before SDL reports the failure, and the game says it once.
SDL_AudioDeviceID openOutputQuietly(int sampleRate, SDL_AudioCallback fill, void* data, SDL_AudioSpec& spec,
                                    std::string& error) {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved < 0 || null < 0) {
        if (saved >= 0) close(saved);
        if (null >= 0) close(null);
        return openOutput(sampleRate, fill, data, spec, error);
    }
    dup2(null, STDERR_FILENO);
    close(null);
    SDL_AudioDeviceID device = openOutput(sampleRate, fill, data, spec, error);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    return device;
}

} // namespace

SdlAudio::Clips SdlAudio::synthesize(const std::filesystem::path& soundsFile) {
    SoundSynth synth(soundsFile);
    // An alias is not rendered: it plays its target's samples.
    Clips clips{synth.sampleRate(), {}, synth.aliases()};
    for (const std::string& name : synth.clipNames()) clips.samples[name] = synth.render(name);
    for (const std::string& name : synth.musicNames()) clips.samples[name] = synth.render(name);
    return clips;
}

SdlAudio::SdlAudio(Log& log, Clips clips) : log_(log), samples_(std::move(clips.samples)) {
    for (const auto& [name, samples] : samples_) byName_[name] = &samples;
    for (const auto& [alias, target] : clips.aliases) {
        auto it = samples_.find(target);
        if (it == samples_.end())
            throw Error("sound alias \"" + alias + "\" plays \"" + target +
                        "\", which is not a clip; name a clip or music loop of the sound recipes");
        byName_[alias] = &it->second;
    }
}

std::unique_ptr<AudioDevice> SdlAudio::open(Clips clips, Log& log) {
    int rate = clips.sampleRate;
    std::unique_ptr<SdlAudio> device(new SdlAudio(log, std::move(clips)));
    std::string error;
    device->device_ = openOutputQuietly(rate, &SdlAudio::fill, device.get(), device->spec_, error);
    if (device->device_ == 0) {
        // No sound card (SDL tried ALSA and failed): the dummy driver keeps the output running
        // without sound.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string dummyError;
        device->device_ = openOutput(rate, &SdlAudio::fill, device.get(), device->spec_, dummyError);
        if (device->device_ == 0) {
            log.warning("no sound output (" + error + "; dummy driver: " + dummyError + "): the game plays silently");
            return std::make_unique<SilentAudioDevice>();
        }
        log.warning("no sound output (" + error + "): the game plays silently");
    }
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<int16_t*>(stream);
    static_cast<SdlAudio*>(self)->mixer_.mix(std::span<int16_t>(out, static_cast<size_t>(bytes) / sizeof(int16_t)));
}

std::set<std::string> SdlAudio::clips() const {
    std::set<std::string> names;
    for (const auto& [name, samples] : byName_) names.insert(name);
    return names;
}

std::string SdlAudio::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

const SoundMixer::Samples* SdlAudio::find(const std::string& clip) {
    if (auto it = byName_.find(clip); it != byName_.end()) return it->second;
    if (warned_.insert(clip).second)
        log_.warning("sound clip \"" + clip + "\" is not in data/sounds/sounds.json; not played");
    return nullptr;
}

void SdlAudio::playSound(const std::string& clip, float volume) {
    if (const SoundMixer::Samples* samples = find(clip)) change([&](SoundMixer& m) { m.play(*samples, volume); });
}

void SdlAudio::playMusic(const std::string& clip, float volume, bool loop) {
    if (const SoundMixer::Samples* samples = find(clip))
        change([&](SoundMixer& m) { m.playMusic(*samples, volume, loop); });
}

void SdlAudio::stopMusic() {
    change([](SoundMixer& m) { m.stopMusic(); });
}

void SdlAudio::pauseMusic() {
    change([](SoundMixer& m) { m.pauseMusic(); });
}

void SdlAudio::resumeMusic() {
    change([](SoundMixer& m) { m.resumeMusic(); });
}

void SdlAudio::setMusicVolume(float volume) {
    change([&](SoundMixer& m) { m.setMusicVolume(volume); });
}

} // namespace fb
