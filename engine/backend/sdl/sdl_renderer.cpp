#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/backend/sdl/picture_decoder.h"
#include "engine/backend/sdl/png_writer.h"
#include "engine/render/opaque_area.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>


namespace eng::sdl {

namespace {

// What a surface's pixel format says. SDL keeps one format record for every surface of a
// format, made and counted under a spin lock of its own, so pictures decoding on two loader
// threads share it; the record is read only here, which the ThreadSanitizer build is told to
// leave alone (tools/tsan.supp: it cannot see SDL's lock).
struct PixelFormatFacts {
    Uint32 format;
    bool palette;
    Uint32 alphaMask;
    Uint8 bytesPerPixel;
    Uint8 alphaLoss;
    Uint8 alphaShift;
};

PixelFormatFacts pixelFormatOf(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return {f->format, f->palette != nullptr, f->Amask, f->BytesPerPixel, f->Aloss, f->Ashift};
}

class SdlTexture final : public Texture {
public:
    SdlTexture(TexturePtr t, Size s, bool opaque, TexturePtr solid)
        : texture_(std::move(t)), solid_(std::move(solid)), size_(s), opaque_(opaque) {}
    Size pixelSize() const override { return size_; }
    // Every pixel is fully opaque: drawn at full opacity it needs no blending.
    bool opaque() const { return opaque_; }
    SDL_Texture* get() const { return texture_.get(); }
    // A copy of its opaque part alone, or null.
    SDL_Texture* solid() const { return solid_.get(); }

private:
    TexturePtr texture_;
    // Drawn without blending, so the picture's own texture keeps its blend mode from quad to
    // quad (SDL rebuilds a blit each time a texture's mode changes).
    TexturePtr solid_;
    Size size_;
    bool opaque_;
};

// A blended picture whose opaque part is at least this many pixels keeps a copy of that part:
// as many as a frame's quads need to be split along it.
constexpr float kSolidCopyPixels = 128 * 128;

// A picture file decoded into an SDL surface, waiting to become a texture.
class DecodedSurface final : public DecodedPicture {
public:
    DecodedSurface(SurfacePtr s, Rect o, std::filesystem::path f) : surface(std::move(s)), opaque(o), file(std::move(f)) {}
    std::optional<Size> pixelSize() const override {
        return Size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    }
    SurfacePtr surface;
    Rect opaque;  // its largest opaque rectangle
    SurfacePtr solid;  // that rectangle's pixels, for a picture that is not opaque throughout
    std::filesystem::path file;
};

// A picture this renderer has kept from before.
class KeptPicture final : public DecodedPicture {
public:
    explicit KeptPicture(std::shared_ptr<Texture> t) : texture(std::move(t)) {}
    std::optional<Size> pixelSize() const override { return texture->pixelSize(); }
    std::shared_ptr<Texture> texture;
};

struct FileStamp {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
};

std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
    std::error_code ec;
    FileStamp s{std::filesystem::last_write_time(file, ec), 0};
    if (!ec) s.size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    return s;
}

// The largest rectangle of the surface's pixels that let nothing show through (origin
// bottom-left); all of it for a surface without transparency.
Rect opaqueArea(SDL_Surface* s) {
    const PixelFormatFacts f = pixelFormatOf(s);
    if (SDL_HasColorKey(s) || f.palette) return {};  // a palette may hold clear entries
    const Rect all{{0, 0}, {static_cast<float>(s->w), static_cast<float>(s->h)}};
    if (f.alphaMask == 0) return all;
    if (f.bytesPerPixel != 4 || f.alphaLoss != 0 || f.alphaShift % 8 != 0) return {};
    SDL_LockSurface(s);
    // The alpha byte's place in a pixel as it lies in memory.
    const int byte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? f.alphaShift / 8 : 3 - f.alphaShift / 8;
    const Rect opaque = largestOpaqueRect(static_cast<const std::uint8_t*>(s->pixels) + byte, s->w, s->h, s->pitch, 4);
    SDL_UnlockSurface(s);
    return opaque;
}

// The opaque part of a picture with clear or soft parts, in the frame's layout; null when the
// picture is opaque throughout or that part is small.
SurfacePtr solidCopy(SDL_Surface* s, Rect opaque) {
    const Size whole{static_cast<float>(s->w), static_cast<float>(s->h)};
    if (opaque.size == whole || opaque.size.width * opaque.size.height < kSolidCopyPixels) return nullptr;
    const int w = static_cast<int>(opaque.size.width), h = static_cast<int>(opaque.size.height);
    SurfacePtr solid(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!solid) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(s, &mode);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect from{static_cast<int>(opaque.origin.x), s->h - static_cast<int>(opaque.maxY()), w, h};
    const bool copied = SDL_BlitSurface(s, &from, solid.get(), nullptr) == 0;
    SDL_SetSurfaceBlendMode(s, mode);
    return copied ? std::move(solid) : nullptr;
}

std::shared_ptr<Texture> fromSurface(SDL_Renderer* renderer, SurfacePtr surface, Rect opaque = {},
                                     SurfacePtr solid = nullptr) {
    if (!surface) return nullptr;
    TexturePtr t(SDL_CreateTextureFromSurface(renderer, surface.get()));
    const Size size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    if (!t) return nullptr;
    TexturePtr solidTexture(solid ? SDL_CreateTextureFromSurface(renderer, solid.get()) : nullptr);
    auto texture = std::make_shared<SdlTexture>(std::move(t), size, opaque == Rect{{0, 0}, size}, std::move(solidTexture));
    texture->setOpaquePixels(opaque);
    return texture;
}

// A soft round dot for particles without a picture.
SurfacePtr makeDotSurface() {
    constexpr int n = 32;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - n / 2.0f) / (n / 2.0f);
            const float dy = (static_cast<float>(y) + 0.5f - n / 2.0f) / (n / 2.0f);
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(255 * std::sqrt(a)));
        }
    return s;
}

}  // namespace

