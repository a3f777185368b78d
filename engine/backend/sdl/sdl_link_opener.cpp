/*
 * Passes a link to SDL only when it starts with a lower-case http or https scheme.
 */
#include "engine/backend/sdl/sdl_link_opener.h"

#include <SDL.h>

#include <string>

namespace eng::sdl {

bool SdlLinkOpener::open(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    // The copy adds the terminating null a string_view may lack.
    return SDL_OpenURL(std::string(url).c_str()) == 0;
}

}  // namespace eng::sdl
