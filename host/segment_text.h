#pragma once

#include <string_view>

#include "engine/core/geometry.h"

namespace eng {
class Renderer;
}

// Digits and the few signs of a sum ('x' for times, '=', '?', ' ') drawn as seven-segment
// bars with filled rectangles: the grown-up gate's writing when its font cannot be read.
namespace segment_text {

// How wide `text` is drawn `height` design points tall.
float width(std::string_view text, float height);
// Draws `text` centred on `centre`; characters it does not know take a space.
void draw(eng::Renderer& renderer, std::string_view text, eng::Vec2 centre, float height, eng::Color3 colour);

}  // namespace segment_text
