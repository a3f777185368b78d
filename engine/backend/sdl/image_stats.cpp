#include "engine/backend/sdl/image_stats.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "engine/backend/sdl/sdl_renderer.h"

namespace eng::sdl {

std::optional<ImageStats> readImageStats(const std::filesystem::path& file) {
    initMediaLibraries();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;

    ImageStats stats{s->w, s->h};
    std::unordered_set<std::uint32_t> colours;
    std::size_t lit = 0;
    double brightness = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t px;
            std::memcpy(&px, row + x * 4, sizeof px);
            colours.insert(px);
            if ((px & 0x00ffffffu) != 0) ++lit;
            brightness += static_cast<double>(((px >> 16) & 0xff) + ((px >> 8) & 0xff) + (px & 0xff)) / 3.0;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    stats.distinctColours = colours.size();
    const std::size_t all = static_cast<std::size_t>(stats.width) * static_cast<std::size_t>(stats.height);
    stats.litFraction = all ? static_cast<double>(lit) / static_cast<double>(all) : 0;
    stats.meanBrightness = all ? brightness / static_cast<double>(all) : 0;
    return stats;
}

}  // namespace eng::sdl
