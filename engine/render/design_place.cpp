/*
 * Fits a design area into an output, then works out leftover strips and area-relative points from
 * such a rectangle.
 */
#include "engine/render/design_place.h"

#include <cmath>

namespace eng {

Rect placeDesign(Size output, Size design, DesignFit fit) {
    if (fit == DesignFit::Stretch || design.width <= 0 || design.height <= 0 || output.width <= 0 ||
        output.height <= 0)
        return Rect{{0, 0}, output};
    // The smaller ratio fits both axes: 480x320 on 1000x600 gives min(2.08, 1.875), so 900x600 at
    // x 50.
    const float scale = std::min(output.width / design.width, output.height / design.height);
    // Whole units, so the picture's edges fall on pixels; never wider than the output.
    const float w = std::min(output.width, std::round(design.width * scale));
    const float h = std::min(output.height, std::round(design.height * scale));
    // Flooring sends an odd spare unit right or down: 5 spare splits into 2 and 3.
    return Rect{{std::floor((output.width - w) / 2), std::floor((output.height - h) / 2)}, {w, h}};
}

Margins marginsAround(Size output, const Rect& area) {
    Margins m;
    // Width is tested first, so an area short on both axes gets only the side strips.
    if (area.size.width < output.width) {
        m.first = Rect{{0, 0}, {area.minX(), output.height}};
        m.second = Rect{{area.maxX(), 0}, {output.width - area.maxX(), output.height}};
    } else if (area.size.height < output.height) {
        m.first = Rect{{0, 0}, {output.width, area.minY()}};
        m.second = Rect{{0, area.maxY()}, {output.width, output.height - area.maxY()}};
    }
    return m;
}

std::optional<Vec2> intoArea(const Rect& area, Vec2 p) {
    if (!area.contains(p)) return std::nullopt;
    return p - area.origin;
}

}  // namespace eng
