#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/files/write_error.h"

namespace eng::sdl {

// Writes pixels in SDL's ARGB8888 layout (one 32-bit value a pixel, rows from the top,
// `pitch` bytes apart) as a PNG. Built for speed: libdeflate at its fastest level and no row
// filters, many times quicker than a default PNG writer for a file about as small.
// Without `withAlpha` the alpha channel is left out (read back, every pixel is opaque).
// Written as a ReplacingFile: only a regular file at `file` is replaced, whole or not at all;
// the error says why not.
WriteError writeFastPng(const std::filesystem::path& file, const void* pixels, int width, int height, int pitch,
                        bool withAlpha);

}  // namespace eng::sdl
