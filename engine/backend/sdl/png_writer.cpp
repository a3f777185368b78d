#include "engine/backend/sdl/png_writer.h"

#ifdef PELLAVO_LIBPNG

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace eng::sdl {

namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; this frame holds nothing that needs unwinding.
bool encode(std::FILE* out, const std::vector<png_bytep>& rows, int width, int height, bool withAlpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // ARGB8888 lies in memory as B, G, R, A on a little-endian machine.
    png_set_bgr(png);
    if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeFastPng(const std::filesystem::path& file, const void* pixels, int width, int height, int pitch,
                  bool withAlpha) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the channel order below assumes little-endian");
    if (!pixels || width <= 0 || height <= 0) return false;
    std::unique_ptr<std::FILE, CloseFile> out(std::fopen(file.c_str(), "wb"));
    if (!out) return false;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(static_cast<const png_byte*>(pixels) +
                                                                  static_cast<std::ptrdiff_t>(y) * pitch);
    if (!encode(out.get(), rows, width, height, withAlpha)) return false;
    return std::fclose(out.release()) == 0;
}

}  // namespace eng::sdl

#else

// Without libpng, SDL_image's own writer: slower, the same pixels.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/sdl_handles.h"

namespace eng::sdl {

bool writeFastPng(const std::filesystem::path& file, const void* pixels, int width, int height, int pitch,
                  bool withAlpha) {
    if (!pixels || width <= 0 || height <= 0) return false;
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), width, height, 32, pitch,
                                                       withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888));
    return view && IMG_SavePNG(view.get(), file.c_str()) == 0;
}

}  // namespace eng::sdl

#endif
