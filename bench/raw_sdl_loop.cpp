/*
 * Captures the quads that frames are made of and draws them again with bare SDL calls, or measures
 * how many pixels they blend. The recorder stands in front of an SDL renderer, noting quads while
 * it forwards the calls, and its frames can be replayed cut to the pixels their textures hold. The
 * scene's own uncut quads go instead to a loop that rebuilds each picture at full size and caches
 * it. Quads keep bare texture pointers, so the textures must outlive them. Positions stay y up
 * until drawing, where they are flipped against the output height.
 */
#include "bench/raw_sdl_loop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backend/sdl/sdl_renderer.h"

namespace {
// More than any scene of ours draws in one frame.
constexpr std::size_t kMostQuads = 4096;

// Clamping first keeps an opacity outside 0 to 1 from wrapping in eight bits; 0.5 gives 127.5,
// which rounds to 128.
Uint8 alphaOf(const QuadRecorder::Quad& q) {
    return static_cast<Uint8>(std::lround(std::clamp(q.style.opacity, 0.0f, 1.0f) * 255));
}

// A fill quad: the whole frame, or its region.
void drawFill(SDL_Renderer* r, const QuadRecorder::Quad& q, float outputHeight) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, q.style.tint.r, q.style.tint.g, q.style.tint.b, alphaOf(q));
    if (q.region.empty()) {
        SDL_RenderFillRect(r, nullptr);
        return;
    }
    // SDL wants the top edge, measured downwards: on an output 100 high, an area from y = 10 to y
    // = 30 starts at 70.
    const SDL_FRect area{q.region.origin.x, outputHeight - q.region.maxY(), q.region.size.width, q.region.size.height};
    SDL_RenderFillRectF(r, &area);
}

// `region` of texture `t` (of size `ts`, y up) through `toDesign`: copied where it stays
// upright, as two triangles otherwise.
void drawPicture(SDL_Renderer* r, SDL_Texture* t, eng::Size ts, eng::Rect region, const eng::Affine& toDesign,
                 SDL_BlendMode mode, const QuadRecorder::Quad& q, float outputHeight) {
    const float w = region.size.width, h = region.size.height;
    const auto px = [&](eng::Vec2 p) { return eng::Vec2{p.x, outputHeight - p.y}; };
    // The region's lower left corner on screen, with `u` running along its width and `v` along its
    // height. After the flip, an upright picture has a negative `v.y`.
    const eng::Vec2 p0 = px(toDesign.apply({0, 0}));
    const eng::Vec2 u = px(toDesign.apply({w, 0})) - p0;
    const eng::Vec2 v = px(toDesign.apply({0, h})) - p0;
    const Uint8 alpha = alphaOf(q);
    SDL_SetTextureBlendMode(t, mode);
    // Scaling still counts as upright. A tilt of a hundredth of a pixel or more, or mirroring on
    // either axis, goes to the triangles, because a plain copy cannot express it.
    if (std::abs(u.y) < 0.01f && std::abs(v.x) < 0.01f && u.x > 0 && v.y < 0) {
        SDL_SetTextureColorMod(t, q.style.tint.r, q.style.tint.g, q.style.tint.b);
        SDL_SetTextureAlphaMod(t, alpha);
        // Texture rows are counted from the top: in a texture 64 high, a region at y = 8 with
        // height 16 starts at row 40.
        const SDL_Rect source{static_cast<int>(region.origin.x), static_cast<int>(ts.height - region.origin.y - h),
                              static_cast<int>(w), static_cast<int>(h)};
        // `p0` is the bottom corner, so adding the negative `v.y` gives the top and negating it
        // gives the height.
        const SDL_FRect dest{p0.x, p0.y + v.y, u.x, -v.y};
        SDL_RenderCopyF(r, t, &source, &dest);
        return;
    }
    // Tint and opacity travel in the vertex colours on this path, so the values an earlier upright
    // copy may have left on the texture are reset to neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const SDL_Color c{q.style.tint.r, q.style.tint.g, q.style.tint.b, alpha};
    const float u0 = region.origin.x / ts.width, u1 = (region.origin.x + w) / ts.width;
    // The same flip as a fraction of the height: the region at y = 8, height 16, in a texture 64
    // high runs from 0.625 at its top to 0.875 at its bottom.
    const float vTop = (ts.height - region.origin.y - h) / ts.height, vBottom = (ts.height - region.origin.y) / ts.height;
    const eng::Vec2 p1 = p0 + u, p2 = p0 + u + v, p3 = p0 + v;
    const SDL_Vertex corners[4] = {{{p0.x, p0.y}, c, {u0, vBottom}}, {{p1.x, p1.y}, c, {u1, vBottom}},
                                   {{p2.x, p2.y}, c, {u1, vTop}}, {{p3.x, p3.y}, c, {u0, vTop}}};
    // Both triangles share the diagonal from `p0` to `p2`, so together they fill the parallelogram
    // without overlapping.
    static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, corners, 4, kTriangles, 6);
}

}  // namespace

