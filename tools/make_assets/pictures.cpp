#include "pictures.h"

#include "surface.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace make_assets {

namespace {

constexpr int kJpegQuality = 90;

bool isJpeg(const std::string& file) { return file.size() > 4 && file.substr(file.size() - 4) == ".jpg"; }

// JPEG has no alpha: flatten on black so nothing of the picture is lost silently.
SurfacePtr flattened(SDL_Surface* picture) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 24, SDL_PIXELFORMAT_RGB24));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    if (SDL_BlitSurface(picture, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

std::string sizeProblem(const Entry& entry, const SDL_Surface& picture) {
    if (picture.w == entry.width && picture.h == entry.height) return {};
    return "is " + std::to_string(picture.w) + "x" + std::to_string(picture.h) + ", the manifest says " +
           std::to_string(entry.width) + "x" + std::to_string(entry.height);
}

}  // namespace

std::string importPicture(const Entry& entry, const std::filesystem::path& rendered, const std::filesystem::path& folder) {
    SurfacePtr picture(IMG_Load(rendered.string().c_str()));
    if (!picture) return "its rendered picture does not load: " + std::string(IMG_GetError());
    if (auto problem = sizeProblem(entry, *picture); !problem.empty()) return "rendered " + problem;

    const std::filesystem::path target = folder / entry.file;
    if (!isJpeg(entry.file)) {
        std::error_code error;
        std::filesystem::copy_file(rendered, target, std::filesystem::copy_options::overwrite_existing, error);
        return error ? "cannot copy to " + target.string() + ": " + error.message() : std::string();
    }
    auto opaque = flattened(picture.get());
    if (!opaque || IMG_SaveJPG(opaque.get(), target.string().c_str(), kJpegQuality) != 0)
        return "cannot save " + target.string() + ": " + SDL_GetError();
    return {};
}

std::string pictureProblem(const Entry& entry, const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return "does not load: " + std::string(IMG_GetError());
    if (auto problem = sizeProblem(entry, *loaded); !problem.empty()) return problem;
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
    if (entry.shape == "clear") return transparent ? std::string() : "should be fully transparent (shape clear)";
    if (transparent) return "is blank: fully transparent";
    if (uniform && entry.shape != "veil") return "is blank: one colour all over";
    return {};
}

}  // namespace make_assets
