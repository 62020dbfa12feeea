#include "backends/sdl/SdlAudio.h"

#include "backends/sdl/SoundSynth.h"
#include "platform/Error.h"
#include "platform/Log.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace fb {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 16;

int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME); }

// Opens the mixer in mono (the clips are mono and nothing pans) on the driver SDL picks; returns
// the error text, empty on success.
std::string openMixer(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 1, 1024) == 0) return {};
    std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
}

// openMixer() with the process's stderr pointed at /dev/null: without a sound card the ALSA
// library prints its own lines there before SDL reports the failure, and the game says it once.
std::string openMixerQuietly(int sampleRate) {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved < 0 || null < 0) {
        if (saved >= 0) close(saved);
        if (null >= 0) close(null);
        return openMixer(sampleRate);
    }
    dup2(null, STDERR_FILENO);
    close(null);
    std::string error = openMixer(sampleRate);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    return error;
}

// Whether the open mixer plays mono signed 16-bit samples at this rate as they are.
bool playsAsIs(int sampleRate) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS && channels == 1 && rate == sampleRate;
}

// A chunk of mono 16-bit samples: in place (the samples must outlive it) or, on a device of
// another format, a copy SDL_mixer converts to it.
Mix_Chunk* makeChunk(std::vector<int16_t>& samples, int sampleRate, bool inPlace) {
    if (inPlace)
        return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                 static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    std::vector<uint8_t> wav = SoundSynth::toWav(samples, sampleRate);
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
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

std::unique_ptr<AudioDevice> SdlAudio::open(Clips clips, Log& log) {
    std::string error = openMixerQuietly(clips.sampleRate);
    if (!error.empty()) {
        // No sound card (SDL tried ALSA and failed): the dummy driver keeps the mixer running
        // without output.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string dummyError = openMixer(clips.sampleRate);
        if (!dummyError.empty()) {
            log.warning("no sound output (" + error + "; dummy driver: " + dummyError + "): the game plays silently");
            return std::make_unique<SilentAudioDevice>();
        }
        log.warning("no sound output (" + error + "): the game plays silently");
    }
    std::unique_ptr<SdlAudio> device(new SdlAudio(log));
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
    device->load(std::move(clips));
    return device;
}

void SdlAudio::load(Clips clips) {
    // Samples in the device's own format are played where they lie, the one copy of them; others
    // are converted copies, and the samples are let go.
    bool inPlace = playsAsIs(clips.sampleRate);
    samples_ = std::move(clips.samples);
    for (auto& [name, samples] : samples_) {
        Mix_Chunk* chunk = makeChunk(samples, clips.sampleRate, inPlace);
        if (!chunk) throw Error("sound clip \"" + name + "\" cannot be loaded by SDL_mixer: " + Mix_GetError());
        owned_.push_back(chunk);
        chunks_[name] = chunk;
    }
    if (!inPlace) samples_.clear();
    for (const auto& [alias, target] : clips.aliases) {
        auto it = chunks_.find(target);
        if (it == chunks_.end())
            throw Error("sound alias \"" + alias + "\" plays \"" + target +
                        "\", which is not a clip; name a clip or music loop of the sound recipes");
        chunks_[alias] = it->second;
    }
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : owned_) Mix_FreeChunk(chunk);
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

void SdlAudio::pauseMusic() { Mix_Pause(kMusicChannel); }

void SdlAudio::resumeMusic() { Mix_Resume(kMusicChannel); }

void SdlAudio::setMusicVolume(float volume) { Mix_Volume(kMusicChannel, mixVolume(volume)); }

} // namespace fb