QuadRecorder::QuadRecorder(eng::sdl::SdlRenderer& inner) : inner_(inner) {}

// Discards whatever was recorded before. `count` must not be negative, as it is cast to an
// unsigned size. Recording starts with the next frame begun, not with draws made before it.
void QuadRecorder::record(int count) {
    frames_.assign(static_cast<std::size_t>(count), {});
    covered_.assign(static_cast<std::size_t>(count), false);
    // A frame with more quads than this is still recorded in full, but its list then has to
    // allocate while drawing.
    for (auto& f : frames_) f.reserve(kMostQuads);
    recorded_ = 0;
}

std::optional<eng::PixelGrid> QuadRecorder::pixelGrid() const { return inner_.pixelGrid(); }

std::shared_ptr<eng::Texture> QuadRecorder::loadPicture(const std::filesystem::path& file) {
    auto texture = inner_.loadPicture(file);
    if (!texture) return texture;
    double clear = 0;
    // The file is decoded a second time, on the CPU, so that its alpha can be counted. If that
    // fails, the share stays 0 and the texture is still returned.
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
            long count = 0;
            for (int y = 0; y < rgba->h; ++y) {
                // Rows are stepped by pitch because a surface may pad them. RGBA32 names a byte
                // order, so alpha is the fourth byte on any platform.
                const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x) count += row[x * 4 + 3] == 0;
            }
            clear = static_cast<double>(count) / (static_cast<double>(rgba->w) * rgba->h);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(loaded);
    }
    clearShare_[texture.get()] = clear;
    names_[texture.get()] = file.filename().string();
    return texture;
}

double QuadRecorder::clearShare(const eng::Texture* texture) const {
    const auto it = clearShare_.find(texture);
    return it == clearShare_.end() ? 0 : it->second;
}

std::string QuadRecorder::nameOf(const eng::Texture* texture) const {
    if (!texture) return "fill";
    if (texture == inner_.dotTexture()) return "dot";
    const auto it = names_.find(texture);
    // A texture that is neither the dot nor loaded through this recorder is reported as text.
    return it == names_.end() ? "text" : it->second;
}

namespace {
// The pixels one recorded quad blends over the screen's.
double areaOf(const QuadRecorder::Quad& q, eng::Size screen) {
    if (!q.texture)
        return q.region.empty() ? static_cast<double>(screen.width) * screen.height
                                : static_cast<double>(q.region.size.width) * q.region.size.height;
    // Only the part of the region that holds pixels counts, and a quad with none adds nothing.
    // Nothing here clips to the screen, so parts lying outside it are counted too.
    const auto held = eng::heldPart(*q.texture, q.region, q.toDesign);
    if (!held) return 0;
    const eng::Affine& m = held->toDesign;
    // The determinant is the factor by which the transform scales area, rotated or not: a 10 by 5
    // part drawn at twice its size covers 4 * 50 = 200 pixels.
    return std::abs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c) * held->pixels.size.width *
           held->pixels.size.height;
}
}  // namespace

