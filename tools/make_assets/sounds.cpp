#include "sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace make_assets {

namespace {

constexpr double kMostPeak = 0.891;    // -1 dBFS
constexpr double kLeastPeak = 0.0316;  // -30 dBFS

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

std::string decibels(double peak) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << 20 * std::log10(std::max(peak, 1e-6)) << " dBFS";
    return text.str();
}

}  // namespace

SoundBounds boundsFor(const Entry& entry) {
    if (entry.note.find("loop") != std::string::npos) return {4.0, 30.0};
    return {0.03, 3.0};
}

std::string openDecoder() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("SDL audio: ") + SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) return std::string("SDL_mixer: ") + Mix_GetError();
    return {};
}

void closeDecoder() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string soundProblem(const Entry& entry, const std::filesystem::path& file) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return "cannot be decoded: the decoder is not open";
    if (format != AUDIO_S16SYS) return "cannot be decoded: the decoder gives no 16-bit samples";
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(file.string().c_str()));
    if (!chunk) return "does not decode: " + std::string(Mix_GetError());

    const std::size_t samples = chunk->alen / sizeof(std::int16_t);
    const double seconds = static_cast<double>(samples) / channels / rate;
    int loudest = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        std::int16_t sample;
        std::memcpy(&sample, chunk->abuf + i * sizeof sample, sizeof sample);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    const double peak = loudest / 32768.0;
    const SoundBounds bounds = boundsFor(entry);
    std::ostringstream problem;
    if (seconds < bounds.shortest || seconds > bounds.longest)
        problem << "lasts " << seconds << " s, not " << bounds.shortest << " to " << bounds.longest << " s";
    else if (peak >= kMostPeak)
        problem << "is too loud: it peaks at " << decibels(peak) << " (at most -1 dBFS)";
    else if (peak < kLeastPeak)
        problem << "is nearly silent: it peaks at " << decibels(peak) << " (at least -30 dBFS)";
    return problem.str();
}

}  // namespace make_assets
