/*
 * Synthesizes short sounds from built-in note lists and writes them as WAV files. The file name,
 * or failing that the index, picks a tune; its notes are added into one float buffer that is then
 * scaled and clamped to 16-bit mono samples. Times are in seconds until synthesize turns them into
 * sample positions. The noise generator starts from a constant, so equal arguments give equal
 * samples.
 */
#include "tones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

namespace make_assets {

namespace {

// Hiss is noise and ignores the frequency, which is why its notes pass 0 Hz.
enum class Wave { Sine, Buzz, Hiss };

struct Note {
    float start;     // seconds
    float length;    // seconds
    float freq;      // Hz at the start
    float endFreq;   // Hz at the end (a slide when different)
    float volume;    // 0..1
    Wave wave = Wave::Sine;
};

// The duration is set apart from the notes and fixes the buffer's size; whatever of a note lies
// beyond it is cut off.
struct Tune {
    float duration;
    std::vector<Note> notes;
};

Note note(float start, float length, float freq, float volume = 0.6f, Wave wave = Wave::Sine) {
    return {start, length, freq, freq, volume, wave};
}

Note slide(float start, float length, float from, float to, float volume = 0.6f, Wave wave = Wave::Sine) {
    return {start, length, from, to, volume, wave};
}

// Equal-tempered pitch, semitones from A4.
float pitch(int semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

// Notes start a step apart and overlap when length exceeds step.
Tune arpeggio(std::initializer_list<int> semitones, float step, float length, float volume) {
    Tune tune{0, {}};
    float t = 0;
    for (int s : semitones) {
        tune.notes.push_back(note(t, length, pitch(s), volume));
        t += step;
    }
    // The loop leaves t one step past the last start: four notes with step 0.1 and length 0.2 end
    // at 0.4 - 0.1 + 0.2 = 0.5 s.
    tune.duration = t - step + length;
    return tune;
}

// A C-major pentatonic tune of 16 steps over a slow bass; it ends back on the tonic, so looping
// it sounds continuous.
Tune homeTune() {
    constexpr float step = 0.375f;
    const std::array<int, 16> melody{7, 10, 12, 10, 7, 5, 3, 5, 7, 10, 12, 15, 12, 10, 7, 3};
    Tune tune{16 * step, {}};
    for (std::size_t i = 0; i < melody.size(); ++i)
        tune.notes.push_back(note(i * step, step * 0.95f, pitch(melody[i]), 0.32f));
    // Each bass note spans four melody steps, so four of them cover the sixteen.
    const std::array<int, 4> bass{-21, -26, -24, -21};
    for (std::size_t i = 0; i < bass.size(); ++i)
        tune.notes.push_back(note(i * 4 * step, 4 * step * 0.98f, pitch(bass[i]), 0.22f));
    return tune;
}

// Exact names come first, then the numbered family, then the fallback, so no name is refused.
// Hand-written durations must reach the end of the last note: the final buzz of "m_printer.mp3"
// ends at 0.49 of 0.5 s.
Tune tuneFor(std::string_view file, int index) {
    if (file == "m_bg.mp3") return homeTune();
    if (file == "m_click.mp3") return {0.2f, {note(0, 0.07f, 1900, 0.55f)}};
    if (file == "m_play.mp3") return arpeggio({3, 7, 10, 15}, 0.1f, 0.2f, 0.5f);
    if (file == "m_select.mp3") return arpeggio({10, 15}, 0.15f, 0.22f, 0.5f);
    if (file == "m_done.mp3") return arpeggio({7, 10, 15}, 0.14f, 0.22f, 0.5f);
    if (file == "m_scene_done.mp3") return arpeggio({3, 7, 10, 15}, 0.12f, 0.24f, 0.5f);
    if (file == "m_sparking.mp3") return arpeggio({27, 31, 34, 39, 43}, 0.06f, 0.2f, 0.35f);
    if (file == "m_coin.mp3") return arpeggio({14, 19}, 0.08f, 0.22f, 0.5f);
    if (file == "m_pouring.mp3") return {0.6f, {slide(0, 0.6f, 330, 260, 0.45f)}};
    if (file == "m_suger.mp3") return {0.3f, {note(0, 0.3f, 0, 0.3f, Wave::Hiss)}};
    if (file == "m_printer.mp3") return {0.5f, {note(0, 0.1f, 220, 0.4f, Wave::Buzz), note(0.13f, 0.1f, 220, 0.4f, Wave::Buzz),
                                                 note(0.26f, 0.1f, 220, 0.4f, Wave::Buzz), note(0.39f, 0.1f, 247, 0.4f, Wave::Buzz)}};
    if (file == "m_mixer.mp3") return {0.6f, {note(0, 0.6f, 150, 0.4f, Wave::Buzz)}};
    if (file == "m_towel.mp3") return {0.25f, {slide(0, 0.25f, 620, 420, 0.4f)}};
    if (file == "m_brush.mp3") return {0.35f, {note(0, 0.35f, 0, 0.25f, Wave::Hiss), slide(0, 0.35f, 300, 240, 0.2f)}};
    if (file == "m_stop.mp3") return {0.2f, {note(0, 0.05f, 1200, 0.5f), note(0.08f, 0.12f, 880, 0.5f)}};
    if (file == "m_error.mp3") return {0.45f, {note(0, 0.18f, 180, 0.5f, Wave::Buzz), note(0.24f, 0.2f, 160, 0.5f, Wave::Buzz)}};
    if (file == "m_thanks.mp3") return {0.4f, {slide(0, 0.18f, 392, 420), slide(0.2f, 0.2f, 330, 300)}};
    if (file == "m_thank_u.mp3") return {0.5f, {slide(0, 0.16f, 440, 470), slide(0.18f, 0.14f, 392, 392), slide(0.34f, 0.16f, 494, 523)}};
    if (file == "m_thank.mp3") return {0.3f, {slide(0, 0.3f, 494, 392)}};
    if (file == "m_thanx.mp3") return {0.45f, {slide(0, 0.2f, 523, 560), slide(0.22f, 0.23f, 466, 392)}};
    // The cheer voices "m_random_N.mp3": a rising two-note call, higher and longer with N.
    if (file.starts_with("m_random_")) {
        // The prefix has 9 letters and atoi stops at the dot, so "m_random_3.mp3" gives 3; a name
        // without a number gives 0, raised to 1. For 3 the first slide lasts 0.165 s and the whole
        // call 0.385 s.
        const int n = std::clamp(std::atoi(std::string(file.substr(9)).c_str()), 1, 10);
        const float first = 0.12f + 0.015f * n;
        return {first + 0.22f, {slide(0, first, pitch(n), pitch(n + 2)), slide(first, 0.22f, pitch(n + 7), pitch(n + 9))}};
    }
    // Anything else: a plain tone whose pitch and length follow its place in the manifest.
    const std::array<int, 8> scale{-9, -7, -5, -2, 0, 3, 5, 7};
    // Index 10 lasts 0.2 + 0.05 * 1 = 0.25 s at scale[2] + 12 = 7 semitones, about 659 Hz. The
    // index must not be negative, or the subscript below would be too.
    const float length = 0.2f + 0.05f * static_cast<float>(index % 9);
    return {length, {note(0, length, pitch(scale[index % 8] + 12 * ((index / 8) % 2)), 0.5f)}};
}

// The overtones are not normalised, so Sine peaks near 1.1; synthesize scales and clamps later.
// The noise state is the caller's, so a second hiss goes on from the first instead of repeating
// it.
float waveAt(Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase) + 0.25f * std::sin(2 * phase);
        case Wave::Buzz:
            return std::sin(phase) + 0.4f * std::sin(3 * phase) + 0.2f * std::sin(5 * phase);
        case Wave::Hiss:
            noise = noise * 1664525u + 1013904223u;  // fixed seed: the same file every run
            // The upper 24 bits fit a float exactly and map to -1 up to just below 1.
            return (static_cast<float>(noise >> 8) / static_cast<float>(1u << 24)) * 2 - 1;
    }
    return 0;
}

}  // namespace