std::string overdrawBreakdown(const QuadRecorder& recorder, const std::vector<QuadRecorder::Quad>& quads,
                              eng::Size screen) {
    struct Share {
        int quads = 0;
        double pixels = 0, clear = 0, opaque = 0;
    };
    std::map<std::string, Share> byName;
    for (const auto& q : quads) {
        // Quads are grouped by name, so all text shares one row, as do all fills.
        Share& s = byName[recorder.nameOf(q.texture)];
        const double area = areaOf(q, screen);
        ++s.quads;
        s.pixels += area;
        if (q.texture) {
            const eng::Size held = q.texture->pixelSize();
            const eng::Rect o = q.texture->opaquePixels();
            // A ratio belonging to the picture rather than to the draw, so it is set and not
            // summed. A row shared by several textures keeps the last one's.
            s.opaque = held.width > 0 ? o.size.width * o.size.height / (held.width * held.height) : 0;
        }
        // A fill has no picture to look up, so it counts as clear only when its opacity is zero or
        // less.
        s.clear += q.texture ? area * recorder.clearShare(q.texture) : (q.style.opacity <= 0 ? area : 0);
    }
    // The map is ordered by name, so its entries are copied out to be sorted by pixels.
    std::vector<std::pair<std::string, Share>> rows(byName.begin(), byName.end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.pixels > b.second.pixels; });
    const double whole = static_cast<double>(screen.width) * screen.height;
    std::string out;
    char line[256];
    for (const auto& [name, s] : rows) {
        // On a screen of 2000 pixels, 3000 blended ones print as 1.500 screens. The screen must
        // not be empty, whereas a row without pixels prints 0 % clear. Output is cut to the
        // buffer, so a long name cannot overrun it.
        std::snprintf(line, sizeof line, "  %-28s %4d quads %6.3f screens %5.1f %% clear, opaque rectangle %5.1f %% of it\n",
                      name.c_str(), s.quads, s.pixels / whole, s.pixels > 0 ? 100 * s.clear / s.pixels : 0.0,
                      100 * s.opaque);
        out += line;
    }
    return out;
}

// Sums over the whole frame by the same area rules as `areaOf`; a change to one has to be made in
// the other for the totals to agree with the breakdown.
Overdraw overdrawOf(const QuadRecorder& recorder, const std::vector<QuadRecorder::Quad>& quads, eng::Size screen) {
    Overdraw o;
    for (const auto& q : quads) {
        if (!q.texture) {
            const double area = q.region.empty() ? static_cast<double>(screen.width) * screen.height
                                                 : static_cast<double>(q.region.size.width) * q.region.size.height;
            o.pixels += area;
            if (q.style.opacity <= 0) o.clear += area;
            continue;
        }
        const auto held = eng::heldPart(*q.texture, q.region, q.toDesign);
        if (!held) continue;
        const eng::Affine& m = held->toDesign;
        const double area = std::abs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c) *
                            held->pixels.size.width * held->pixels.size.height;
        o.pixels += area;
        o.clear += area * recorder.clearShare(q.texture);
    }
    return o;
}

std::shared_ptr<eng::Texture> QuadRecorder::renderText(const std::filesystem::path& font, int pointSize,
                                                       std::string_view text) {
    // No name or clear share is stored for it, which is why the lookups fall back to "text" and 0.
    return inner_.renderText(font, pointSize, text);
}

void QuadRecorder::beginFrame() {
    // Counts one past the last frame and stops there, which is the state that means finished. With
    // two frames it goes 1, 2, 3, and recording is on only at 1 and 2.
    if (recorded_ <= frames_.size()) ++recorded_;
    inner_.beginFrame();
}

void QuadRecorder::beginCoveredFrame() {
    if (recorded_ <= frames_.size()) ++recorded_;
    // Has to follow the increment, since the frame just begun sits at `recorded_ - 1`.
    if (recording()) covered_[recorded_ - 1] = true;
    inner_.beginCoveredFrame();
}

