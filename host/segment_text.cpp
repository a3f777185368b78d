/*
 * Writes text with filled rectangles whose sizes all scale with the height. draw() finds the left
 * edge from width(), then moves along the text, painting each character with drawGlyph(). Both
 * functions take their steps from advance() and kGap; if one changed alone, the text would no
 * longer be centred.
 */
#include "host/segment_text.h"

#include <array>
#include <cstdint>

#include "engine/render/renderer.h"

namespace segment_text {
namespace {

// A glyph's proportions, as parts of its height.
constexpr float kDigitWidth = 0.55f;
constexpr float kBar = 0.13f;
constexpr float kGap = 0.22f;
constexpr float kSpace = 0.35f;

// The bars of each digit, one bit each: top, top right, bottom right, bottom, bottom left,
// top left, middle.
enum Bar : std::uint8_t { Top = 1, TopRight = 2, BottomRight = 4, Bottom = 8, BottomLeft = 16, TopLeft = 32, Middle = 64 };
// Indexed by the digit itself, so the order must stay 0 to 9. The second entry, for 1, lights just
// the two right bars.
constexpr std::array<std::uint8_t, 10> kDigits = {
    Top | TopRight | BottomRight | Bottom | BottomLeft | TopLeft,
    TopRight | BottomRight,
    Top | TopRight | Middle | BottomLeft | Bottom,
    Top | TopRight | Middle | BottomRight | Bottom,
    TopLeft | Middle | TopRight | BottomRight,
    Top | TopLeft | Middle | BottomRight | Bottom,
    Top | TopLeft | Middle | BottomLeft | BottomRight | Bottom,
    Top | TopRight | BottomRight,
    Top | TopRight | BottomRight | Bottom | BottomLeft | TopLeft | Middle,
    Top | TopRight | BottomRight | Bottom | TopLeft | Middle,
};

// Must agree with the widths drawGlyph() paints. At height 40 a digit or sign takes 22 points and
// anything else a blank of 14.
float advance(char c, float h) {
    if (c >= '0' && c <= '9') return kDigitWidth * h;
    if (c == 'x' || c == '=' || c == '?') return kDigitWidth * h;
    return kSpace * h;
}

void bar(eng::Renderer& r, float x, float y, float w, float h, eng::Color3 colour) {
    r.fillRect(eng::Rect{{x, y}, {w, h}}, colour, 1);
}

void drawBars(eng::Renderer& r, std::uint8_t bars, float x, float y, float h, eng::Color3 c) {
    // y grows upwards here: the top bar starts at y + h - t. The upright bars are half the height
    // each and meet in the middle.
    const float w = kDigitWidth * h, t = kBar * h, half = h / 2;
    if (bars & Top) bar(r, x, y + h - t, w, t, c);
    if (bars & Bottom) bar(r, x, y, w, t, c);
    if (bars & Middle) bar(r, x, y + half - t / 2, w, t, c);
    if (bars & TopLeft) bar(r, x, y + half, t, half, c);
    if (bars & TopRight) bar(r, x + w - t, y + half, t, half, c);
    if (bars & BottomLeft) bar(r, x, y, t, half, c);
    if (bars & BottomRight) bar(r, x + w - t, y, t, half, c);
}

// One character with its bottom-left corner at (x, y).
void drawGlyph(eng::Renderer& r, char ch, float x, float y, float h, eng::Color3 c) {
    const float w = kDigitWidth * h, t = kBar * h;
    if (ch >= '0' && ch <= '9') {
        drawBars(r, kDigits[static_cast<std::size_t>(ch - '0')], x, y, h, c);
    } else if (ch == '=') {
        bar(r, x, y + h * 0.3f, w, t, c);
        bar(r, x, y + h * 0.6f, w, t, c);
    } else if (ch == 'x') {
        // Both diagonals of a square the digits' width, in small steps, at mid height.
        constexpr int kSteps = 9;
        // The step makes the last square end exactly at the glyph's right edge. At height 100, w
        // is 55 and t is 13, so the step is 5.25; being less than t, it lets the squares overlap
        // into a solid line.
        const float step = (w - t) / (kSteps - 1), bottom = y + (h - w) / 2;
        for (int i = 0; i < kSteps; ++i) {
            const float along = static_cast<float>(i) * step;
            bar(r, x + along, bottom + along, t, t, c);
            bar(r, x + along, bottom + w - t - along, t, t, c);
        }
    } else if (ch == '?') {
        drawBars(r, Top | TopRight, x, y, h, c);
        bar(r, x + w / 2 - t / 2, y + h / 2 - t / 2, w / 2 + t / 2, t, c);  // the right half of the middle
        // The stem runs from two bar widths up to the middle, leaving a gap of one bar width above
        // the dot: at height 100 it spans 26 to 50 and the dot 0 to 13.
        bar(r, x + w / 2 - t / 2, y + 2 * t, t, h / 2 - 2 * t, c);
        bar(r, x + w / 2 - t / 2, y, t, t, c);  // the dot
    }
}

}  // namespace

float width(std::string_view text, float height) {
    float w = 0;
    // Gaps go between characters, not after the last: "42" at height 40 is 22 + 8.8 + 22 = 52.8
    // wide. Empty text is 0 wide.
    for (std::size_t i = 0; i < text.size(); ++i) w += advance(text[i], height) + (i + 1 < text.size() ? kGap * height : 0);
    return w;
}

void draw(eng::Renderer& renderer, std::string_view text, eng::Vec2 centre, float height, eng::Color3 colour) {
    float x = centre.x - width(text, height) / 2;
    const float y = centre.y - height / 2;
    for (const char c : text) {
        drawGlyph(renderer, c, x, y, height, colour);
        x += advance(c, height) + kGap * height;
    }
}

}  // namespace segment_text
