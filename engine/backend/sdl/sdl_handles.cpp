/*
 * Pairs each SDL handle with its release call. Textures must go before their renderer, since
 * destroying a renderer frees its textures too.
 */
#include "engine/backend/sdl/sdl_handles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace eng::sdl {

// SDL_FreeSurface itself accepts null.
void SdlDelete::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlDelete::operator()(SDL_Texture* texture) const {
    if (texture) SDL_DestroyTexture(texture);
}
void SdlDelete::operator()(SDL_Renderer* renderer) const {
    if (renderer) SDL_DestroyRenderer(renderer);
}
void SdlDelete::operator()(TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

}  // namespace eng::sdl
