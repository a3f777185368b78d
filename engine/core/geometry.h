#pragma once

#include <algorithm>
#include <cstdint>

namespace eng {

// A point or offset in design points (origin bottom-left, y up).
struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float f) { return {a.x * f, a.y * f}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Size {
    float width = 0;
    float height = 0;

    friend constexpr bool operator==(Size a, Size b) = default;
};

// Axis-aligned rectangle; contains() is inclusive on every edge, and a box with no area
// contains nothing (a button still at scale 0 cannot be touched).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr bool empty() const { return size.width <= 0 || size.height <= 0; }
    constexpr bool contains(Vec2 p) const {
        return !empty() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend constexpr bool operator==(Color3 a, Color3 b) = default;
};

// 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ inner: apply inner first, then this.
    constexpr Affine then(const Affine& outer) const {
        return {outer.a * a + outer.c * b,   outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,   outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx, outer.b * tx + outer.d * ty + outer.ty};
    }
    Affine inverted() const;
};

}  // namespace eng
