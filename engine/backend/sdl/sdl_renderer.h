#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_surface.h>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/render/design_place.h"
#include "engine/render/renderer.h"

namespace eng::sdl {

// Draws through an SDL renderer (a window's, or software into memory). The design area is
// drawn in its place on the output (its own shape by default, or stretched over all of it);
// nothing of the game's drawing reaches the margins, which show the margin picture.
class SdlRenderer final : public Renderer {
public:
    // Renders into memory with SDL's software renderer; needs no display.
    static std::unique_ptr<SdlRenderer> createHeadless(Size output, Size design);
    // Draws with a renderer someone else owns (a window's).
    SdlRenderer(SDL_Renderer* renderer, Size output, Size design);
    ~SdlRenderer() override;

    void setOutputSize(Size output);
    void setDesignSize(Size design) override;
    std::optional<PixelGrid> pixelGrid() const override;
    Size outputSize() const { return output_; }
    void setFit(DesignFit fit);
    DesignFit fit() const { return fit_; }
    // Where the design area is drawn, in output pixels (origin top-left).
    const Rect& designArea() const { return area_; }
    // Fills the margins, stretched to their height and repeated across; null: a plain dark
    // curtain colour.
    void setMarginPicture(std::shared_ptr<Texture> picture) {
        margin_ = std::move(picture);
        shown_ = false;
        outputHolds_ = false;
    }
    // Draws each frame at the design size into a picture of its own and shows that scaled
    // once over the design area (a window does): a frame may then redraw only what changed,
    // and a large window costs little more than the design size. Off (by default), frames are
    // drawn straight onto the output at its own size. Ignored where SDL has no render targets.
    void setKeepingFrame(bool on);
    // The output lost what it showed (a window was uncovered): the next frame shows it again.
    void outputLost() {
        shown_ = false;
        outputHolds_ = false;
    }
    // The output keeps its pixels from frame to frame (a window's own surface in memory), so a
    // kept frame redrawn in parts is put on it, and shown, in those parts alone.
    void setOutputKeepsPixels(bool on) { outputKeeps_ = on; }
    // Whether endFrame() shows the frame (on by default). A window turns it off while it takes
    // a screenshot: a window's frame can only be read back before it is shown.
    void setPresenting(bool on) { presenting_ = on; }
    // Shows the frame drawn last.
    void present();
    // Keeps every picture it decodes for its own life and hands it out again for the same,
    // unchanged file: for a run that launches the game many times over, as the demo does.
    void keepPictures(bool on) { keeping_ = on; }

    // Shows `use` the pixels of the picture `file` once, on the thread that draws, as they are
    // uploaded: for whoever wants one of the game's pictures as it is decoded (a window's
    // icon), so that the file is read once for both.
    void lendPixels(std::filesystem::path file, std::function<void(SDL_Surface&)> use);

    std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file) override;
    std::unique_ptr<DecodedPicture> decodePicture(const std::filesystem::path& file) override;
    std::shared_ptr<Texture> upload(std::unique_ptr<DecodedPicture> picture) override;
    bool decodesApart() const override { return true; }
    // SDL keeps a failed decode's error text per thread and frees it only for its own threads.
    void releaseThreadState() override;
    std::shared_ptr<Texture> renderText(const std::filesystem::path& font, int pointSize,
                                        std::string_view text) override;
    void beginFrame() override;
    void beginCoveredFrame() override;
    void drawTexture(const Texture& texture, Rect region, const Affine& toDesign,
                     const QuadStyle& style) override;
    void drawDot(Vec2 centre, float size, Color3 colour, float opacity, bool additive) override;
    void fillFrame(Color3 colour, float opacity) override;
    void fillRect(Rect area, Color3 colour, float opacity) override;
    void endFrame() override;
    bool keepsFrame() const override { return intoKept() && frameKept_; }
    bool showsLastFrame() const override { return shown_; }
    void beginKeptFrame() override;
    void redrawArea(const PixelBox& area) override;
    WriteError saveScreenshot(const std::filesystem::path& file) override;

