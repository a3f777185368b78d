#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/geometry.h"

namespace eng {

// The largest rectangle of a picture's pixels that are all fully opaque, origin bottom-left of
// the picture, in whole pixels; empty when no pixel is. `alpha` points at the alpha byte of the
// top-left pixel; rows are `pitch` bytes apart and pixels `step` bytes apart in a row. Linear
// in the pixels, so a loader thread can afford it for every picture it decodes.
Rect largestOpaqueRect(const std::uint8_t* alpha, int width, int height, std::ptrdiff_t pitch, int step);

}  // namespace eng
