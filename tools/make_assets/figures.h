#pragma once

#include "canvas.h"

#include <optional>
#include <string_view>

namespace make_assets {

// Where the drawn figure sits in a picture that is mostly clear: the full-scene layers whose
// content places a thing (a character, an arm, a machine, a dialog panel) and the two halves of
// the containers. For a "slot" picture it is the clear window. Nothing for a picture whose shape
// fills it.
std::optional<Box> figureArea(std::string_view file, int width, int height);

}  // namespace make_assets