    // For measuring against SDL itself: the renderer, the SDL texture behind one of this
    // renderer's pictures, and the picture particles without one are drawn with.
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    static SDL_Texture* sdlTexture(const Texture& texture);
    // What a quad of the pixels `held` of `texture` is drawn from, and how: without blending
    // where they are all opaque and drawn at full opacity (from a copy of the picture's opaque
    // part, where it keeps one).
    struct Source {
        SDL_Texture* texture;
        Rect region;  // in the source's pixels, origin bottom-left
        Size size;    // the source's
        SDL_BlendMode mode;
    };
    static Source sourceOf(const Texture& texture, Rect held, const QuadStyle& style);
    const Texture* dotTexture() const { return dot_.get(); }

private:
    SdlRenderer() = default;
    Vec2 toPixels(Vec2 design) const;
    // Whether frames are drawn into the kept picture, and that picture's size.
    bool intoKept() const { return keepFrame_; }
    Size keptSize() const;
    // The size of what is drawn into now: the kept picture within a frame, else the design area.
    Size drawSize() const { return intoFrame_ ? keptSize() : area_.size; }
    // Draws into the kept picture from now on; false when it cannot be had.
    bool targetKept();
    // Puts the kept frame on the output, between the margins.
    void compose();
    // Something is drawn outside a frame: over what the output shows.
    void drawnOver();
    // Draws `region` of the pixels the texture holds (origin bottom-left of them).
    void drawPixels(const Texture& texture, Rect region, const Affine& toDesign, const QuadStyle& style);
    void placeArea();
    void begin(bool clear);
    void drawMargins();
    // The game draws into the design area alone (or the whole output, when there are no margins).
    void useArea(bool on);
    TTF_Font* font(const std::filesystem::path& file, int pointSize);

    SDL_Renderer* renderer_ = nullptr;
    // Headless only: the memory drawn into and its software renderer.
    SurfacePtr surface_;
    RendererPtr ownedRenderer_;
    // A window's frame is read back into this for a screenshot.
    SurfacePtr shot_;
    bool presenting_ = true;
    // Turned and stretched pictures are drawn as triangles while the renderer can.
    bool geometry_ = true;
    Size output_{};
    Size design_{};
    DesignFit fit_ = DesignFit::Stretch;
    Rect area_{};
    std::shared_ptr<Texture> margin_;
    std::shared_ptr<Texture> dot_;
    // The kept frame, and where things stand with it.
    bool keepFrame_ = false;
    TexturePtr keptFrame_;
    bool inFrame_ = false;    // between a frame's beginning and its end
    bool intoFrame_ = false;  // and drawing into the kept picture
    bool frameKept_ = false;  // it holds the frame ended last, whole
    bool composed_ = false;   // the output holds it since the last present
    bool overdrawn_ = false;  // something was drawn over the output since the frame ended
    bool ended_ = false;      // a frame ended and none began since
    bool shown_ = false;      // the output shows the frame ended last and nothing else
    bool outputKeeps_ = false;
    bool outputHolds_ = false;  // the output holds the kept frame as last put on it, margins and all
    bool overlayShown_ = false;  // something drawn over it was shown, and is on the output still
    bool frameWhole_ = false;   // the frame being drawn, or last drawn, was drawn whole
    std::vector<PixelBox> areas_;  // the parts of the kept frame redrawn since it was last put on the output
    std::vector<SDL_Rect> changed_;  // the output's pixels changed since it was last shown
    bool changedAll_ = false;
    std::map<std::pair<std::string, int>, FontPtr> fonts_;
    struct Kept {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<Texture> texture;
    };
    std::filesystem::path lentFile_;
    std::function<void(SDL_Surface&)> lendTo_;
    bool keeping_ = false;
    std::mutex keptMutex_;  // the loader thread looks in, the drawing thread adds
    std::map<std::string, Kept> kept_;
};

// Starts the SDL image and font libraries once per process; safe to call again.
bool initMediaLibraries();

}  // namespace eng::sdl
