#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace make_assets {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    // The same hue scaled towards black (factor < 1) or white (factor > 1); alpha kept.
    Rgba shaded(float factor) const;
    Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
};

// "#rrggbb" or "#rrggbbaa"; nothing for anything else.
std::optional<Rgba> parseColour(std::string_view text);

}  // namespace make_assets
