#pragma once

#include <filesystem>

namespace eng {

// Whether `file` starts as a sound file does (MP3, WAV or Ogg), read without decoding. For a
// player that never decodes: it still tells a sound from an empty or foreign file.
bool looksLikeSound(const std::filesystem::path& file);

}  // namespace eng
