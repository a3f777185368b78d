/*
 * Encodes 32-bit pixels as a PNG and sends it through a ReplacingFile, with one of two bodies of
 * writeFastPng chosen at build time. With libdeflate, the pixels are repacked into rows,
 * compressed in one call and framed here as PNG chunks. Without it, SDL_image encodes a surface
 * laid over the caller's pixels, and two stream callbacks pass its bytes on. Either way commit()
 * comes last, and an error found earlier returns without reaching it.
 */
#include "engine/backend/sdl/png_writer.h"

#ifdef PELLAVO_LIBDEFLATE

#include <libdeflate.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/files/replacing_file.h"

namespace eng::sdl {

namespace {

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// PNG stores integers high byte first. Shifting gives that order on any machine: 640 (0x280)
// becomes 00 00 02 80.
void putBigEndian(std::uint8_t* out, std::uint32_t v) {
    out[0] = static_cast<std::uint8_t>(v >> 24);
    out[1] = static_cast<std::uint8_t>(v >> 16);
    out[2] = static_cast<std::uint8_t>(v >> 8);
    out[3] = static_cast<std::uint8_t>(v);
}

// One chunk: length, type, data, and the CRC of type and data.
void writeChunk(ReplacingFile& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    putBigEndian(head, static_cast<std::uint32_t>(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<std::uint8_t>(type[i]);
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    // The running CRC goes on from the type into the data, so the two need not lie in one buffer.
    // An empty chunk must skip this call: given a null pointer, libdeflate returns its starting
    // value and the type's CRC would be lost.
    if (size) crc = libdeflate_crc32(crc, data, size);
    std::uint8_t tail[4];
    putBigEndian(tail, crc);
    out.write(head, 8);
    out.write(data, size);
    out.write(tail, 4);
}

}  // namespace

WriteError writeFastPng(const std::filesystem::path& file, const void* pixels, int width, int height, int pitch,
                        bool withAlpha) {
    if (!pixels || width <= 0 || height <= 0) return WriteError("there is no picture to write");
    const std::size_t channels = withAlpha ? 4 : 3;
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // A row 640 pixels wide takes 1 + 640 * 3 = 1921 bytes without alpha, 2561 with it.
    const std::size_t rowBytes = 1 + w * channels;  // each row opens with its filter: none

    // Kept from one screenshot to the next: fresh megabytes would cost more than the copy.
    thread_local std::vector<std::uint8_t> raw, packed;
    // Each thread has buffers of its own, so calls on different threads do not disturb each other.
    raw.resize(rowBytes * h);
    for (std::size_t y = 0; y < h; ++y) {
        // `pitch` counts bytes and may exceed width * 4, so the step to row y is made on a byte
        // pointer before the cast to pixels.
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                                static_cast<std::ptrdiff_t>(y) * pitch);
        std::uint8_t* out = &raw[y * rowBytes];
        *out++ = 0;
        for (std::size_t x = 0; x < w; ++x) {
            // Shifting the value, not copying its bytes, keeps the order right on any machine:
            // 0x80FF4020 is written FF 40 20, then 80 with alpha.
            const std::uint32_t p = in[x];  // 0xAARRGGBB
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
            if (withAlpha) *out++ = static_cast<std::uint8_t>(p >> 24);
        }
    }

    // The fastest level: a frame of flat colours and straight edges needs no more.
    const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(libdeflate_alloc_compressor(1));
    if (!compressor) return WriteError("cannot start the compressor", std::make_error_code(std::errc::not_enough_memory));
    // Room for the worst case, so the compressed data fits. The zlib form is used because IDAT
    // holds a zlib stream, not bare deflate.
    packed.resize(libdeflate_zlib_compress_bound(compressor.get(), raw.size()));
    const std::size_t packedSize =
        libdeflate_zlib_compress(compressor.get(), raw.data(), raw.size(), packed.data(), packed.size());
    if (packedSize == 0) return WriteError("cannot compress the picture");

    // Two 4-byte sizes and five single bytes make IHDR's 13.
    std::array<std::uint8_t, 13> header{};
    putBigEndian(&header[0], static_cast<std::uint32_t>(width));
    putBigEndian(&header[4], static_cast<std::uint32_t>(height));
    header[8] = 8;                     // bits a channel
    header[9] = withAlpha ? 6 : 2;     // truecolour, with or without alpha
    // Compression, filter method and interlacing stay 0: deflate, adaptive, none.

    ReplacingFile out(file);
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.write(kSignature, 8);
    writeChunk(out, "IHDR", header.data(), header.size());
    // Only the first packedSize bytes are output; the rest of `packed` is spare room.
    writeChunk(out, "IDAT", packed.data(), packedSize);
    writeChunk(out, "IEND", nullptr, 0);
    return out.commit();
}

}  // namespace eng::sdl

#else

// Without libdeflate, SDL_image's own writer: slower, the same pixels.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/files/replacing_file.h"

namespace eng::sdl {

namespace {

// SDL's writer puts its bytes into our file, which knows where and how it may be written.
std::size_t writeInto(SDL_RWops* context, const void* data, std::size_t size, std::size_t count) {
    // `data1` holds the ReplacingFile that writeFastPng put there. SDL expects the number of
    // objects back, not bytes.
    static_cast<ReplacingFile*>(context->hidden.unknown.data1)->write(data, size * count);
    return count;
}

// Frees the stream alone: the ReplacingFile belongs to writeFastPng, which still has to commit it.
int closeNothing(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

}  // namespace

WriteError writeFastPng(const std::filesystem::path& file, const void* pixels, int width, int height, int pitch,
                        bool withAlpha) {
    if (!pixels || width <= 0 || height <= 0) return WriteError("there is no picture to write");
    // The surface borrows the caller's pixels without copying them. The format without alpha makes
    // SDL ignore each pixel's top byte.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), width, height, 32, pitch,
                                                       withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888));
    if (!view) return WriteError("cannot read the picture: " + std::string(SDL_GetError()));
    ReplacingFile out(file);
    if (out.error().failed()) return out.error();
    SDL_RWops* into = SDL_AllocRW();
    if (!into) return WriteError("cannot write it: " + std::string(SDL_GetError()));
    into->write = writeInto;
    into->close = closeNothing;
    into->hidden.unknown.data1 = &out;
    // The final 1 has SDL_image close the stream, which frees `into` through closeNothing, so it
    // must not be freed again here.
    if (IMG_SavePNG_RW(view.get(), into, 1) != 0) return WriteError("cannot encode it: " + std::string(SDL_GetError()));
    return out.commit();
}

}  // namespace eng::sdl

#endif
