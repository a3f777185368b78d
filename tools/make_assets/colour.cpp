/*
 * Parses hex colour text and lightens or darkens colours channel by channel, leaving alpha alone.
 */
#include "colour.h"

#include <algorithm>

namespace make_assets {

namespace {

// Expects two digits, which keeps the value within 255: "3f" gives 3 * 16 + 15 = 63.
std::optional<std::uint8_t> hexByte(std::string_view two) {
    int value = 0;
    for (char c : two) {
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

std::uint8_t shadeChannel(std::uint8_t c, float factor) {
    // From 200, factor 0.5 gives 100 and 1.5 goes half the way to 255, 227 after truncation.
    // Factors above 2 are clamped to white.
    const float v = factor <= 1.0f ? c * factor : c + (255.0f - c) * (factor - 1.0f);
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

Rgba Rgba::shaded(float factor) const {
    return {shadeChannel(r, factor), shadeChannel(g, factor), shadeChannel(b, factor), a};
}

std::optional<Rgba> parseColour(std::string_view text) {
    // Checking the length first keeps the indexing and substr calls below in range.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    auto r = hexByte(text.substr(1, 2));
    auto g = hexByte(text.substr(3, 2));
    auto b = hexByte(text.substr(5, 2));
    auto a = text.size() == 9 ? hexByte(text.substr(7, 2)) : std::optional<std::uint8_t>(255);
    if (!r || !g || !b || !a) return std::nullopt;
    return Rgba{*r, *g, *b, *a};
}

}  // namespace make_assets
