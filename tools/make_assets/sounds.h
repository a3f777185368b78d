#pragma once

#include "manifest.h"

#include <filesystem>
#include <string>

namespace make_assets {

// Bounds of a sound of the pack: the looped tune (its note says "loop") lasts 4 to 30 s, every
// other sound 0.03 to 3 s; peaks stay under -1 dBFS (no clipping) and above -30 dBFS (audible).
struct SoundBounds {
    double shortest = 0, longest = 0;
};
SoundBounds boundsFor(const Entry& entry);

// Decodes the MP3 through SDL_mixer (opened by the caller) and says what is wrong with it, or "".
std::string soundProblem(const Entry& entry, const std::filesystem::path& file);

// Opens SDL_mixer on a device that plays nothing, for decoding. Returns "" or the error.
std::string openDecoder();
void closeDecoder();

}  // namespace make_assets
