/*
 * Sets SDL hints, which must come before video and audio are initialised.
 */
#include "engine/backend/sdl/sdl_drivers.h"

#include <SDL.h>

namespace eng::sdl {

void chooseHeadlessDrivers() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

}  // namespace eng::sdl
