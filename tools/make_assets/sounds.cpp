/*
 * Measures decoded sounds and words what is wrong with them. The decoder must be open before any
 * decoding, because the samples are read by the format, rate and channels it reports. Each file is
 * reduced to a length, a peak and a seam jump, which are held against fixed bounds; checking a
 * whole list then also compares the effects with the looped tune.
 */
#include "sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

namespace make_assets {

namespace {

// Amplitudes are 10^(dB / 20): -1 dB gives 0.891 and -30 dB gives 0.0316.
constexpr double kMostPeak = 0.891;    // -1 dBFS
constexpr double kLeastPeak = 0.0316;  // -30 dBFS
// A jump of -26 dBFS at the loop point is heard as a click; music that goes on smoothly, or
// has died away, moves far less from one sample to the next.
constexpr double kMostSeamJump = 0.05;

// SDL_mixer allocates the chunk, so it must go back through the library and not through delete.
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// The floor of 1e-6 keeps log10 finite: pure silence reads -120.0 dBFS, and a peak of 0.5 reads
// -6.0.
std::string decibels(double peak) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << 20 * std::log10(std::max(peak, 1e-6)) << " dBFS";
    return text.str();
}

}  // namespace

bool isLooped(const Entry& entry) { return entry.note.find("loop") != std::string::npos; }

SoundBounds boundsFor(const Entry& entry) {
    if (isLooped(entry)) return {8.0, 40.0};
    return {0.05, 3.0};
}

std::string openDecoder() {
    // The hint must precede the init, which is when SDL picks its audio driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("SDL audio: ") + SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) return std::string("SDL_mixer: ") + Mix_GetError();
    return {};
}

// Undoes openDecoder in reverse order, the mixer before the SDL audio it runs on.
void closeDecoder() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<SoundLevels> decodeSound(const std::filesystem::path& file, std::string& error) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        error = "cannot be decoded: the decoder is not open";
        return std::nullopt;
    }
    if (format != AUDIO_S16SYS) {
        error = "cannot be decoded: the decoder gives no 16-bit samples";
        return std::nullopt;
    }
    // Loading converts the sound to the opened device's format, which is why the spec queried
    // above describes these samples.
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(file.string().c_str()));
    if (!chunk) {
        error = "does not decode: " + std::string(Mix_GetError());
        return std::nullopt;
    }
    // Counts samples over all channels, hence the division by channels as well as rate below:
    // 88200 mono samples at 44100 Hz last 2 s.
    const std::size_t count = chunk->alen / sizeof(std::int16_t);
    auto sample = [&](std::size_t i) {
        std::int16_t value;
        std::memcpy(&value, chunk->abuf + i * sizeof value, sizeof value);
        return value / 32768.0;
    };
    SoundLevels levels;
    levels.seconds = static_cast<double>(count) / channels / rate;
    for (std::size_t i = 0; i < count; ++i) levels.peak = std::max(levels.peak, std::abs(sample(i)));
    // Without the guard, count - 1 would wrap round for an empty sound.
    if (count > 0) levels.seamJump = std::abs(sample(count - 1) - sample(0));
    return levels;
}

// Names only the first problem found, length before loudness before the seam. A peak of exactly
// kMostPeak fails, while one of exactly kLeastPeak passes.
std::string soundProblem(const Entry& entry, const SoundLevels& levels) {
    const SoundBounds bounds = boundsFor(entry);
    std::ostringstream problem;
    if (levels.seconds < bounds.shortest || levels.seconds > bounds.longest)
        problem << "lasts " << levels.seconds << " s, not " << bounds.shortest << " to " << bounds.longest << " s";
    else if (levels.peak >= kMostPeak)
        problem << "is too loud: it peaks at " << decibels(levels.peak) << " (at most -1 dBFS)";
    else if (levels.peak < kLeastPeak)
        problem << "is nearly silent: it peaks at " << decibels(levels.peak) << " (at least -30 dBFS)";
    else if (isLooped(entry) && levels.seamJump > kMostSeamJump)
        problem << "clicks where it loops: its last sample is " << decibels(levels.seamJump)
                << " from its first (at most " << decibels(kMostSeamJump) << ")";
    return problem.str();
}

std::string soundProblem(const Entry& entry, const std::filesystem::path& file) {
    std::string error;
    const auto levels = decodeSound(file, error);
    return levels ? soundProblem(entry, *levels) : error;
}

std::vector<std::string> checkSounds(const std::vector<Entry>& sounds, const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    std::map<std::string, SoundLevels> heard;
    std::optional<SoundLevels> tune;
    for (const Entry& entry : sounds) {
        std::string error;
        const auto levels = decodeSound(folder / entry.file, error);
        if (!levels) {
            problems.push_back(entry.file + ": " + error);
            continue;
        }
        if (auto problem = soundProblem(entry, *levels); !problem.empty()) problems.push_back(entry.file + ": " + problem);
        // A sound that decoded is remembered even if it has a problem, so its peak still takes
        // part in the comparison below. With several looped entries the last one decoded is the
        // tune.
        heard[entry.file] = *levels;
        if (isLooped(entry)) tune = levels;
    }
    if (!tune) return problems;
    // A second pass is needed because the tune may stand after some effects in the list.
    for (const Entry& entry : sounds)
        if (const auto it = heard.find(entry.file); it != heard.end() && !isLooped(entry) && it->second.peak > tune->peak)
            problems.push_back(entry.file + ": is louder than the looped tune: it peaks at " + decibels(it->second.peak) +
                               ", the tune at " + decibels(tune->peak));
    return problems;
}

}  // namespace make_assets
