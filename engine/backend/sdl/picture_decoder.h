#pragma once

#include <filesystem>
#include <string>

#include "engine/backend/sdl/sdl_handles.h"

namespace eng::sdl {

// A picture file as a surface, decoded only once its bytes have shown it safe to decode: a
// format known by its content, a size within bounds, the file whole. Decoded by that format's
// own decoder, whatever the file is called. Null otherwise, with `problem` saying why.
SurfacePtr decodePictureFile(const std::filesystem::path& file, std::string& problem);

}  // namespace eng::sdl
