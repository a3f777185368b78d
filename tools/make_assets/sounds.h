#pragma once

#include "manifest.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace make_assets {

// Bounds of a sound of the pack: the looped tune (its note says "loop") lasts 8 to 40 s, every
// other sound 0.05 to 3 s; peaks stay under -1 dBFS (no clipping) and above -30 dBFS (audible).
struct SoundBounds {
    double shortest = 0, longest = 0;
};
bool isLooped(const Entry& entry);
SoundBounds boundsFor(const Entry& entry);

// What a player hears of a sound file, as decoded.
struct SoundLevels {
    double seconds = 0;
    double peak = 0;      // the loudest sample, 1.0 being full scale
    double seamJump = 0;  // how far the last sample is from the first: what a loop jumps by
};

// Decodes the file through SDL_mixer (opened by the caller); nullopt, with the reason in `error`,
// when it does not decode.
std::optional<SoundLevels> decodeSound(const std::filesystem::path& file, std::string& error);

// What is wrong with a sound that decoded to `levels`, or "". A looped tune must also join its
// end to its start without a jump (a click every time it loops).
std::string soundProblem(const Entry& entry, const SoundLevels& levels);
// Decodes the file and says what is wrong with it, or "".
std::string soundProblem(const Entry& entry, const std::filesystem::path& file);

// Decodes each sound of `sounds` from `folder` and names each one that is wrong, or that is an
// effect louder than the looped tune it plays over.
std::vector<std::string> checkSounds(const std::vector<Entry>& sounds, const std::filesystem::path& folder);

// Opens SDL_mixer on a device that plays nothing, for decoding. Returns "" or the error.
std::string openDecoder();
void closeDecoder();

}  // namespace make_assets