void QuadRecorder::drawTexture(const eng::Texture& texture, eng::Rect region, const eng::Affine& toDesign,
                               const eng::QuadStyle& style) {
    if (auto* f = current()) f->push_back({&texture, region, toDesign, style});
    inner_.drawTexture(texture, region, toDesign, style);
}

// A dot of size 16 at (100, 50) is noted as the 32 by 32 picture scaled by 0.5 with its corner at
// (92, 42). Without a dot texture or a positive size nothing is noted, yet the call is still
// passed on.
void QuadRecorder::drawDot(eng::Vec2 centre, float size, eng::Color3 colour, float opacity, bool additive) {
    // As the SDL renderer draws a dot: its soft round picture, `size` points across.
    if (auto* f = current(); f && inner_.dotTexture() && size > 0)
        f->push_back({inner_.dotTexture(), eng::Rect{{0, 0}, {32, 32}},
                                  eng::Affine{size / 32, 0, 0, size / 32, centre.x - size / 2, centre.y - size / 2},
                                  eng::QuadStyle{colour, opacity, additive}});
    inner_.drawDot(centre, size, colour, opacity, additive);
}

void QuadRecorder::fillFrame(eng::Color3 colour, float opacity) {
    // A null texture with an empty region is the form that `drawFill` and the area sums read as
    // the whole frame.
    if (auto* f = current()) f->push_back({nullptr, {}, {}, eng::QuadStyle{colour, opacity, false}});
    inner_.fillFrame(colour, opacity);
}

void QuadRecorder::fillRect(eng::Rect area, eng::Color3 colour, float opacity) {
    if (auto* f = current()) f->push_back({nullptr, area, {}, eng::QuadStyle{colour, opacity, false}});
    inner_.fillRect(area, colour, opacity);
}

void QuadRecorder::endFrame() { inner_.endFrame(); }

eng::WriteError QuadRecorder::saveScreenshot(const std::filesystem::path& file) { return inner_.saveScreenshot(file); }

void drawRawFrame(eng::sdl::SdlRenderer& target, const std::vector<QuadRecorder::Quad>& quads, bool covered) {
    SDL_Renderer* r = target.sdlRenderer();
    const float outputHeight = target.outputSize().height;
    // A covered frame may skip the clear only because its quads overwrite every pixel. SDL does
    // not promise what the back buffer holds after a present, so any gap would show leftovers.
    if (!covered) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    for (const auto& q : quads) {
        if (!q.texture) {
            drawFill(r, q, outputHeight);
            continue;
        }
        // The part of a cut picture that holds pixels, as the renderer draws it.
        const auto held = eng::heldPart(*q.texture, q.region, q.toDesign);
        if (!held) continue;
        // From the copy of its opaque part, where the renderer would.
        const auto from = eng::sdl::SdlRenderer::sourceOf(*q.texture, held->pixels, q.style);
        drawPicture(r, from.texture, from.size, from.region, held->toDesign, from.mode, q, outputHeight);
    }
    SDL_RenderPresent(r);
}

void SceneQuads::drawTexture(const eng::Texture& texture, eng::Rect region, const eng::Affine& toDesign,
                             const eng::QuadStyle& style) {
    quads.push_back({&texture, region, toDesign, style});
}

void SceneQuads::drawDot(eng::Vec2 centre, float size, eng::Color3 colour, float opacity, bool additive) {
    // The dot's texture comes from the constructor; when it is null, dots are left out of the
    // list.
    if (!dot_ || size <= 0) return;
    const eng::Affine m{size / 32, 0, 0, size / 32, centre.x - size / 2, centre.y - size / 2};
    quads.push_back({dot_, eng::Rect{{0, 0}, {32, 32}}, m, eng::QuadStyle{colour, opacity, additive}});
}

void SceneQuads::fillFrame(eng::Color3 colour, float opacity) { quads.push_back({nullptr, {}, {}, {colour, opacity, false}}); }