std::vector<std::int16_t> synthesize(std::string_view file, int index) {
    const Tune tune = tuneFor(file, index);
    std::vector<float> mix(static_cast<std::size_t>(tune.duration * kSampleRate) + 1, 0.0f);
    std::uint32_t noise = 12345;
    for (const Note& n : tune.notes) {
        const auto first = static_cast<std::size_t>(n.start * kSampleRate);
        const auto count = static_cast<std::size_t>(n.length * kSampleRate);
        float phase = 0;
        // The second test drops what would fall past the end of the buffer.
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            const float along = t / n.length;
            const float freq = n.freq + (n.endFreq - n.freq) * along;
            // The phase is summed step by step because the frequency moves. Using freq * t instead
            // would overshoot a slide: one from 330 to 260 Hz would sound at 190 Hz by its end.
            phase += 2 * std::numbers::pi_v<float> * freq / kSampleRate;
            // An 8 ms rise from zero avoids a click at the start. The release falls over the whole
            // note, to 0.35 halfway and to nearly 0 at the end; along stays below 1, so pow gets a
            // positive base.
            const float attack = std::min(1.0f, t / 0.008f);
            const float release = std::pow(1.0f - along, 1.5f);
            mix[first + i] += n.volume * attack * release * waveAt(n.wave, phase, noise);
        }
    }
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [](float v) {
        // The factor leaves headroom for overlapping notes: a sum of 1.0 becomes 22936, while 1.5
        // is clamped to 32767. Clamping must come before the cast, which is undefined for values
        // out of range.
        return static_cast<std::int16_t>(std::clamp(v * 0.7f, -1.0f, 1.0f) * 32767.0f);
    });
    return samples;
}

std::string writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return "cannot write " + path.string();
    // Bytes are put out lowest first by shifting, so the file is little-endian, as WAV requires,
    // on any host.
    auto put32 = [&](std::uint32_t v) {
        const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 24)};
        out.write(bytes, 4);
    };
    auto put16 = [&](std::uint16_t v) {
        const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out.write(bytes, 2);
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36.
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kSampleRate);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together with the sample type or channel count.
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    // A stream that failed stays failed, so this one test covers the writes above.
    if (!out) return "cannot write " + path.string();
    return {};
}

}  // namespace make_assets
