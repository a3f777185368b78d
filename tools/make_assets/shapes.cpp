/*
 * Looks a shape word up in a fixed list, by exact, case-sensitive match.
 */
#include "shapes.h"

#include <algorithm>
#include <array>

namespace make_assets {

bool isKnownShape(std::string_view shape) {
    // The size must equal the number of words: a spare slot would be an empty view and make ""
    // known.
    constexpr std::array<std::string_view, 15> kShapes{"layer", "veil",  "slot",      "panel", "button",
                                                       "rect",  "round", "ring",      "frame", "character",
                                                       "eyes",  "eyes-shut", "arrow", "glow",  "clear"};
    return std::find(kShapes.begin(), kShapes.end(), shape) != kShapes.end();
}

}  // namespace make_assets
