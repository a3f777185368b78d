#include "engine/render/renderer.h"

namespace eng {

namespace {

// All a renderer that cannot split the work is given: the file, decoded in upload().
class PictureFile final : public DecodedPicture {
public:
    explicit PictureFile(std::filesystem::path path) : file(std::move(path)) {}
    std::filesystem::path file;
};

}  // namespace

std::unique_ptr<DecodedPicture> Renderer::decodePicture(const std::filesystem::path& file) {
    return std::make_unique<PictureFile>(file);
}

std::shared_ptr<Texture> Renderer::upload(std::unique_ptr<DecodedPicture> picture) {
    const auto* file = dynamic_cast<const PictureFile*>(picture.get());
    return file ? loadPicture(file->file) : nullptr;
}

}  // namespace eng
