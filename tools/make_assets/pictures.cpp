/*
 * Turns rendered pictures into pack files and later checks such files against the manifest.
 * Importing tests the size first, then goes by the file name: a JPEG is flattened, anything else
 * loses its clear margins, and the geometry of that trim comes back as a Cut. The check needs the
 * same Cut, or a trimmed file would look like one of the wrong size. Problems are returned as
 * text, empty meaning none.
 */
#include "pictures.h"

#include "surface.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace make_assets {

namespace {

constexpr int kJpegQuality = 90;

// The match is exact and case-sensitive; the length test keeps a bare ".jpg" out and the substr
// offset in range.
bool isJpeg(const std::string& file) { return file.size() > 4 && file.substr(file.size() - 4) == ".jpg"; }

// JPEG has no alpha: flatten on black so nothing of the picture is lost silently.
SurfacePtr flattened(SDL_Surface* picture) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 24, SDL_PIXELFORMAT_RGB24));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    // Blending weighs each pixel by its alpha over the black, so white at alpha 128 lands near
    // grey 128; a plain copy would bring out see-through colours at full strength.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    if (SDL_BlitSurface(picture, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

// Gives a fragment starting with "is", so that callers can put "rendered" or "cut out of a picture
// that" before it.
std::string sizeProblem(const Entry& entry, int width, int height) {
    if (width == entry.width && height == entry.height) return {};
    return "is " + std::to_string(width) + "x" + std::to_string(height) + ", the manifest says " +
           std::to_string(entry.width) + "x" + std::to_string(entry.height);
}

// The box of the pixels with any opacity (RGBA32); a fully clear picture keeps its top-left pixel.
Cut visibleBox(const SDL_Surface& picture) {
    // The box starts inside out, so the first visible pixel sets all four edges, and maxX still at
    // -1 means none was found. Visible columns 3 to 7 give a width of 7 - 3 + 1 = 5.
    int minX = picture.w, minY = picture.h, maxX = -1, maxY = -1;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(picture.pixels) + y * picture.pitch;
        for (int x = 0; x < picture.w; ++x)
            if (row[x * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    if (maxX < 0) return {picture.w, picture.h, 0, 0, 1, 1};
    return {picture.w, picture.h, minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace

Imported importPicture(const Entry& entry, const std::filesystem::path& rendered, const std::filesystem::path& folder) {
    SurfacePtr picture(IMG_Load(rendered.string().c_str()));
    if (!picture) return {"its rendered picture does not load: " + std::string(IMG_GetError()), {}};
    if (auto problem = sizeProblem(entry, picture->w, picture->h); !problem.empty()) return {"rendered " + problem, {}};

    const std::filesystem::path target = folder / entry.file;
    if (!isJpeg(entry.file)) {
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) return {"cannot be read: " + std::string(SDL_GetError()), {}};
        const Cut box = visibleBox(*rgba);
        // With nothing to trim, the rendered file's own bytes are kept and no cut is reported; the
        // file then has the manifest's full size.
        if (box.width == box.fullWidth && box.height == box.fullHeight) {
            std::error_code error;
            std::filesystem::copy_file(rendered, target, std::filesystem::copy_options::overwrite_existing, error);
            return {error ? "cannot copy to " + target.string() + ": " + error.message() : std::string(), {}};
        }
        SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_RGBA32));
        if (!cut) return {"cannot cut: " + std::string(SDL_GetError()), {}};
        // The pitches of the two surfaces may differ, so rows are copied singly; a box at left 3,
        // top 2 starts 2 * pitch + 12 bytes into the source.
        for (int y = 0; y < box.height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(cut->pixels) + y * cut->pitch,
                        static_cast<const std::uint8_t*>(rgba->pixels) + (box.top + y) * rgba->pitch + box.left * 4,
                        static_cast<std::size_t>(box.width) * 4);
        if (IMG_SavePNG(cut.get(), target.string().c_str()) != 0)
            return {"cannot save " + target.string() + ": " + SDL_GetError(), {}};
        return {{}, box};
    }
    auto opaque = flattened(picture.get());
    if (!opaque || IMG_SaveJPG(opaque.get(), target.string().c_str(), kJpegQuality) != 0)
        return {"cannot save " + target.string() + ": " + SDL_GetError(), {}};
    return {};
}

std::string pictureProblem(const Entry& entry, const std::filesystem::path& file, const Cut* cut) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return "does not load: " + std::string(IMG_GetError());
    if (cut) {
        if (auto problem = sizeProblem(entry, cut->fullWidth, cut->fullHeight); !problem.empty())
            return "cut out of a picture that " + problem;
        if (loaded->w != cut->width || loaded->h != cut->height)
            return "is " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) + ", its cut says " +
                   std::to_string(cut->width) + "x" + std::to_string(cut->height);
    } else if (auto problem = sizeProblem(entry, loaded->w, loaded->h); !problem.empty()) {
        return problem;
    }
    // A cut picture is clear all around its cut, so it is never one colour all over.
    const bool whole = !cut || (cut->width == cut->fullWidth && cut->height == cut->fullHeight);
    // One fixed layout whatever the file held: four bytes a pixel, alpha last.
    SurfacePtr picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!picture) return "cannot be read: " + std::string(SDL_GetError());

    bool uniform = true, transparent = true;
    std::uint32_t first = 0;
    for (int y = 0; y < picture->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + x * 4, 4);
            if (x == 0 && y == 0) first = pixel;
            uniform = uniform && pixel == first;
            transparent = transparent && row[x * 4 + 3] == 0;
        }
    }
    // Clear pictures are settled before the blank test that would refuse them. A veil is excused
    // only from the one-colour test, so a fully transparent veil still counts as blank.
    if (entry.shape == "clear") return transparent ? std::string() : "should be fully transparent (shape clear)";
    if (transparent) return "is blank: fully transparent";
    // A lone visible dot cut from a 100x100 picture is a uniform 1x1 file, yet it passes because
    // whole is false.
    if (uniform && whole && entry.shape != "veil") return "is blank: one colour all over";
    return {};
}

}  // namespace make_assets