void SceneQuads::fillRect(eng::Rect area, eng::Color3 colour, float opacity) {
    quads.push_back({nullptr, area, {}, {colour, opacity, false}});
}

// One picture rebuilt at full size. The texture is a bare SDL handle that the owning loop
// destroys.
struct PlainSdlLoop::Whole {
    SDL_Texture* texture = nullptr;
    eng::Size size;
    bool opaque = false;
};

PlainSdlLoop::PlainSdlLoop(eng::sdl::SdlRenderer& target) : target_(target) {}

PlainSdlLoop::~PlainSdlLoop() {
    // Needs the SDL renderer to be alive still, because destroying a renderer also frees its
    // textures. The loop must therefore go first.
    for (auto& [_, w] : pictures_) SDL_DestroyTexture(w->texture);
}

// The picture as its file was before it was cut to its pixels: the held ones in place, clear
// all around.
const PlainSdlLoop::Whole& PlainSdlLoop::whole(const eng::Texture& texture) {
    // Cached by texture address, so each picture is built on first use and reused afterwards. Map
    // entries do not move, so the returned reference survives later insertions.
    auto& slot = pictures_[&texture];
    if (slot) return *slot;
    slot = std::make_unique<Whole>();
    SDL_Renderer* r = target_.sdlRenderer();
    const eng::Size size = texture.size();
    const eng::Rect shown = texture.shown();
    slot->size = size;
    // Opaque pixels alone are not enough: if the shown part is smaller than the full size, the
    // border around it is clear and the picture has to be blended.
    slot->opaque = texture.opaquePixels() == eng::Rect{{0, 0}, texture.pixelSize()} && shown.size == size;
    // SDL refuses a texture with a side of zero, hence the minimum of one.
    slot->texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, static_cast<int>(size.width)),
                                      std::max(1, static_cast<int>(size.height)));
    SDL_Texture* held = eng::sdl::SdlRenderer::sdlTexture(texture);
    // This can run in the middle of `draw`, so the current target is remembered and put back
    // before the frame goes on.
    SDL_Texture* before = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, slot->texture);
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Copies colour and alpha unchanged. Blending here would already weigh soft edges by their
    // alpha, and drawing the result would do so again.
    SDL_SetTextureBlendMode(held, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(held, 255, 255, 255);
    SDL_SetTextureAlphaMod(held, 255);
    // In a picture 100 high, a shown part from y = 10 to y = 40 goes in at row 60 from the top.
    const SDL_Rect to{static_cast<int>(shown.origin.x), static_cast<int>(size.height - shown.maxY()), static_cast<int>(shown.size.width),
                      static_cast<int>(shown.size.height)};
    SDL_RenderCopy(r, held, nullptr, &to);
    SDL_SetRenderTarget(r, before);
    SDL_SetTextureBlendMode(slot->texture, slot->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return *slot;
}

void PlainSdlLoop::draw(const std::vector<QuadRecorder::Quad>& quads) {
    SDL_Renderer* r = target_.sdlRenderer();
    const float outputHeight = target_.outputSize().height;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& q : quads) {
        if (!q.texture) {
            drawFill(r, q, outputHeight);
            continue;
        }
        // The first use of a picture draws into another target and changes the draw colour. That
        // does not disturb later fills, as `drawFill` sets its own colour each time.
        const Whole& w = whole(*q.texture);
        // Additive wins even for an opaque picture. Copying without blending would ignore opacity,
        // so an opaque picture at 0.5 is blended like the rest.
        const SDL_BlendMode mode = q.style.additive                         ? SDL_BLENDMODE_ADD
                                   : w.opaque && q.style.opacity >= 1 ? SDL_BLENDMODE_NONE
                                                                      : SDL_BLENDMODE_BLEND;
        drawPicture(r, w.texture, w.size, q.region, q.toDesign, mode, q, outputHeight);
    }
    SDL_RenderPresent(r);
}
