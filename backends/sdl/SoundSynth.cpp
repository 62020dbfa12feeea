/*
 * Computes the game's sounds from a JSON file of recipes. The constructor turns clips and music
 * alike into lists of Tone and throws on a recipe it cannot accept, so render handles both the
 * same way: it resolves an alias, has addTones sum the tones into a float buffer, and converts the
 * sum to 16-bit samples. Rendering changes no member, so a name gives the same samples each time.
 * toWav needs no recipes and only wraps finished samples in a WAV header.
 */
#include "backends/sdl/SoundSynth.h"

#include "platform/Error.h"
#include "platform/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

namespace fb {

namespace {

const std::set<std::string> kWaves{"sine", "square", "triangle", "saw", "noise"};
const std::set<std::string> kToneKeys{"wave", "from", "to", "start", "seconds", "volume", "attack"};

// Both bounds are allowed values. The fallback is returned as it is, without a range check.
double number(const Json& o, const char* key, double fallback, double lo, double hi, const std::string& where) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_number() || o[key].get<double>() < lo || o[key].get<double>() > hi)
        throw Error(where + ": \"" + key + "\" must be a number from " + std::to_string(lo) + " to " +
                    std::to_string(hi));
    return o[key].get<double>();
}

// Frequency of a note name such as "A4" or "C#5" (A4 = 440 Hz), or -1 when it is not one.
double noteFrequency(const std::string& note) {
    // A letter's position is its number of semitones above C, with blanks where the sharps lie: C
    // is 0, E 4, F 5, A 9. A blank would be found too, hence the separate test for it below.
    static const std::string names = "C D EF G A B";
    if (note.size() < 2 || names.find(note[0]) == std::string::npos || note[0] == ' ') return -1;
    int semitone = static_cast<int>(names.find(note[0]));
    size_t i = 1;
    if (note[i] == '#')
        ++semitone, ++i;
    else if (note[i] == 'b')
        --semitone, ++i;
    // Exactly one digit must remain, so octaves run from 0 to 9. The length is tested first, which
    // keeps "C#" from being read past its end.
    if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return -1;
    int octave = note[i] - '0';
    // For "C#5" this is 1 - 9 + 12 = 4 semitones above A4, about 554.4 Hz. A flat on C gives -1
    // and lands on the B of the octave below.
    int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

} // namespace

SoundSynth::SoundSynth(const std::filesystem::path& file) {
    Json doc = loadJsonFile(file, "the sound recipes");
    sampleRate_ = static_cast<int>(number(doc, "sampleRate", 44100, 8000, 96000, file.string()));
    auto readTone = [&](const Json& t, const std::string& where) {
        if (!t.is_object()) throw Error(where + ": a tone is an object");
        // A misspelt key would otherwise go unnoticed and leave its setting at the default.
        for (const auto& [key, value] : t.items())
            if (!kToneKeys.contains(key)) throw Error(where + ": unknown key \"" + key + "\"");
        Tone tone;
        tone.wave = t.value("wave", std::string("sine"));
        if (!kWaves.contains(tone.wave)) throw Error(where + ": unknown wave \"" + tone.wave + "\"");
        tone.from = number(t, "from", 440, 0, 20000, where);
        // Without "to" the tone ends at the pitch it started on, so there is no glide.
        tone.to = number(t, "to", tone.from, 0, 20000, where);
        tone.start = number(t, "start", 0, 0, 10, where);
        tone.seconds = number(t, "seconds", 0.1, 0.001, 10, where);
        tone.volume = number(t, "volume", 0.5, 0, 1, where);
        tone.attack = number(t, "attack", 0.005, 0, 1, where);
        return tone;
    };
    // Named copies: a range-for over items() of a temporary would outlive the temporary.
    const Json clips = doc.value("clips", Json::object()), music = doc.value("music", Json::object()),
               aliases = doc.value("aliases", Json::object());
    for (const auto& [name, tones] : clips.items()) {
        std::string where = file.string() + ": clip \"" + name + "\"";
        if (!tones.is_array() || tones.empty()) throw Error(where + ": expected a list of tones");
        for (size_t i = 0; i < tones.size(); ++i)
            clips_[name].push_back(readTone(tones[i], where + " tone " + std::to_string(i + 1)));
    }
    for (const auto& [name, loop] : music.items()) {
        std::string where = file.string() + ": music \"" + name + "\"";
        // Seconds per beat: 100 bpm gives 0.6.
        double beat = 60.0 / number(loop, "bpm", 100, 20, 400, where);
        if (!loop.contains("tracks") || !loop["tracks"].is_array()) throw Error(where + ": expected \"tracks\"");
        auto& notes = music_[name];
        for (const Json& track : loop["tracks"]) {
            // Going through readTone gives the track's wave and volume the same checks as a clip's
            // tone. Pitch, start, length and attack are placeholders that each note replaces.
            Tone base = readTone(
                Json{{"wave", track.value("wave", std::string("sine"))}, {"volume", track.value("volume", 0.2)}},
                where);
            std::istringstream words(track.value("notes", std::string()));
            // Every track starts again at 0, so the tracks of a piece sound together.
            double at = 0;
            for (std::string word; words >> word;) {
                size_t colon = word.find(':');
                std::string pitch = word.substr(0, colon);
                // "A4" lasts one beat and "A4:0.5" half a beat. atof returns 0 for text that is
                // not a number, which the check below refuses.
                double beats = colon == std::string::npos ? 1 : std::atof(word.c_str() + colon + 1);
                double hz = pitch == "-" ? 0 : noteFrequency(pitch);
                if (hz < 0 || beats <= 0)
                    throw Error(where + ": \"" + word + "\" is not a note like A4:1 or a rest -:1");
                // A rest has 0 Hz and adds no tone, but still moves the time forward.
                if (hz > 0) {
                    Tone t = base;
                    t.from = t.to = hz;
                    t.start = at;
                    t.seconds = beats * beat;
                    t.attack = 0.02;
                    notes.push_back(t);
                }
                at += beats * beat;
            }
        }
        if (notes.empty()) throw Error(where + ": has no notes");
    }
    // Read last, because a target must already be a clip or a music loop. An alias of an alias is
    // refused, so render needs only one lookup.
    for (const auto& [alias, target] : aliases.items()) {
        if (!target.is_string() ||
            !(clips_.contains(target.get<std::string>()) || music_.contains(target.get<std::string>())))
            throw Error(file.string() + ": alias \"" + alias + "\" names no clip: " + target.dump());
        aliases_[alias] = target.get<std::string>();
    }
}

