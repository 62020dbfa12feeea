/*
 * Keeps playing sounds as positions into sample vectors it does not own and sums them into
 * buffers. play() and playMusic() only fill a voice; mix() advances the voices through add(),
 * clips the sum to 16 bits and resets a voice that ended, which frees its place for the next
 * play().
 */
#include "backends/sdl/SoundMixer.h"

#include <algorithm>
#include <limits>

namespace fb {

// Rounded to the nearest step: 0.5 gives 128, and 0.001 gives 0, which play() drops.
int SoundMixer::volumeOf(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * kFullVolume + 0.5f); }

void SoundMixer::play(const Samples& samples, float volume) {
    if (samples.empty() || volumeOf(volume) == 0) return;
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.samples; });
    if (free != voices_.end()) *free = {&samples, 0, volumeOf(volume), false};
}

void SoundMixer::playMusic(const Samples& samples, float volume, bool loop) {
    // An empty clip must not become a voice: looping, add() would read past its end. Volume 0 is
    // kept, so setMusicVolume() can raise it later.
    music_ = samples.empty() ? Voice{} : Voice{&samples, 0, volumeOf(volume), loop};
    musicHeld_ = false;
}

void SoundMixer::setMusicVolume(float volume) { music_.volume = volumeOf(volume); }

bool SoundMixer::add(Voice& voice, std::span<int32_t> sum) {
    const Samples& samples = *voice.samples;
    for (size_t i = 0; i < sum.size(); ++i) {
        if (voice.next == samples.size()) {
            if (!voice.loop) return false;
            voice.next = 0;
        }
        sum[i] += samples[voice.next++] * voice.volume / kFullVolume;
    }
    // A clip that ended exactly with this buffer is let go now rather than at the next.
    return voice.loop || voice.next < samples.size();
}

void SoundMixer::mix(std::span<int16_t> out) {
    sum_.assign(out.size(), 0);
    for (Voice& voice : voices_)
        if (voice.samples && !add(voice, sum_)) voice = {};
    if (music_.samples && !musicHeld_ && !add(music_, sum_)) music_ = {};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(
            std::clamp<int32_t>(sum_[i], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

size_t SoundMixer::playing() const {
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples; }));
}

} // namespace fb
