#include "engine/render/renderer.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/render/picture_size.h"

namespace eng {

namespace {

// All a renderer that cannot split the work is given: the file, decoded in upload().
class PictureFile final : public DecodedPicture {
public:
    explicit PictureFile(std::filesystem::path path) : file(std::move(path)) {}
    std::filesystem::path file;
};

std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

// Pictures are made on loader threads too.
Texture::Texture() : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

std::optional<HeldQuad> heldPart(const Texture& texture, Rect region, const Affine& toDesign) {
    const Rect shown = texture.shown();
    // A whole picture: the quad as it is.
    if (shown.origin == Vec2{} && region.minX() >= 0 && region.minY() >= 0 && region.maxX() <= shown.maxX() &&
        region.maxY() <= shown.maxY())
        return HeldQuad{region, toDesign};
    const float x0 = std::max(region.minX(), shown.minX()), x1 = std::min(region.maxX(), shown.maxX());
    const float y0 = std::max(region.minY(), shown.minY()), y1 = std::min(region.maxY(), shown.maxY());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    // Shifts the quad to the clipped corner before `toDesign` applies, so the pixels land where
    // the whole picture would put them. With 10 x 10 pixels held at (5, 5) and a 20 x 20 region
    // from (0, 0), the offset is (5, 5).
    const Affine offset{1, 0, 0, 1, x0 - region.origin.x, y0 - region.origin.y};
    return HeldQuad{Rect{{x0 - shown.origin.x, y0 - shown.origin.y}, {x1 - x0, y1 - y0}}, offset.then(toDesign)};
}

std::unique_ptr<DecodedPicture> Renderer::decodePicture(const std::filesystem::path& file) {
    return std::make_unique<PictureFile>(file);
}

std::shared_ptr<Texture> Renderer::upload(std::unique_ptr<DecodedPicture> picture) {
    // A null picture, or one of another type, fails the cast and gives nullptr.
    const auto* file = dynamic_cast<const PictureFile*>(picture.get());
    return file ? loadPicture(file->file) : nullptr;
}

std::optional<Size> Renderer::measurePicture(const std::filesystem::path& file) {
    std::string problem;
    auto header = readPictureFileHeader(file, problem);
    if (!header) return std::nullopt;
    // Whether the rest is whole is for the decoder to find.
    header->complete = true;
    if (pictureRefusal(header)) return std::nullopt;
    return Size{static_cast<float>(header->width), static_cast<float>(header->height)};
}

}  // namespace eng
