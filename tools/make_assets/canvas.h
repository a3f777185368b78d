#pragma once

#include "colour.h"

#include <SDL.h>

#include <functional>
#include <memory>

namespace make_assets {

// A rectangle in a picture's pixels, origin at the top-left corner, y down.
struct Box {
    float left = 0, top = 0, width = 0, height = 0;

    float right() const { return left + width; }
    float bottom() const { return top + height; }
    float centreX() const { return left + width / 2; }
    float centreY() const { return top + height / 2; }
    Box inset(float by) const { return {left + by, top + by, width - 2 * by, height - 2 * by}; }
};

// Signed distance from a pixel centre to a shape's edge: negative inside, in pixels.
using Sdf = std::function<float(float x, float y)>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An RGBA picture being drawn; starts fully transparent. Drawing blends over what is there.
class Canvas {
public:
    Canvas(int width, int height);

    bool valid() const { return surface_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    Box whole() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }
    SDL_Surface* surface() const { return surface_.get(); }

    // Fills the inside of `shape` (tested within `bounds`) with soft one-pixel edges.
    void fill(const Sdf& shape, Box bounds, Rgba colour);
    // Draws a band of `thickness` just inside the edge of `shape`.
    void stroke(const Sdf& shape, Box bounds, float thickness, Rgba colour);
    // Fills an ellipse whose alpha fades from the centre to nothing at the rim.
    void glow(Box bounds, Rgba colour);
    // Makes every pixel of `box` fully transparent.
    void clear(Box box);
    // Blends an RGBA32 surface with its top-left corner at (x, y).
    void paste(const SDL_Surface& picture, int x, int y);

private:
    void blend(int x, int y, Rgba colour, float coverage);

    int width_;
    int height_;
    SurfacePtr surface_;
};

// Shapes as distance functions.
Sdf roundedBox(Box box, float radius);
Sdf ellipse(Box box);
Sdf triangle(float x0, float y0, float x1, float y1, float x2, float y2);
Sdf unite(Sdf a, Sdf b);
Sdf grow(Sdf shape, float by);

}  // namespace make_assets
