#pragma once

#include <cstddef>
#include <cstdint>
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
    using PixelBox = eng::PixelBox;

    FrameQuads();

    // Starts collecting a frame for `target`, which must outlive the frame. The target's frame
    // is begun by finish().
    void begin(Renderer& target);
    // Darkens the whole frame towards black by `amount` (0..1), as a black veil of that
    // opacity over it would, by darkening each quad's colour instead: a fade between scenes
    // costs no second layer of pixels. Black at 1.
    void fadeToBlack(float amount) { fade_ = amount; }
    // What finish() draws: the whole frame, or what changed since the frame it finished last.
    enum class Redraw { Whole, Changes };
    // Begins the target's frame and hands it the frame's visible quads in their order; leaves
    // out nothing when `culling` is off or the target has no pixel grid. An upright, unscaled
    // picture with a large opaque part is handed on as that part and the pieces around it, so
    // the renderer can copy the opaque part without blending it.
    //
    // Asked for the changes alone, it compares the frame with the one it finished last: where
    // nothing differs and the target still shows that one, nothing is begun at all (false:
    // the frame needs no end either); where a target keeps its frame, only the boxes that
    // changed (each quad's old place and new) are redrawn, unless that is most of the frame.
    // A fade, a new scene or a target that kept nothing redraws the whole. True when the
    // target's frame was begun.
    bool finish(bool culling = true, Redraw redraw = Redraw::Whole);
    // What the last finish() drew: nothing, the boxes that changed, or the whole frame.
    enum class Drawn { Nothing, Changes, Whole };
    Drawn lastDrawn() const { return lastDrawn_; }
    // The boxes it redrew when it drew the changes, in pixels of the grid.
    const std::vector<PixelBox>& redrawn() const { return redrawn_; }
    // Forgets the frame finished last: the next one is drawn whole.
    void forgetLastFrame() { lastValid_ = false; }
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
        std::uint64_t serial = 0;  // the texture's, which outlives the texture for comparing
        Rect region;  // a quad's part of its picture; a fill's area
        Affine toDesign;
        QuadStyle style;
        Vec2 centre;  // a dot's
        float size = 0;
        bool keep = true;
        // On the pixel grid: what it may touch (clipped to the frame), and whether drawing it
        // clipped to a box changes no pixel of it inside the box.
        PixelBox touched;
        bool clipsExactly = false;
    };
    Reach reachOf(const Command& c, const PixelGrid& grid) const;
    // What of an exact quad's `touched` pixels the quads after it leave showing, as a few
    // rectangles into `shows`; false when it is more than that.
    bool showing(const PixelBox& touched, std::vector<PixelBox>& shows);
    // Splits the pieces in `shows` along the edges of `solid`; false when that makes too many.
    bool splitAlong(const PixelBox& solid, std::vector<PixelBox>& shows) const;
    void cover(const PixelBox& painted);
    bool hiddenByCover(const PixelBox& touched) const;
    void cull(const PixelGrid& grid);
    // The boxes that differ from the frame finished last into `redrawn_`; false when that is
    // more than redrawing the whole frame would be worth.
    bool changedBoxes(const PixelBox& screen);
    // Whether the frame is the one finished last, quad for quad.
    bool sameAsLast() const;
    void addChanged(PixelBox box);
    void draw(const Command& c, Color3 colour) const;
    void drawCommand(std::size_t i, float light, const PixelBox* within) const;

    Renderer* target_ = nullptr;
    std::vector<Command> commands_;
    std::vector<Reach> reach_;  // one a command, on the pixel grid
    // The covers: what the quads after the one looked at paint over. Each is listed in the
    // cells of a coarse grid over the frame that it overlaps, largest first and a few to a
    // cell, so finding what may hide a quad looks at the covers near it alone.
    struct Cover {
        PixelBox box;
        long area;
    };
    std::vector<Cover> covers_;
    std::vector<std::vector<std::uint32_t>> cells_;
    int cellsAcross_ = 0, cellsDown_ = 0;
    mutable std::vector<std::uint32_t> nearby_;
    mutable std::vector<std::uint32_t> seen_;  // the query each cover was last gathered by
    mutable std::uint32_t query_ = 0;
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

    // The frame finished last, to tell what changed.
    std::vector<Command> last_;
    const Renderer* lastTarget_ = nullptr;
    float lastFade_ = 0;
    std::optional<PixelGrid> lastGrid_;
    bool lastValid_ = false;
    std::vector<PixelBox> redrawn_;
    Drawn lastDrawn_ = Drawn::Nothing;
};

}  // namespace eng
