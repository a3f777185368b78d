#include "pictures.h"

#include "figures.h"
#include "shapes.h"

#include <SDL_image.h>

namespace make_assets {

namespace {

constexpr int kJpegQuality = 88;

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

}  // namespace

std::string makePicture(const Entry& entry, LabelWriter& labels, const std::filesystem::path& folder) {
    Canvas canvas(entry.width, entry.height);
    if (!canvas.valid()) return "cannot make a " + std::to_string(entry.width) + "x" +
                                std::to_string(entry.height) + " picture: " + SDL_GetError();

    const auto figure = figureArea(entry.file, entry.width, entry.height);
    if (entry.shape == "slot" && !figure) return "a slot picture needs its window in the figure table";
    const Box area = figure.value_or(canvas.whole());
    const LabelSpot spot = paintShape(canvas, entry.shape, area, entry.colour);
    if (spot.show) {
        labels.write(canvas, entry.file, spot.name, spot.nameSize);
        if (spot.note && !entry.note.empty()) labels.write(canvas, entry.note, *spot.note, spot.noteSize);
    }

    const std::string path = (folder / entry.file).string();
    if (isJpeg(entry.file)) {
        auto opaque = flattened(canvas.surface());
        if (!opaque || IMG_SaveJPG(opaque.get(), path.c_str(), kJpegQuality) != 0)
            return "cannot save " + path + ": " + SDL_GetError();
    } else if (IMG_SavePNG(canvas.surface(), path.c_str()) != 0) {
        return "cannot save " + path + ": " + SDL_GetError();
    }
    return {};
}

}  // namespace make_assets
