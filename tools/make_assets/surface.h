/*
 * Gives SDL surfaces a single owner that releases them through SDL_FreeSurface, not delete.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace make_assets {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace make_assets
