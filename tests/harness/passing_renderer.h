#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/renderer.h"

namespace eng {

// Passes every call on to another renderer, for a test that watches a few of them (decodes,
// what is drawn) by overriding those and calling on. It has no pixel grid of its own, so a
// frame's every quad reaches it: nothing is left out as hidden.
class PassingRenderer : public Renderer {
public:
    // The renderer everything is passed on to; set before the first call.
    void passTo(Renderer& inner) { inner_ = &inner; }

    std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file) override { return inner_->loadPicture(file); }
    std::unique_ptr<DecodedPicture> decodePicture(const std::filesystem::path& file) override {
        return inner_->decodePicture(file);
    }
    std::shared_ptr<Texture> upload(std::unique_ptr<DecodedPicture> picture) override {
        return inner_->upload(std::move(picture));
    }
    bool decodesApart() const override { return inner_->decodesApart(); }
    std::optional<Size> measurePicture(const std::filesystem::path& file) override { return inner_->measurePicture(file); }
    void releaseThreadState() override { inner_->releaseThreadState(); }
    std::shared_ptr<Texture> renderText(const std::filesystem::path& font, int size, std::string_view text) override {
        return inner_->renderText(font, size, text);
    }
    void beginFrame() override { inner_->beginFrame(); }
    void drawTexture(const Texture& t, Rect region, const Affine& m, const QuadStyle& style) override {
        inner_->drawTexture(t, region, m, style);
    }
    void drawDot(Vec2 c, float size, Color3 colour, float opacity, bool additive) override {
        inner_->drawDot(c, size, colour, opacity, additive);
    }
    void fillFrame(Color3 colour, float opacity) override { inner_->fillFrame(colour, opacity); }
    void fillRect(Rect area, Color3 colour, float opacity) override { inner_->fillRect(area, colour, opacity); }
    void endFrame() override { inner_->endFrame(); }
    WriteError saveScreenshot(const std::filesystem::path& file) override { return inner_->saveScreenshot(file); }

private:
    Renderer* inner_ = nullptr;
};

}  // namespace eng
