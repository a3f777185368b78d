#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace eng::sdl {
class SdlRenderer;
}

// Passes every call on to an SDL renderer and, while recording, notes each quad of the frame,
// so the same quads can be drawn again by a plain SDL loop that has none of our code in it.
class QuadRecorder final : public eng::Renderer {
public:
    explicit QuadRecorder(eng::sdl::SdlRenderer& inner);

    struct Quad {
        const eng::Texture* texture;  // null: a fill of `region`, or of the whole frame when empty
        eng::Rect region;
        eng::Affine toDesign;
        eng::QuadStyle style;
    };
    // Makes room for `count` recorded frames up front, so recording allocates nothing, and
    // records the frames drawn from now on until `count` have been.
    void record(int count);
    // The share of fully clear pixels in the picture behind a texture this recorder loaded
    // (0 for text and what it did not load).
    double clearShare(const eng::Texture* texture) const;
    // The file a texture this recorder loaded was read from ("text" for a label's, "dot" for
    // a particle's own dot, "fill" for none).
    std::string nameOf(const eng::Texture* texture) const;
    // The recorded frame `index`, its quads in drawing order.
    const std::vector<Quad>& frame(int index) const { return frames_[static_cast<std::size_t>(index)]; }
    // Whether the recorded frame `index` paints over every pixel, so it was begun uncleared.
    bool covered(int index) const { return covered_[static_cast<std::size_t>(index)]; }

    std::optional<eng::PixelGrid> pixelGrid() const override;
    std::shared_ptr<eng::Texture> loadPicture(const std::filesystem::path& file) override;
    std::shared_ptr<eng::Texture> renderText(const std::filesystem::path& font, int pointSize,
                                             std::string_view text) override;
    void beginFrame() override;
    void beginCoveredFrame() override;
    void drawTexture(const eng::Texture& texture, eng::Rect region, const eng::Affine& toDesign,
                     const eng::QuadStyle& style) override;
    void drawDot(eng::Vec2 centre, float size, eng::Color3 colour, float opacity, bool additive) override;
    void fillFrame(eng::Color3 colour, float opacity) override;
    void fillRect(eng::Rect area, eng::Color3 colour, float opacity) override;
    void endFrame() override;
    eng::WriteError saveScreenshot(const std::filesystem::path& file) override;

private:
    eng::sdl::SdlRenderer& inner_;
    std::vector<std::vector<Quad>> frames_;
    std::vector<bool> covered_;
    std::map<const eng::Texture*, double> clearShare_;
    std::map<const eng::Texture*, std::string> names_;
    std::size_t recorded_ = 0;  // frames begun since record()
    bool recording() const { return recorded_ > 0 && recorded_ <= frames_.size(); }
    std::vector<Quad>* current() { return recording() ? &frames_[recorded_ - 1] : nullptr; }
};

// Draws one recorded frame straight through SDL: clear (unless the quads cover every pixel),
// each quad as a plain copy when it is upright and as two triangles otherwise, present. The
// design area is the output's size.
void drawRawFrame(eng::sdl::SdlRenderer& target, const std::vector<QuadRecorder::Quad>& quads, bool covered = false);

// The quads of a frame as the scene draws them: every picture whole, nothing left out or cut.
class SceneQuads final : public eng::Renderer {
public:
    explicit SceneQuads(const eng::Texture* dot) : dot_(dot) {}
    std::vector<QuadRecorder::Quad> quads;

    std::shared_ptr<eng::Texture> loadPicture(const std::filesystem::path&) override { return nullptr; }
    std::shared_ptr<eng::Texture> renderText(const std::filesystem::path&, int, std::string_view) override { return nullptr; }
    void beginFrame() override { quads.clear(); }
    void drawTexture(const eng::Texture& texture, eng::Rect region, const eng::Affine& toDesign,
                     const eng::QuadStyle& style) override;
    void drawDot(eng::Vec2 centre, float size, eng::Color3 colour, float opacity, bool additive) override;
    void fillFrame(eng::Color3 colour, float opacity) override;
    void fillRect(eng::Rect area, eng::Color3 colour, float opacity) override;
    void endFrame() override {}
    eng::WriteError saveScreenshot(const std::filesystem::path&) override { return eng::WriteError("not drawn"); }

private:
    const eng::Texture* dot_;
};

// Draws a frame of the scene's own quads as a plain SDL program would: cleared, then each
// picture whole at its full size (clear borders and all, made once from ours), blended unless
// it is opaque throughout, with nothing hidden left out; present.
class PlainSdlLoop {
public:
    explicit PlainSdlLoop(eng::sdl::SdlRenderer& target);
    ~PlainSdlLoop();
    void draw(const std::vector<QuadRecorder::Quad>& quads);

private:
    struct Whole;
    const Whole& whole(const eng::Texture& texture);
    eng::sdl::SdlRenderer& target_;
    std::map<const eng::Texture*, std::unique_ptr<Whole>> pictures_;
};

// What one frame blends over the screen, in screen pixels (fills included), and how many of
// those come from fully clear picture pixels.
struct Overdraw {
    double pixels = 0;
    double clear = 0;
};
Overdraw overdrawOf(const QuadRecorder& recorder, const std::vector<QuadRecorder::Quad>& quads, eng::Size screen);
// The same, one line a picture (or fill) of the frame: its name, how many quads, the screens
// they blend and the share of them that is clear, the largest first.
std::string overdrawBreakdown(const QuadRecorder& recorder, const std::vector<QuadRecorder::Quad>& quads, eng::Size screen);
