#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace eng::sdl {

// A decoded picture file, one 0xAARRGGBB value a pixel, rows from the top.
struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// What a picture file holds, roughly: enough to tell a game screen from a blank one.
struct ImageStats {
    int width = 0;
    int height = 0;
    std::size_t distinctColours = 0;
    double litFraction = 0;     // share of pixels that are not pure black
    double meanBrightness = 0;  // the average of (r + g + b) / 3, 0..255
};

// Decodes `file` (PNG, JPEG); nothing when it cannot be read.
std::optional<ImagePixels> readPixels(const std::filesystem::path& file);
std::optional<ImageStats> readImageStats(const std::filesystem::path& file);

}  // namespace eng::sdl
