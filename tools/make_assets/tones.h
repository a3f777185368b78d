#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace make_assets {

constexpr int kSampleRate = 22050;

// The placeholder for sound `file`: a short tone (0.2 to 0.6 s) of its own pitch and length, or
// for the home tune "m_bg.mp3" a few seconds of a gentle melody that loops cleanly. `index`
// (the sound's place among the manifest's sounds) varies the sounds that have no tone of their own.
std::vector<std::int16_t> synthesize(std::string_view file, int index);

// Writes 16-bit mono PCM at kSampleRate as a WAV file. Returns an empty string or the error.
std::string writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples);

}  // namespace make_assets
