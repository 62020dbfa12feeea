#include "backends/sdl/SdlAudio.h"

#include "backends/sdl/SoundSynth.h"
#include "platform/Error.h"
#include "platform/Log.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace fb {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;

int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME); }

// Opens the mixer on the driver SDL picks; returns the error text, empty on success.
std::string openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return {};
    std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
}

// openMixer() with the process's stderr pointed at /dev/null: without a sound card the ALSA
// library prints its own lines there before SDL reports the failure, and the game says it once.
std::string openMixerQuietly() {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved < 0 || null < 0) {
        if (saved >= 0) close(saved);
        if (null >= 0) close(null);
        return openMixer();
    }
    dup2(null, STDERR_FILENO);
    close(null);
    std::string error = openMixer();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    return error;
}

} // namespace

SdlAudio::Clips SdlAudio::synthesize(const std::filesystem::path& soundsFile) {
    SoundSynth synth(soundsFile);
    Clips clips;
    std::map<std::string, size_t> at;
    auto add = [&](const std::string& name) {
        at[name] = clips.size();
        clips.emplace_back(name, SoundSynth::toWav(synth.render(name), synth.sampleRate()));
    };
    for (const std::string& name : synth.clipNames()) add(name);
    for (const std::string& name : synth.musicNames()) add(name);
    // An alias plays its target's samples, rendered once.
    for (const auto& [alias, target] : synth.aliases()) {
        auto it = at.find(target);
        if (it != at.end()) clips.emplace_back(alias, clips[it->second].second);
    }
    return clips;
}

std::unique_ptr<AudioDevice> SdlAudio::open(const Clips& clips, Log& log) {
    std::string error = openMixerQuietly();
    if (!error.empty()) {
        // No sound card (SDL tried ALSA and failed): the dummy driver keeps the mixer running
        // without output.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string dummyError = openMixer();
        if (!dummyError.empty()) {
            log.warning("no sound output (" + error + "; dummy driver: " + dummyError + "): the game plays silently");
            return std::make_unique<SilentAudioDevice>();
        }
        log.warning("no sound output (" + error + "): the game plays silently");
    }
    std::unique_ptr<SdlAudio> device(new SdlAudio(log));
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
    // Each name, an alias too, gets a chunk of its own, so that each chunk is freed exactly once.
    for (const auto& [name, wav] : clips) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) throw Error("sound clip \"" + name + "\" cannot be loaded by SDL_mixer: " + Mix_GetError());
        device->chunks_[name] = chunk;
    }
    return device;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::set<std::string> SdlAudio::clips() const {
    std::set<std::string> names;
    for (const auto& [name, chunk] : chunks_) names.insert(name);
    return names;
}

std::string SdlAudio::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

Mix_Chunk* SdlAudio::find(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    if (warned_.insert(clip).second)
        log_.warning("sound clip \"" + clip + "\" is not in data/sounds/sounds.json; not played");
    return nullptr;
}

void SdlAudio::playSound(const std::string& clip, float volume) {
    Mix_Chunk* chunk = find(clip);
    if (!chunk || volume <= 0) return;
    // With every channel busy the clip is dropped, as a phone would.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

void SdlAudio::playMusic(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = find(clip);
    if (!chunk) return;
    Mix_Volume(kMusicChannel, mixVolume(volume));
    Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

void SdlAudio::stopMusic() { Mix_HaltChannel(kMusicChannel); }

void SdlAudio::setMusicVolume(float volume) { Mix_Volume(kMusicChannel, mixVolume(volume)); }

} // namespace fb