bool initMediaLibraries() {
    static const bool ok = [] {
        const int want = IMG_INIT_PNG | IMG_INIT_JPG;
        const bool images = (IMG_Init(want) & want) == want;
        const bool fonts = TTF_WasInit() || TTF_Init() == 0;
        return images && fonts;
    }();
    return ok;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(Size output, Size design) {
    initMediaLibraries();
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->output_ = output;
    r->design_ = design;
    r->placeArea();
    r->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(output.width),
                                                     static_cast<int>(output.height), 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
    if (!r->surface_) return nullptr;
    r->ownedRenderer_.reset(SDL_CreateSoftwareRenderer(r->surface_.get()));
    r->outputKeeps_ = true;
    r->renderer_ = r->ownedRenderer_.get();
    if (!r->renderer_) return nullptr;
    r->dot_ = fromSurface(r->renderer_, makeDotSurface());
    return r;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size output, Size design)
    : renderer_(renderer), output_(output), design_(design) {
    initMediaLibraries();
    placeArea();
    dot_ = fromSurface(renderer_, makeDotSurface());
}

// Textures and fonts go before the renderer that made them, the renderer before its surface.
SdlRenderer::~SdlRenderer() {
    keptFrame_.reset();
    kept_.clear();
    margin_.reset();
    shot_.reset();
    dot_.reset();
    fonts_.clear();
    ownedRenderer_.reset();
    surface_.reset();
}

SDL_Texture* SdlRenderer::sdlTexture(const Texture& texture) {
    return static_cast<const SdlTexture&>(texture).get();
}

// Blending opaque pixels at full opacity changes nothing, and costs three times a copy.
SdlRenderer::Source SdlRenderer::sourceOf(const Texture& texture, Rect held, const QuadStyle& style) {
    const auto& t = static_cast<const SdlTexture&>(texture);
    Source from{t.get(), held, t.pixelSize(), style.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND};
    if (style.additive || style.opacity < 1) return from;
    if (t.opaque()) {
        from.mode = SDL_BLENDMODE_NONE;
        return from;
    }
    const Rect o = texture.opaquePixels();
    if (!t.solid() || held.minX() < o.minX() || held.minY() < o.minY() || held.maxX() > o.maxX() || held.maxY() > o.maxY())
        return from;
    return Source{t.solid(), Rect{held.origin - o.origin, held.size}, o.size, SDL_BLENDMODE_NONE};
}

void SdlRenderer::lendPixels(std::filesystem::path file, std::function<void(SDL_Surface&)> use) {
    lentFile_ = std::move(file);
    lendTo_ = std::move(use);
}

std::shared_ptr<Texture> SdlRenderer::loadPicture(const std::filesystem::path& file) {
    return upload(decodePicture(file));
}

std::unique_ptr<DecodedPicture> SdlRenderer::decodePicture(const std::filesystem::path& file) {
    if (keeping_) {
        std::lock_guard lock(keptMutex_);
        const auto stamp = stampOf(file);
        if (auto it = kept_.find(file.string());
            stamp && it != kept_.end() && it->second.written == stamp->written && it->second.size == stamp->size)
            return std::make_unique<KeptPicture>(it->second.texture);
    }
    std::string problem;
    SurfacePtr surface = decodePictureFile(file, problem);
    if (!surface) return nullptr;
    // Found here, on the loader thread, from the very pixels that will be drawn.
    const Rect opaque = opaqueArea(surface.get());
    // An opaque picture in the frame's own layout is drawn as a plain copy of its rows, with
    // nothing converted pixel by pixel; the same pixels either way, as it is never blended.
    // (A picture with clear parts keeps its layout: blending rounds by it.)
    if (opaque.size == Size{static_cast<float>(surface->w), static_cast<float>(surface->h)} &&
        pixelFormatOf(surface.get()).format != SDL_PIXELFORMAT_ARGB8888) {
        SurfacePtr same(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (same) surface = std::move(same);
    }
    auto decoded = std::make_unique<DecodedSurface>(std::move(surface), opaque, file);
    decoded->solid = solidCopy(decoded->surface.get(), opaque);
    return decoded;
}

void SdlRenderer::releaseThreadState() { SDL_TLSCleanup(); }

std::shared_ptr<Texture> SdlRenderer::upload(std::unique_ptr<DecodedPicture> picture) {
    if (auto* kept = dynamic_cast<KeptPicture*>(picture.get())) return kept->texture;
    auto* decoded = dynamic_cast<DecodedSurface*>(picture.get());
    if (!decoded) return nullptr;
    if (lendTo_ && decoded->file == lentFile_) std::exchange(lendTo_, nullptr)(*decoded->surface);
    auto texture = fromSurface(renderer_, std::move(decoded->surface), decoded->opaque, std::move(decoded->solid));
    if (keeping_ && texture) {
        if (const auto stamp = stampOf(decoded->file)) {
            std::lock_guard lock(keptMutex_);
            kept_.insert_or_assign(decoded->file.string(), Kept{stamp->written, stamp->size, texture});
        }
    }
    return texture;
}

TTF_Font* SdlRenderer::font(const std::filesystem::path& file, int pointSize) {
    const auto key = std::make_pair(file.string(), pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    return fonts_.emplace(key, FontPtr(TTF_OpenFont(file.c_str(), pointSize))).first->second.get();
}

std::shared_ptr<Texture> SdlRenderer::renderText(const std::filesystem::path& fontFile, int pointSize,
                                                 std::string_view text) {
    TTF_Font* f = font(fontFile, pointSize);
    if (!f || text.empty()) return nullptr;
    // White, so the node's colour can tint it.
    const std::string s(text);
    return fromSurface(renderer_, SurfacePtr(TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255})));
}

void SdlRenderer::setOutputSize(Size output) {
    output_ = output;
    placeArea();
}

void SdlRenderer::setDesignSize(Size design) {
    design_ = design;
    placeArea();
    keptFrame_.reset();
    frameKept_ = false;
}

void SdlRenderer::setFit(DesignFit fit) {
    fit_ = fit;
    placeArea();
}

void SdlRenderer::placeArea() {
    area_ = placeDesign(output_, design_, fit_);
    shown_ = false;
    composed_ = false;
    outputHolds_ = false;
}

void SdlRenderer::setKeepingFrame(bool on) {
    keepFrame_ = on && SDL_RenderTargetSupported(renderer_);
    keptFrame_.reset();
    frameKept_ = false;
    shown_ = false;
}

Size SdlRenderer::keptSize() const { return {std::ceil(design_.width), std::ceil(design_.height)}; }

std::optional<PixelGrid> SdlRenderer::pixelGrid() const {
    if (design_.width <= 0 || design_.height <= 0) return std::nullopt;
    // As toPixels() places them; the viewport moves the area by whole pixels.
    const Size pixels = intoKept() ? keptSize() : area_.size;
    const float sx = pixels.width / design_.width, sy = pixels.height / design_.height;
    return PixelGrid{Affine{sx, 0, 0, -sy, 0, pixels.height}, pixels};
}

// Relative to the design area: SDL's viewport moves it into place.
Vec2 SdlRenderer::toPixels(Vec2 p) const {
    const Size s = drawSize();
    return {p.x * s.width / design_.width, s.height - p.y * s.height / design_.height};
}

bool SdlRenderer::targetKept() {
    const Size size = keptSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    int haveW = 0, haveH = 0;
    if (keptFrame_ && (SDL_QueryTexture(keptFrame_.get(), nullptr, nullptr, &haveW, &haveH) != 0 || haveW != w || haveH != h))
        keptFrame_.reset();
    if (!keptFrame_) {
        frameKept_ = false;
        keptFrame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, w),
                                           std::max(1, h)));
        if (!keptFrame_) return false;
        // Shown as it is drawn: a copy.
        SDL_SetTextureBlendMode(keptFrame_.get(), SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, keptFrame_.get()) != 0) return false;
    intoFrame_ = true;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void SdlRenderer::compose() {
    SDL_SetRenderTarget(renderer_, nullptr);
    intoFrame_ = false;
    useArea(false);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Rect at{static_cast<int>(area_.origin.x), static_cast<int>(area_.origin.y), static_cast<int>(area_.size.width),
                      static_cast<int>(area_.size.height)};
    const Size kept = keptSize();
    const bool oneToOne = static_cast<float>(at.w) == kept.width && static_cast<float>(at.h) == kept.height;
    if (keptFrame_ && outputKeeps_ && outputHolds_ && !frameWhole_ && oneToOne) {
        // The output still holds the frame before: the parts redrawn are copied over it alone.
        for (const PixelBox& b : areas_) {
            const SDL_Rect from{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
            const SDL_Rect to{at.x + b.x0, at.y + b.y0, from.w, from.h};
            SDL_RenderCopy(renderer_, keptFrame_.get(), &from, &to);
            changed_.push_back(to);
        }
    } else {
        drawMargins();
        if (keptFrame_) {
            // Smoothed where the window stretches it; one to one, each pixel is copied as it
            // is, which costs a rasteriser in software far less.
            SDL_SetTextureScaleMode(keptFrame_.get(), oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer_, keptFrame_.get(), nullptr, &at);
        }
        changedAll_ = true;
    }
    areas_.clear();
    outputHolds_ = true;
    overlayShown_ = false;
    useArea(true);
    composed_ = true;
}

void SdlRenderer::drawnOver() {
    overdrawn_ = true;
    shown_ = false;
    changedAll_ = true;
    if (!intoKept()) {
        frameKept_ = false;
        return;
    }
    // What was drawn over the frame shown last is not drawn over again.
    if (!composed_ || overlayShown_) compose();
    // Drawn over, the output no longer holds the kept frame alone.
    outputHolds_ = false;
}

void SdlRenderer::useArea(bool on) {
    if (!on || intoFrame_ || area_ == Rect{{0, 0}, output_}) {
        SDL_RenderSetViewport(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(area_.origin.x), static_cast<int>(area_.origin.y),
                     static_cast<int>(area_.size.width), static_cast<int>(area_.size.height)};
    SDL_RenderSetViewport(renderer_, &r);
}

void SdlRenderer::beginFrame() { begin(true); }

// Every pixel of the area is painted over, and the margins are drawn whole.
void SdlRenderer::beginCoveredFrame() { begin(false); }

void SdlRenderer::begin(bool clear) {
    frameWhole_ = true;
    areas_.clear();
    inFrame_ = true;
    ended_ = false;
    shown_ = false;
    frameKept_ = false;
    composed_ = false;
    if (intoKept()) {
        if (targetKept()) {
            if (clear) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                SDL_RenderClear(renderer_);
            }
            return;
        }
        keepFrame_ = false;  // no picture to keep it in: drawn straight onto the output
    }
    useArea(false);
    if (clear) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    drawMargins();
    useArea(true);
}

void SdlRenderer::beginKeptFrame() {
    if (!keepsFrame()) {
        beginFrame();
        return;
    }
    inFrame_ = true;
    ended_ = false;
    shown_ = false;
    composed_ = false;
    frameWhole_ = false;
    if (!targetKept()) beginFrame();
    // Until the frame ends whole, what is kept is half of one.
    frameKept_ = false;
}

void SdlRenderer::redrawArea(const PixelBox& area) {
    areas_.push_back(area);
    const SDL_Rect r{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::drawMargins() {
    const Margins margins = marginsAround(output_, area_);
    if (!margins.any()) return;
    // A deep curtain red, where there is no picture.
    SDL_SetRenderDrawColor(renderer_, 74, 16, 30, 255);
    for (const Rect& m : {margins.first, margins.second}) {
        if (m.empty()) continue;
        const SDL_FRect whole{m.origin.x, m.origin.y, m.size.width, m.size.height};
        if (!margin_) {
            SDL_RenderFillRectF(renderer_, &whole);
            continue;
        }
        const auto& t = static_cast<const SdlTexture&>(*margin_);
        const Size ts = t.size();
        if (ts.width <= 0 || ts.height <= 0) continue;
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t.get(), 255, 255, 255);
        SDL_SetTextureAlphaMod(t.get(), 255);
        // The folds keep their width whatever the strip's height; the strip on the right
        // (or below) is the mirror of the first, hung from the picture's edge outwards. Every
        // copy starts and ends on a whole pixel: a copy placed between pixels leaves a column
        // of the cleared frame showing where it meets the next.
        const int foldWidth = std::max(1, static_cast<int>(std::lround(ts.width * output_.height / ts.height)));
        const bool first = m == margins.first;
        const int from = static_cast<int>(std::lround(m.origin.x)), to = static_cast<int>(std::lround(m.maxX()));
        const int top = static_cast<int>(std::lround(m.origin.y)), height = static_cast<int>(std::lround(m.size.height));
        for (int done = 0; done < to - from; done += foldWidth) {
            const int w = std::min(foldWidth, to - from - done);
            const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(ts.width * w / foldWidth))),
                                  static_cast<int>(ts.height)};
            const int x = first ? to - done - w : from + done;
            const SDL_Rect dest{x, top, w, height};
            SDL_RenderCopyEx(renderer_, t.get(), &source, &dest, 0, nullptr,
                             first ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
}

void SdlRenderer::drawTexture(const Texture& texture, Rect region, const Affine& m, const QuadStyle& style) {
    if (!inFrame_) drawnOver();
    // A picture cut down to what it shows: only the part it holds is drawn, at its place.
    if (const auto held = heldPart(texture, region, m)) drawPixels(texture, held->pixels, held->toDesign, style);
}

void SdlRenderer::drawPixels(const Texture& texture, Rect region, const Affine& m, const QuadStyle& style) {
    const Source from = sourceOf(texture, region, style);
    SDL_Texture* t = from.texture;
    const Size ts = from.size;
    const Rect src = from.region;
    if (ts.width <= 0 || ts.height <= 0 || region.empty()) return;
    const float w = region.size.width, h = region.size.height;
    // The quad's corners in pixels; the picture's top-left corner is the local (0, h).
    const Vec2 p0 = toPixels(m.apply({0, 0}));
    const Vec2 u = toPixels(m.apply({w, 0})) - p0;
    const Vec2 v = toPixels(m.apply({0, h})) - p0;
    const float width = std::hypot(u.x, u.y), height = std::hypot(v.x, v.y);
    if (width < 0.01f || height < 0.01f) return;

    const Uint8 alpha = static_cast<Uint8>(std::lround(std::clamp(style.opacity, 0.0f, 1.0f) * 255));
    SDL_SetTextureBlendMode(t, from.mode);

    // Unturned, unmirrored pictures take the plain copy, which is much cheaper in software.
    const bool axisAligned = std::abs(u.y) < 0.01f && std::abs(v.x) < 0.01f && u.x > 0 && v.y < 0;
    // A quarter turn takes the rotated copy, which is exact for it: the software renderer draws
    // triangles that make an upright rectangle as an unturned copy, so the turn would be lost.
    const bool quarterTurned = std::abs(u.x) < 0.01f && std::abs(v.y) < 0.01f;
    if (axisAligned || quarterTurned || !geometry_) {
        SDL_SetTextureColorMod(t, style.tint.r, style.tint.g, style.tint.b);
        SDL_SetTextureAlphaMod(t, alpha);
        const SDL_Rect source{static_cast<int>(std::lround(src.origin.x)),
                              static_cast<int>(std::lround(ts.height - src.origin.y - h)),
                              static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
        const Vec2 centre = p0 + (u + v) * 0.5f;
        const SDL_FRect dest{centre.x - width / 2, centre.y - height / 2, width, height};
        if (axisAligned) {
            SDL_RenderCopyF(renderer_, t, &source, &dest);
            return;
        }
        // Without geometry, a rotated rectangle: exact unless the output is stretched unevenly.
        const double angle = std::atan2(u.y, u.x) * 180.0 / 3.14159265358979323846;
        const bool mirrored = u.x * v.y - u.y * v.x > 0;
        SDL_RenderCopyExF(renderer_, t, &source, &dest, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }

    // Any other transform is drawn exactly as two triangles. The colour and opacity ride on
    // the vertices, so the texture's own modulation stays neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const SDL_Color c{style.tint.r, style.tint.g, style.tint.b, alpha};
    const float u0 = src.origin.x / ts.width, u1 = (src.origin.x + w) / ts.width;
    const float vTop = (ts.height - src.origin.y - h) / ts.height, vBottom = (ts.height - src.origin.y) / ts.height;
    const Vec2 p1 = p0 + u, p2 = p0 + u + v, p3 = p0 + v;
    const SDL_Vertex corners[4] = {{{p0.x, p0.y}, c, {u0, vBottom}},
                                   {{p1.x, p1.y}, c, {u1, vBottom}},
                                   {{p2.x, p2.y}, c, {u1, vTop}},
                                   {{p3.x, p3.y}, c, {u0, vTop}}};
    static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    if (SDL_RenderGeometry(renderer_, t, corners, 4, kTriangles, 6) == 0) return;
    // This renderer has no geometry: from now on every turned picture is a rotated rectangle.
    geometry_ = false;
    drawPixels(texture, region, m, style);
}

void SdlRenderer::drawDot(Vec2 centre, float size, Color3 colour, float opacity, bool additive) {
    if (!dot_ || size <= 0) return;
    const Affine m{size / 32, 0, 0, size / 32, centre.x - size / 2, centre.y - size / 2};
    drawTexture(*dot_, Rect{{0, 0}, {32, 32}}, m, QuadStyle{colour, opacity, additive});
}

void SdlRenderer::fillFrame(Color3 colour, float opacity) {
    if (!inFrame_) drawnOver();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b,
                           static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255)));
    SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderer::fillRect(Rect area, Color3 colour, float opacity) {
    if (!inFrame_) drawnOver();
    const Vec2 topLeft = toPixels({area.origin.x, area.maxY()});
    const Vec2 bottomRight = toPixels({area.maxX(), area.origin.y});
    const SDL_FRect pixels{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b,
                           static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255)));
    SDL_RenderFillRectF(renderer_, &pixels);
}

