#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng::sdl {

// Why the sound file `file`, which the mixer would decode as MP3, must not be decoded: a frame
// the decoder would have to skip or resync over, or no sound at all. SDL_mixer's MP3 decoder
// prints a few lines of its own on every such frame each time it is played; walked here
// quietly once, a damaged file is reported in one line and never reaches it. Nothing when the
// file is sound, or is no MP3 (WAV, Ogg, FLAC), or this build decodes MP3 quietly anyway.
std::optional<std::string> mp3Damage(const std::filesystem::path& file);

}  // namespace eng::sdl
