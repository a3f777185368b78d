/*
 * Each stage can end the decode with null and a reason in `problem`: reading the bytes, checking
 * what their header claims, then running the one decoder that matches the header's format over
 * those same bytes in memory.
 */
#include "engine/backend/sdl/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/picture_size.h"

namespace eng::sdl {

SurfacePtr decodePictureFile(const std::filesystem::path& file, std::string& problem) {
    const auto bytes = readPictureFile(file, problem);
    if (!bytes) return nullptr;
    const auto header = readPictureHeader(*bytes);
    // A header claiming a huge picture would have the decoder ask for gigabytes; a file cut
    // short would be shown part grey.
    if (const auto refusal = pictureRefusal(header)) {
        problem = *refusal;
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!source) {
        problem = SDL_GetError();
        return nullptr;
    }
    SurfacePtr surface;
    // The header is used unchecked here, so this relies on pictureRefusal turning down a missing
    // one.
    switch (header->format) {
        case PictureFormat::Png: surface.reset(IMG_LoadPNG_RW(source)); break;
        case PictureFormat::Jpeg: surface.reset(IMG_LoadJPG_RW(source)); break;
        case PictureFormat::Bmp: surface.reset(IMG_LoadBMP_RW(source)); break;
        case PictureFormat::Gif: surface.reset(IMG_LoadGIF_RW(source)); break;
        case PictureFormat::Webp: surface.reset(IMG_LoadWEBP_RW(source)); break;
        case PictureFormat::Qoi: surface.reset(IMG_LoadQOI_RW(source)); break;
    }
    // SDL_image's per-format loaders leave the stream open, whether they succeed or fail. Closing
    // it does not free `bytes`, which the stream only borrows.
    SDL_RWclose(source);
    if (!surface) problem = std::string("does not decode (") + IMG_GetError() + ")";
    return surface;
}

}  // namespace eng::sdl