void SdlRenderer::endFrame() {
    if (intoFrame_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        frameKept_ = true;
        compose();
    }
    inFrame_ = false;
    ended_ = true;
    overdrawn_ = false;
    if (presenting_) present();
}

void SdlRenderer::present() {
    if (intoKept() && !composed_) compose();
    SDL_Window* window = outputKeeps_ && !surface_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (window && !changedAll_) {
        // Only what changed goes to the screen.
        SDL_RenderFlush(renderer_);
        if (!changed_.empty()) SDL_UpdateWindowSurfaceRects(window, changed_.data(), static_cast<int>(changed_.size()));
    } else {
        SDL_RenderPresent(renderer_);
    }
    changed_.clear();
    changedAll_ = false;
    overlayShown_ = !outputHolds_;
    // A window's output is lost once shown, unless it keeps its pixels; memory's stays.
    composed_ = composed_ && (surface_ || outputKeeps_);
    outputHolds_ = outputHolds_ && (surface_ || outputKeeps_);
    shown_ = ended_ && !overdrawn_;
}

WriteError SdlRenderer::saveScreenshot(const std::filesystem::path& file) {
    if (intoKept() && !composed_) compose();
    const int w = static_cast<int>(output_.width), h = static_cast<int>(output_.height);
    SDL_Surface* frame = nullptr;
    if (surface_ && surface_->w == w && surface_->h == h &&
        pixelFormatOf(surface_.get()).format == SDL_PIXELFORMAT_ARGB8888) {
        // Drawn into memory already: written from there once the drawing is done.
        if (SDL_RenderFlush(renderer_) != 0) return WriteError("cannot finish the frame: " + std::string(SDL_GetError()));
        frame = surface_.get();
    } else {
        if (!shot_ || shot_->w != w || shot_->h != h)
            shot_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!shot_) return WriteError("no memory for the frame: " + std::string(SDL_GetError()));
        // The whole window, margins and all.
        useArea(false);
        const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot_->pixels, shot_->pitch) == 0;
        useArea(true);
        if (!read) return WriteError("cannot read the frame back: " + std::string(SDL_GetError()));
        frame = shot_.get();
    }
    // What the player sees has no transparency.
    return writeFastPng(file, frame->pixels, w, h, frame->pitch, false);
}

}  // namespace eng::sdl
