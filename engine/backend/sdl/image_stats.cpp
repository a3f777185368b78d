/*
 * Decodes a picture file into plain 32-bit pixels and sums them up in one pass as size, distinct
 * colours, lit share and mean brightness. A file that cannot be decoded or converted gives an
 * empty result from both functions.
 */
#include "engine/backend/sdl/image_stats.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <unordered_set>

#include "engine/backend/sdl/picture_decoder.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_renderer.h"

namespace eng::sdl {

std::optional<ImagePixels> readPixels(const std::filesystem::path& file) {
    initMediaLibraries();
    std::string problem;
    const SurfacePtr loaded = decodePictureFile(file, problem);
    if (!loaded) return std::nullopt;
    // One fixed format lets the masks below find alpha in the top byte, then red, green and blue.
    const SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return std::nullopt;
    SDL_Surface* s = converted.get();

    ImagePixels image{s->w, s->h, {}};
    image.argb.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    SDL_LockSurface(s);
    // Rows are copied singly because the pitch may be wider than four bytes a pixel.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        std::memcpy(&image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w)], row,
                    static_cast<std::size_t>(s->w) * 4);
    }
    SDL_UnlockSurface(s);
    return image;
}

std::optional<ImageStats> readImageStats(const std::filesystem::path& file) {
    const auto image = readPixels(file);
    if (!image) return std::nullopt;
    ImageStats stats{image->width, image->height};
    std::unordered_set<std::uint32_t> colours;
    std::size_t lit = 0;
    double brightness = 0;
    for (std::uint32_t px : image->argb) {
        // Alpha is part of the value, so one colour at two opacities counts twice.
        colours.insert(px);
        // Alpha is masked off: opaque black is unlit, a transparent red pixel is lit.
        if ((px & 0x00ffffffu) != 0) ++lit;
        brightness += static_cast<double>(((px >> 16) & 0xff) + ((px >> 8) & 0xff) + (px & 0xff)) / 3.0;
    }
    stats.distinctColours = colours.size();
    const std::size_t all = image->argb.size();
    // A picture without pixels yields zeros instead of a division by zero.
    stats.litFraction = all ? static_cast<double>(lit) / static_cast<double>(all) : 0;
    stats.meanBrightness = all ? brightness / static_cast<double>(all) : 0;
    return stats;
}

}  // namespace eng::sdl