// Aliases are left out, though render accepts them as names.
std::vector<std::string> SoundSynth::clipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, tones] : clips_) names.push_back(name);
    return names;
}

std::vector<std::string> SoundSynth::musicNames() const {
    std::vector<std::string> names;
    for (const auto& [name, tones] : music_) names.push_back(name);
    return names;
}

void SoundSynth::addTones(std::vector<float>& out, const std::vector<Tone>& tones) const {
    uint32_t noise = 0x12345678; // a fixed seed: the same clip sounds the same every run
    const double rate = sampleRate_;
    for (const Tone& t : tones) {
        // At 44100 Hz, a tone starting at 0.5 s and lasting 0.25 s fills 11025 samples from index
        // 22050. The buffer grows to the latest end of all tones, and overlapping tones add up in
        // it.
        size_t first = static_cast<size_t>(t.start * rate), count = static_cast<size_t>(t.seconds * rate);
        if (out.size() < first + count) out.resize(first + count, 0.f);
        double phase = 0;
        for (size_t i = 0; i < count; ++i) {
            // Progress runs from 0 to just below 1. A glide from 440 to 880 Hz passes about 622 Hz
            // at 0.5. If either end is 0 the ratio is of no use and the pitch stays at its start.
            double time = i / rate, progress = static_cast<double>(i) / count;
            // The pitch glides geometrically, as the ear hears steps.
            double hz = t.from > 0 && t.to > 0 ? t.from * std::pow(t.to / t.from, progress) : t.from;
            // The phase counts cycles and is summed sample by sample, because the pitch may change
            // on the way; working it out from the time alone would bend the glide. Only the
            // fraction is kept, so the wave shapes below can rely on 0 <= phase < 1.
            phase += hz / rate;
            phase -= std::floor(phase);
            double v = 0;
            if (t.wave == "sine")
                v = std::sin(2 * std::numbers::pi * phase);
            else if (t.wave == "square")
                v = phase < 0.5 ? 1 : -1;
            else if (t.wave == "triangle")
                v = 4 * std::abs(phase - 0.5) - 1;
            else if (t.wave == "saw")
                v = 2 * phase - 1;
            else {
                // The multiplication wraps at 32 bits by design. The low 8 bits, the least random
                // ones of such a generator, are dropped, and the other 24 are scaled to the range
                // from -1 up to just below 1.
                noise = noise * 1664525u + 1013904223u;
                v = static_cast<double>(noise >> 8) / (1u << 23) - 1;
            }
            // The attack rises in a straight line from silence, which avoids a click at the start.
            // The release falls over the whole tone, to a quarter of the volume at its middle and
            // close to 0 at its end.
            double attack = t.attack > 0 ? std::min(1.0, time / t.attack) : 1;
            double release = (1 - progress) * (1 - progress);
            out[first + i] += static_cast<float>(v * t.volume * attack * release);
        }
    }
}

std::vector<int16_t> SoundSynth::render(const std::string& name) const {
    // Aliases are looked up first, then clips, then music, so a name found in more than one place
    // means the earlier.
    auto alias = aliases_.find(name);
    const std::string& real = alias == aliases_.end() ? name : alias->second;
    std::vector<float> mix;
    if (auto c = clips_.find(real); c != clips_.end())
        addTones(mix, c->second);
    else if (auto m = music_.find(real); m != music_.end())
        addTones(mix, m->second);
    else
        throw Error("no sound clip \"" + name + "\" in the sound recipes");
    // Summed tones can exceed 1, so the sum is clamped before the cast, as a larger value would
    // not fit 16 bits.
    std::vector<int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [](float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767)); });
    return samples;
}

// Writes a 44-byte header and then the samples, as mono 16-bit PCM. Shifting the bytes out low end
// first gives the little-endian order WAV needs on any host.
std::vector<uint8_t> SoundSynth::toWav(const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    u32(36 + bytes);
    tag("WAVE");
    tag("fmt ");
    // The format chunk is 16 bytes long: PCM, one channel, sample rate, bytes per second, 2 bytes
    // per sample frame, 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(bytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return out;
}

} // namespace fb
