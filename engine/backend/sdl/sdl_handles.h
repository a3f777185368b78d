#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

// Releases whatever SDL object it is given the way SDL wants it released; null is ignored.
struct SdlDelete {
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(TTF_Font* font) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDelete>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDelete>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDelete>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDelete>;

}  // namespace eng::sdl
