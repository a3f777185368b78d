#include "engine/backend/sdl/png_writer.h"

#ifdef PELLAVO_LIBDEFLATE

#include <libdeflate.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace eng::sdl {

namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void putBigEndian(std::uint8_t* out, std::uint32_t v) {
    out[0] = static_cast<std::uint8_t>(v >> 24);
    out[1] = static_cast<std::uint8_t>(v >> 16);
    out[2] = static_cast<std::uint8_t>(v >> 8);
    out[3] = static_cast<std::uint8_t>(v);
}

// One chunk: length, type, data, and the CRC of type and data.
bool writeChunk(std::FILE* out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    putBigEndian(head, static_cast<std::uint32_t>(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<std::uint8_t>(type[i]);
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    if (size) crc = libdeflate_crc32(crc, data, size);
    std::uint8_t tail[4];
    putBigEndian(tail, crc);
    return std::fwrite(head, 1, 8, out) == 8 && (size == 0 || std::fwrite(data, 1, size, out) == size) &&
           std::fwrite(tail, 1, 4, out) == 4;
}

}  // namespace

bool writeFastPng(const std::filesystem::path& file, const void* pixels, int width, int height, int pitch,
                  bool withAlpha) {
    if (!pixels || width <= 0 || height <= 0) return false;
    const std::size_t channels = withAlpha ? 4 : 3;
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const std::size_t rowBytes = 1 + w * channels;  // each row opens with its filter: none

    // Kept from one screenshot to the next: fresh megabytes would cost more than the copy.
    thread_local std::vector<std::uint8_t> raw, packed;
    raw.resize(rowBytes * h);
    for (std::size_t y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                                static_cast<std::ptrdiff_t>(y) * pitch);
        std::uint8_t* out = &raw[y * rowBytes];
        *out++ = 0;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = in[x];  // 0xAARRGGBB
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
            if (withAlpha) *out++ = static_cast<std::uint8_t>(p >> 24);
        }
    }

    // The fastest level: a frame of flat colours and straight edges needs no more.
    const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(1));
    if (!compressor) return false;
    packed.resize(libdeflate_zlib_compress_bound(compressor.get(), raw.size()));
    const std::size_t packedSize =
        libdeflate_zlib_compress(compressor.get(), raw.data(), raw.size(), packed.data(), packed.size());
    if (packedSize == 0) return false;

    std::array<std::uint8_t, 13> header{};
    putBigEndian(&header[0], static_cast<std::uint32_t>(width));
    putBigEndian(&header[4], static_cast<std::uint32_t>(height));
    header[8] = 8;                     // bits a channel
    header[9] = withAlpha ? 6 : 2;     // truecolour, with or without alpha
    // Compression, filter method and interlacing stay 0: deflate, adaptive, none.

    std::unique_ptr<std::FILE, CloseFile> out(std::fopen(file.c_str(), "wb"));
    if (!out) return false;
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const bool ok = std::fwrite(kSignature, 1, 8, out.get()) == 8 &&
                    writeChunk(out.get(), "IHDR", header.data(), header.size()) &&
                    writeChunk(out.get(), "IDAT", packed.data(), packedSize) &&
                    writeChunk(out.get(), "IEND", nullptr, 0);
    return std::fclose(out.release()) == 0 && ok;
}

}  // namespace eng::sdl

#else

// Without libdeflate, SDL_image's own writer: slower, the same pixels.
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
