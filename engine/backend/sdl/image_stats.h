#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace eng::sdl {

// What a picture file holds, roughly: enough to tell a game screen from a blank one.
struct ImageStats {
    int width = 0;
    int height = 0;
    std::size_t distinctColours = 0;
    double litFraction = 0;     // share of pixels that are not pure black
    double meanBrightness = 0;  // the average of (r + g + b) / 3, 0..255
};

// Decodes `file` (PNG, JPEG); nothing when it cannot be read.
std::optional<ImageStats> readImageStats(const std::filesystem::path& file);

}  // namespace eng::sdl
