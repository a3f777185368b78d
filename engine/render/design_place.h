#pragma once

#include <optional>

#include "engine/core/geometry.h"

namespace eng {

// How the design area lies on an output of any shape.
enum class DesignFit {
    KeepShape,  // the largest rectangle of the design's shape that fits, centred
    Stretch,    // the whole output, each axis stretched on its own
};

// Where the design area is drawn on an output of `output` (origin top-left, the output's own
// units), in whole units; the rest of the output is margin.
Rect placeDesign(Size output, Size design, DesignFit fit);

// The margins around `area` on `output`: up to two strips (left and right, or top and bottom).
struct Margins {
    Rect first;
    Rect second;
    bool any() const { return !first.empty() || !second.empty(); }
};
Margins marginsAround(Size output, const Rect& area);

// A point on the output (origin top-left) relative to `area`'s corner, or nothing when it lies
// in the margins.
std::optional<Vec2> intoArea(const Rect& area, Vec2 outputPoint);

}  // namespace eng
