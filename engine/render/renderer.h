#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/files/write_error.h"

namespace eng {

// A decoded picture the renderer can draw. Its size is in pixels, which are design points.
// A picture cut down to what it shows holds fewer pixels than its size: they sit at shown()
// inside it, and all around them the picture is clear.
class Texture {
public:
    Texture();
    virtual ~Texture() = default;
    // A number no other picture of this process has, before or after: a frame compared with
    // the one before it tells a new picture from an old one at the same address.
    std::uint64_t serial() const { return serial_; }
    // The picture's size, which is what nodes see.
    Size size() const { return placed_ ? full_ : pixelSize(); }
    // The pixels it holds, inside size() (origin bottom-left).
    Rect shown() const { return {placed_ ? origin_ : Vec2{}, pixelSize()}; }
    // The size of what it holds.
    virtual Size pixelSize() const = 0;
    // Says the pixels held are cut out of a picture of size `full`, at `origin`; for whoever
    // loads it, before it is drawn. Ignored unless the cut lies inside `full`.
    void placeIn(Size full, Vec2 origin) {
        const Size own = pixelSize();
        if (origin.x < 0 || origin.y < 0 || origin.x + own.width > full.width || origin.y + own.height > full.height)
            return;
        full_ = full;
        origin_ = origin;
        placed_ = true;
    }
    // A rectangle of the pixels it holds (origin bottom-left of them) that are all fully
    // opaque, for leaving out what it hides; empty when none is known.
    Rect opaquePixels() const { return opaque_; }
    // For whoever decodes it: says which of its pixels are fully opaque.
    void setOpaquePixels(Rect area) { opaque_ = area; }

private:
    std::uint64_t serial_;
    Size full_{};
    Vec2 origin_{};
    bool placed_ = false;
    Rect opaque_{};
};

// A picture read from its file into memory, not yet something the renderer can draw.
class DecodedPicture {
public:
    virtual ~DecodedPicture() = default;
    // The size of the pixels it holds, where the renderer knows it before the upload.
    virtual std::optional<Size> pixelSize() const { return std::nullopt; }
};

// How one textured quad is drawn: `region` is a part of the picture (origin bottom-left of its
// full size), mapped through `toDesign` from local coordinates where the quad spans (0, 0) to
// (region.size) into design points. Only the part of it the texture holds is drawn.
struct QuadStyle {
    Color3 tint{};
    float opacity = 1;  // 0..1
    bool additive = false;
};

// The part of a quad (as drawTexture takes it) that the texture holds pixels for: the region
// of those pixels (origin bottom-left of them) and where it is drawn. Nothing when the quad
// covers only clear parts of a cut picture.
struct HeldQuad {
    Rect pixels;
    Affine toDesign;
};
std::optional<HeldQuad> heldPart(const Texture& texture, Rect region, const Affine& toDesign);

// How design points land on a renderer's pixels: `fromDesign` maps them onto the pixels of the
// area the frame is drawn in (origin top-left, y down), which is `pixels` across.
struct PixelGrid {
    Affine fromDesign;
    Size pixels;
};

// Whole pixels from (x0, y0) to (x1, y1) of a pixel grid, the far edges excluded.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool contains(const PixelBox& b) const { return x0 <= b.x0 && y0 <= b.y0 && b.x1 <= x1 && b.y1 <= y1; }
    bool operator==(const PixelBox&) const = default;
};

// Draws into a frame the size of the design area; the backend stretches it over its output.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The design area the frame is drawn in, as the game sets it; each axis is stretched over
    // the output on its own. A renderer that only records what is drawn may ignore it.
    virtual void setDesignSize(Size /*design*/) {}
    // Where its pixels are, for a renderer that draws each quad's pixels where they fall on that
    // grid, overwriting them with an opaque picture's drawn at full opacity with normal
    // blending: then what a later quad hides is left out of the frame. Nothing for a renderer
    // that only records what it is given (all of it reaches it).
    virtual std::optional<PixelGrid> pixelGrid() const { return std::nullopt; }

    // Decodes a picture file; nullptr when it cannot be read.
    virtual std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file) = 0;
    // The two halves of loadPicture, for loading ahead. Decoding touches nothing of the
    // renderer's, so a loader thread may run it while frames are drawn; nullptr when the file
    // cannot be read. A decode whose read does not end may outlive the renderer (a run ends
    // without waiting for it): once it has begun reading the file, it must not touch the
    // renderer's object again. Uploading runs on the thread that draws; nullptr when it fails. A
    // renderer that cannot split the work decodes in upload().
    virtual std::unique_ptr<DecodedPicture> decodePicture(const std::filesystem::path& file);
    virtual std::shared_ptr<Texture> upload(std::unique_ptr<DecodedPicture> picture);
    // Whether decodePicture() does all the decoding, so that nothing of it is left for the
    // thread that draws: then a picture's size is learnt from measurePicture() and its pixels
    // come later. A renderer that cannot split the work has each picture loaded at once.
    virtual bool decodesApart() const { return false; }
    // The size of the pixels a picture file decodes to, from its header alone (a few hundred
    // bytes; the thread that draws calls it): nothing when it is no picture, claims a size too
    // large or cannot be read. A file cut short further on is found by its decode.
    virtual std::optional<Size> measurePicture(const std::filesystem::path& file);
    // Called on a loader thread after each of its decodes, while the renderer is alive: what
    // the backend keeps per thread (the error text of a failed decode, say) is let go, as
    // the thread may end at any time after.
    virtual void releaseThreadState() {}
    // Renders one line of text; nullptr when the font cannot be read or the text is empty.
    virtual std::shared_ptr<Texture> renderText(const std::filesystem::path& font, int pointSize,
                                                std::string_view text) = 0;

    virtual void beginFrame() = 0;
    // Starts a frame whose quads paint over every pixel of the design area, so what was there
    // before needs no clearing.
    virtual void beginCoveredFrame() { beginFrame(); }
    virtual void drawTexture(const Texture& texture, Rect region, const Affine& toDesign,
                             const QuadStyle& style) = 0;
    // A filled, untextured quad: a particle without a picture, say.
    virtual void drawDot(Vec2 centre, float size, Color3 colour, float opacity, bool additive) = 0;
    // Covers the whole frame; used for fades.
    virtual void fillFrame(Color3 colour, float opacity) = 0;
    // Covers one rectangle of the design area, in design points.
    virtual void fillRect(Rect area, Color3 colour, float opacity) = 0;
    virtual void endFrame() = 0;

    // --- a kept frame: redrawing only what changed ------------------------------------------
    // Whether the renderer still holds the pixels of the frame it ended last, untouched since,
    // so a frame may redraw parts of it alone.
    virtual bool keepsFrame() const { return false; }
    // Whether the output shows the frame ended last and nothing else: a frame where nothing
    // changed then needs neither drawing nor showing. A renderer that cannot tell says no.
    virtual bool showsLastFrame() const { return false; }
    // Starts a frame that redraws parts of the kept one, each begun by redrawArea(); the rest
    // stays as it was. With no area at all, endFrame() shows the kept frame again.
    virtual void beginKeptFrame() { beginFrame(); }
    // Clears `area` (pixels of the grid) to black and clips what is drawn next to it, until
    // the next area or the end of the frame.
    virtual void redrawArea(const PixelBox& /*area*/) {}

    // Writes the last finished frame as a PNG over nothing or a regular file (never anything
    // else); on failure nothing is written and the error says why.
    virtual WriteError saveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace eng
