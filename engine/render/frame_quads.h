#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

// One frame's quads, collected as the scene draws them and handed on to the renderer that
// draws them once the frame is complete, less what cannot be seen: a quad whose every pixel
// later opaque quads (or fills) paint over is left out, and an upright, unscaled one that they
// cover in part is drawn as the few rectangles of it that still show. Only where that is exact
// on the renderer's pixel grid, so the frame is the same image, pixel for pixel. Room for a
// busy frame is made once, so steady frames allocate nothing.
class FrameQuads final : public Renderer {
public:
    FrameQuads();

    // Starts collecting a frame for `target`, which must outlive the frame. The target's frame
    // is begun by finish().
    void begin(Renderer& target);
    // Darkens the whole frame towards black by `amount` (0..1), as a black veil of that
    // opacity over it would, by darkening each quad's colour instead: a fade between scenes
    // costs no second layer of pixels. Black at 1.
    void fadeToBlack(float amount) { fade_ = amount; }
    // Begins the target's frame and hands it the frame's visible quads in their order; leaves
    // out nothing when `culling` is off or the target has no pixel grid. An upright, unscaled
    // picture with a large opaque part is handed on as that part and the pieces around it, so
    // the renderer can copy the opaque part without blending it.
    void finish(bool culling = true);
    // Quads collected and, of them, left out by the last finish().
    std::size_t collected() const { return commands_.size(); }
    std::size_t leftOut() const { return leftOut_; }
    // Quads of the last finish() drawn as the pieces of them that show.
    std::size_t drawnInPieces() const { return drawnInPieces_; }

    void drawTexture(const Texture& texture, Rect region, const Affine& toDesign, const QuadStyle& style) override;
    void drawDot(Vec2 centre, float size, Color3 colour, float opacity, bool additive) override;
    void fillFrame(Color3 colour, float opacity) override;
    void fillRect(Rect area, Color3 colour, float opacity) override;

    // The rest of a renderer is the target's.
    std::optional<PixelGrid> pixelGrid() const override;
    std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file) override;
    std::shared_ptr<Texture> renderText(const std::filesystem::path& font, int pointSize,
                                        std::string_view text) override;
    void beginFrame() override {}
    void endFrame() override {}
    WriteError saveScreenshot(const std::filesystem::path& file) override;

    // Whole pixels from (x0, y0) to (x1, y1), the far edges excluded.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool contains(const PixelBox& b) const { return x0 <= b.x0 && y0 <= b.y0 && b.x1 <= x1 && b.y1 <= y1; }
    };

    // What one command does to the pixels.
    struct Reach {
        PixelBox touched;  // every pixel it may change
        bool exact = false;  // an upright, unscaled quad on whole pixels: `touched` is its own
        PixelBox painted;  // pixels it surely paints over whatever was there (may be empty)
    };

private:
    struct Command {
        enum class Kind { Quad, Dot, FillFrame, FillRect } kind;
        const Texture* texture = nullptr;
        Rect region;  // a quad's part of its picture; a fill's area
        Affine toDesign;
        QuadStyle style;
        Vec2 centre;  // a dot's
        float size = 0;
        bool keep = true;
    };
    Reach reachOf(const Command& c, const PixelGrid& grid) const;
    // What of an exact quad's `touched` pixels the quads after it leave showing, as a few
    // rectangles into `shows`; false when it is more than that.
    bool showing(const PixelBox& touched, std::vector<PixelBox>& shows) const;
    // Splits the pieces in `shows` along the edges of `solid`; false when that makes too many.
    bool splitAlong(const PixelBox& solid, std::vector<PixelBox>& shows) const;
    void cover(const PixelBox& painted);
    void cull(const PixelGrid& grid);
    void draw(const Command& c, Color3 colour) const;

    Renderer* target_ = nullptr;
    std::vector<Command> commands_;
    std::vector<PixelBox> painted_;  // by the quads after the one looked at, largest first
    // The parts of cut quads: a command with pieces is drawn as these rectangles of it.
    struct Pieces {
        std::size_t first = 0, count = 0;
        PixelBox whole;  // the quad's own pixels
    };
    std::vector<Pieces> piecesOf_;  // one a command
    std::vector<PixelBox> pieces_;
    mutable std::vector<PixelBox> scratch_;
    std::vector<PixelBox> shownScratch_;
    std::size_t leftOut_ = 0;
    std::size_t drawnInPieces_ = 0;
    float fade_ = 0;
    bool covered_ = false;  // the frame's quads paint over every pixel
};

}  // namespace eng
