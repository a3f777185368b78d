/*
 * Draws anti-aliased shapes into an RGBA surface. A shape is a function giving the signed distance
 * to its edge; fill samples it at pixel centres, turns the distance into coverage and hands that
 * to blend, which mixes the colour over what is there. stroke reshapes the distance and reuses
 * fill, while glow and paste work out their own coverage or colours before calling blend. The
 * surface may fail to be created, so valid() has to be checked before drawing.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace make_assets {

namespace {

// The edge ramp is one pixel wide: distance -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more
// gives 0.
float coverageOf(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

struct PixelRange {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

// Widened by a pixel on each side so the soft edge outside the bounds is kept, then clipped to the
// picture. Bounds wholly outside give an empty range, which the loops skip.
PixelRange pixelsOf(Box bounds, int width, int height) {
    return {std::max(0, static_cast<int>(std::floor(bounds.left)) - 1),
            std::max(0, static_cast<int>(std::floor(bounds.top)) - 1),
            std::min(width, static_cast<int>(std::ceil(bounds.right())) + 1),
            std::min(height, static_cast<int>(std::ceil(bounds.bottom())) + 1)};
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    if (surface_) SDL_FillRect(surface_.get(), nullptr, 0);
}

// Does no bounds check, so callers must clip x and y first. Colours are stored unmultiplied by
// alpha, hence the division by the resulting alpha.
void Canvas::blend(int x, int y, Rgba colour, float coverage) {
    const float sa = colour.a / 255.0f * coverage;
    // Also keeps oa above zero for the division in mix.
    if (sa <= 0.0f) return;
    auto* pixel = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    const float da = pixel[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    auto mix = [&](std::uint8_t src, std::uint8_t dst) {
        return static_cast<std::uint8_t>(std::lround((src * sa + dst * da * (1.0f - sa)) / oa));
    };
    pixel[0] = mix(colour.r, pixel[0]);
    pixel[1] = mix(colour.g, pixel[1]);
    pixel[2] = mix(colour.b, pixel[2]);
    pixel[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
}

void Canvas::fill(const Sdf& shape, Box bounds, Rgba colour) {
    const auto range = pixelsOf(bounds, width_, height_);
    for (int y = range.y0; y < range.y1; ++y)
        for (int x = range.x0; x < range.x1; ++x)
            blend(x, y, colour, coverageOf(shape(x + 0.5f, y + 0.5f)));
}

void Canvas::stroke(const Sdf& shape, Box bounds, float thickness, Rgba colour) {
    const float half = thickness / 2;
    // Moves the zero line to both sides of the band: with thickness 4, distances 0 and -4 become
    // 0, and -2 becomes -2, the middle of the band.
    fill([&](float x, float y) { return std::abs(shape(x, y) + half) - half; }, bounds, colour);
}

void Canvas::glow(Box bounds, Rgba colour) {
    const auto range = pixelsOf(bounds, width_, height_);
    const float rx = bounds.width / 2, ry = bounds.height / 2;
    for (int y = range.y0; y < range.y1; ++y)
        for (int x = range.x0; x < range.x1; ++x) {
            const float dx = (x + 0.5f - bounds.centreX()) / rx;
            const float dy = (y + 0.5f - bounds.centreY()) / ry;
            const float k = std::sqrt(dx * dx + dy * dy);
            // k is 0 at the centre and 1 at the rim; halfway, the coverage is about 0.38. Beyond
            // the rim pow would get a negative base and return NaN.
            if (k < 1.0f) blend(x, y, colour, std::pow(1.0f - k, 1.4f));
        }
}

void Canvas::clear(Box box) {
    SDL_Rect rect{static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.width),
                  static_cast<int>(box.height)};
    // Overwrites the pixels, as blending a transparent colour would change nothing. SDL clips the
    // rectangle to the surface.
    SDL_FillRect(surface_.get(), &rect, 0);
}

void Canvas::paste(const SDL_Surface& picture, int x, int y) {
    for (int py = 0; py < picture.h; ++py) {
        const int ty = y + py;
        if (ty < 0 || ty >= height_) continue;
        const auto* row = static_cast<const std::uint8_t*>(picture.pixels) + py * picture.pitch;
        for (int px = 0; px < picture.w; ++px) {
            const int tx = x + px;
            if (tx < 0 || tx >= width_) continue;
            const std::uint8_t* p = row + px * 4;
            blend(tx, ty, Rgba{p[0], p[1], p[2], p[3]}, 1.0f);
        }
    }
}

Sdf roundedBox(Box box, float radius) {
    // A larger radius would make the corner circles overlap; a 100 x 40 box allows at most 20.
    radius = std::min({radius, box.width / 2, box.height / 2});
    return [=](float x, float y) {
        // Symmetry folds the point into one quadrant, measured from the corner circle's centre.
        const float qx = std::abs(x - box.centreX()) - (box.width / 2 - radius);
        const float qy = std::abs(y - box.centreY()) - (box.height / 2 - radius);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf ellipse(Box box) {
    const float rx = box.width / 2, ry = box.height / 2;
    return [=](float x, float y) {
        const float dx = (x - box.centreX()) / rx;
        const float dy = (y - box.centreY()) / ry;
        // Exact for a circle, an approximation otherwise: the sign and the rim are right, but with
        // radii 40 and 10 a point 4 pixels past the long end gives 1.
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    };
}

Sdf triangle(float x0, float y0, float x1, float y1, float x2, float y2) {
    return [=](float x, float y) {
        // Distance to the nearest edge, signed by whether the point is on the inner side of all three.
        auto edge = [&](float ax, float ay, float bx, float by) {
            const float ex = bx - ax, ey = by - ay;
            const float wx = x - ax, wy = y - ay;
            // Clamping keeps the nearest point on the edge itself, not on its extension. The two
            // ends must differ, or this divides by zero.
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            return std::hypot(wx - ex * t, wy - ey * t);
        };
        auto side = [&](float ax, float ay, float bx, float by) { return (bx - ax) * (y - ay) - (by - ay) * (x - ax); };
        const float d = std::min({edge(x0, y0, x1, y1), edge(x1, y1, x2, y2), edge(x2, y2, x0, y0)});
        const float s0 = side(x0, y0, x1, y1), s1 = side(x1, y1, x2, y2), s2 = side(x2, y2, x0, y0);
        // Accepting both signs lets the corners be given in either winding order.
        const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
        return inside ? -d : d;
    };
}

Sdf unite(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// A negative `by` shrinks the shape. Bounds passed to fill must allow for the growth.
Sdf grow(Sdf shape, float by) {
    return [shape = std::move(shape), by](float x, float y) { return shape(x, y) - by; };
}

}  // namespace make_assets
