#pragma once

#include <cstdint>
#include <filesystem>

namespace eng::sdl {

// Writes pixels in SDL's ARGB8888 layout (one 32-bit value a pixel, rows from the top,
// `pitch` bytes apart) as a PNG. Built for speed: the fastest deflate level and no row
// filters, a few times smaller than the raw pixels and many times quicker than the default.
// Without `withAlpha` the alpha channel is left out (read back, every pixel is opaque). False
// on any failure; the file may then be incomplete.
bool writeFastPng(const std::filesystem::path& file, const void* pixels, int width, int height, int pitch,
                  bool withAlpha);

}  // namespace eng::sdl
