#include "engine/render/frame_quads.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// More than a busy frame of ours draws.
constexpr std::size_t kRoom = 4096;
// Pixels a renderer may reach past a quad's edges where they do not fall on whole pixels.
constexpr int kEdge = 2;
// A quad is cut into no more pieces than these, and only by a cover that hides this much of it:
// each piece is one more call to the renderer, which costs about as much as a few thousand
// pixels.
constexpr std::size_t kMostPieces = 8;
constexpr long kWorthCutting = 1024;
// A blended quad is split along its opaque part only where that part is this large.
constexpr long kWorthSplitting = 128 * 128;
// Split along its opaque part as well, a quad may take this many pieces.
constexpr std::size_t kMostSplitPieces = 4 * kMostPieces;
// The covers are found through cells of this many pixels a side, each listing no more than
// the largest few of the covers over it: dropping the others only leaves more to draw.
constexpr int kCell = 64;
constexpr std::size_t kCoversACell = 24;
// Where of the topmost this many quads fewer than one in kFewHidden is left out or cut, the
// rest of the frame is drawn as it comes: a frame of many small sprites that barely hide one
// another would otherwise spend more on looking for covers than it saves. Our scenes hand
// over far fewer quads than these, so their frames are culled through.
constexpr std::size_t kLookFirst = 384;
constexpr std::size_t kFewHidden = 64;
// A frame redrawn in parts takes no more boxes than these (more become the one around them),
// and is drawn whole instead once they add up to this much of it.
constexpr std::size_t kMostBoxes = 8;
constexpr double kMostRedrawn = 0.5;

using PixelBox = FrameQuads::PixelBox;

bool whole(float v) { return v == std::floor(v); }

// Beyond this many pixels off the grid a place is as good as any other far away.
constexpr float kFar = 1 << 24;

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
float near(float v) { return std::isnan(v) ? 0 : std::clamp(v, -kFar, kFar); }

// Every pixel a shape spanning (x0, y0)-(x1, y1) may touch, whatever the renderer's rounding.
PixelBox around(float x0, float y0, float x1, float y1) {
    x0 = near(x0), y0 = near(y0), x1 = near(x1), y1 = near(y1);
    return {static_cast<int>(std::floor(std::min(x0, x1))) - kEdge, static_cast<int>(std::floor(std::min(y0, y1))) - kEdge,
            static_cast<int>(std::ceil(std::max(x0, x1))) + kEdge, static_cast<int>(std::ceil(std::max(y0, y1))) + kEdge};
}

// The pixels a shape spanning (x0, y0)-(x1, y1) surely covers, whatever the renderer's rounding.
PixelBox within(float x0, float y0, float x1, float y1) {
    x0 = near(x0), y0 = near(y0), x1 = near(x1), y1 = near(y1);
    return {static_cast<int>(std::ceil(std::min(x0, x1))) + kEdge, static_cast<int>(std::ceil(std::min(y0, y1))) + kEdge,
            static_cast<int>(std::floor(std::max(x0, x1))) - kEdge, static_cast<int>(std::floor(std::max(y0, y1))) - kEdge};
}

PixelBox exactly(float x0, float y0, float x1, float y1) {
    x0 = near(x0), y0 = near(y0), x1 = near(x1), y1 = near(y1);
    return {static_cast<int>(std::min(x0, x1)), static_cast<int>(std::min(y0, y1)), static_cast<int>(std::max(x0, x1)),
            static_cast<int>(std::max(y0, y1))};
}

bool overlap(const PixelBox& a, const PixelBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PixelBox united(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelBox clipped(PixelBox b, const PixelBox& to) {
    b.x0 = std::max(b.x0, to.x0);
    b.y0 = std::max(b.y0, to.y0);
    b.x1 = std::min(b.x1, to.x1);
    b.y1 = std::min(b.y1, to.y1);
    return b;
}

// A quad's place on the pixel grid lands on whole pixels one to one, upright.
bool onWholePixels(const Affine& p, Size size) {
    return p.a == 1 && p.b == 0 && p.c == 0 && p.d == -1 && whole(p.tx) && whole(p.ty) && whole(size.width) &&
           whole(size.height);
}

// Every pixel the texture holds is opaque: drawn at full opacity, it is never blended anyway.
bool opaqueThroughout(const Texture& t) { return t.opaquePixels() == Rect{{0, 0}, t.pixelSize()}; }

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace

FrameQuads::FrameQuads() {
    commands_.reserve(kRoom);
    last_.reserve(kRoom);
    reach_.reserve(kRoom);
    covers_.reserve(kRoom);
    seen_.reserve(kRoom);
    nearby_.reserve(kRoom);
    piecesOf_.reserve(kRoom);
    pieces_.reserve(2 * kRoom);
    scratch_.reserve(kMostSplitPieces + 4);
    shownScratch_.reserve(kMostSplitPieces + 4);
}

void FrameQuads::begin(Renderer& target) {
    target_ = &target;
    commands_.clear();
    leftOut_ = 0;
    drawnInPieces_ = 0;
    fade_ = 0;
}

void FrameQuads::drawTexture(const Texture& texture, Rect region, const Affine& toDesign, const QuadStyle& style) {
    commands_.push_back({Command::Kind::Quad, &texture, texture.serial(), region, toDesign, style, {}, 0, true, {}, false});
}

void FrameQuads::drawDot(Vec2 centre, float size, Color3 colour, float opacity, bool additive) {
    commands_.push_back({Command::Kind::Dot, nullptr, 0, {}, {}, QuadStyle{colour, opacity, additive}, centre, size, true, {}, false});
}

void FrameQuads::fillFrame(Color3 colour, float opacity) {
    commands_.push_back({Command::Kind::FillFrame, nullptr, 0, {}, {}, QuadStyle{colour, opacity, false}, {}, 0, true, {}, false});
}

void FrameQuads::fillRect(Rect area, Color3 colour, float opacity) {
    commands_.push_back({Command::Kind::FillRect, nullptr, 0, area, {}, QuadStyle{colour, opacity, false}, {}, 0, true, {}, false});
}

std::optional<PixelGrid> FrameQuads::pixelGrid() const { return target_ ? target_->pixelGrid() : std::nullopt; }

std::shared_ptr<Texture> FrameQuads::loadPicture(const std::filesystem::path& file) {
    return target_ ? target_->loadPicture(file) : nullptr;
}

std::shared_ptr<Texture> FrameQuads::renderText(const std::filesystem::path& font, int pointSize, std::string_view text) {
    return target_ ? target_->renderText(font, pointSize, text) : nullptr;
}

WriteError FrameQuads::saveScreenshot(const std::filesystem::path& file) {
    return target_ ? target_->saveScreenshot(file) : WriteError("nothing is drawn yet");
}

namespace {
// What a quad placed beyond reckoning may touch: anything; it paints nothing for sure.
FrameQuads::Reach anywhere(const PixelGrid& grid) {
    FrameQuads::Reach r;
    r.touched = {0, 0, static_cast<int>(grid.pixels.width), static_cast<int>(grid.pixels.height)};
    return r;
}
}  // namespace

FrameQuads::Reach FrameQuads::reachOf(const Command& c, const PixelGrid& grid) const {
    const Affine& g = grid.fromDesign;
    Reach r;
    switch (c.kind) {
    case Command::Kind::FillFrame:
        r.touched = {0, 0, static_cast<int>(grid.pixels.width), static_cast<int>(grid.pixels.height)};
        if (c.style.opacity >= 1) r.painted = r.touched;
        return r;
    case Command::Kind::FillRect: {
        const Vec2 a = g.apply(c.region.origin), b = g.apply({c.region.maxX(), c.region.maxY()});
        if (!finite(a) || !finite(b)) return anywhere(grid);
        const bool onPixels = whole(a.x) && whole(a.y) && whole(b.x) && whole(b.y);
        r.touched = onPixels ? exactly(a.x, a.y, b.x, b.y) : around(a.x, a.y, b.x, b.y);
        if (c.style.opacity >= 1) r.painted = onPixels ? r.touched : within(a.x, a.y, b.x, b.y);
        return r;
    }
    case Command::Kind::Dot: {
        const Vec2 a = g.apply(c.centre - Vec2{c.size / 2, c.size / 2}), b = g.apply(c.centre + Vec2{c.size / 2, c.size / 2});
        if (!finite(a) || !finite(b)) return anywhere(grid);
        r.touched = around(a.x, a.y, b.x, b.y);
        return r;
    }
    case Command::Kind::Quad:
        break;
    }
    const auto held = heldPart(*c.texture, c.region, c.toDesign);
    if (!held) return r;  // nothing of it is drawn
    const Affine p = held->toDesign.then(g);
    const float w = held->pixels.size.width, h = held->pixels.size.height;
    const Vec2 q0 = p.apply({0, 0}), q1 = p.apply({w, 0}), q2 = p.apply({0, h}), q3 = p.apply({w, h});
    if (!finite(q0) || !finite(q1) || !finite(q2) || !finite(q3)) return anywhere(grid);
    const float x0 = std::min({q0.x, q1.x, q2.x, q3.x}), x1 = std::max({q0.x, q1.x, q2.x, q3.x});
    const float y0 = std::min({q0.y, q1.y, q2.y, q3.y}), y1 = std::max({q0.y, q1.y, q2.y, q3.y});
    r.exact = onWholePixels(p, held->pixels.size) && whole(held->pixels.origin.x) && whole(held->pixels.origin.y);
    r.touched = r.exact ? exactly(x0, y0, x1, y1) : around(x0, y0, x1, y1);

    // What it paints over: its opaque pixels, drawn at full opacity with normal blending,
    // upright (any scale but no mirror).
    if (c.style.opacity < 1 || c.style.additive) return r;
    const Rect opaque = intersection(c.texture->opaquePixels(), held->pixels);
    if (opaque.empty()) return r;
    const Rect local{opaque.origin - held->pixels.origin, opaque.size};
    if (r.exact) {
        const Vec2 a = p.apply(local.origin), b = p.apply({local.maxX(), local.maxY()});
        r.painted = exactly(a.x, a.y, b.x, b.y);
    } else if (p.b == 0 && p.c == 0 && p.a > 0 && p.d < 0) {
        // Scaled, a pixel of the picture may be sampled from its neighbour: one in from each edge.
        if (local.size.width <= 2 || local.size.height <= 2) return r;
        const Vec2 a = p.apply(local.origin + Vec2{1, 1}), b = p.apply({local.maxX() - 1, local.maxY() - 1});
        r.painted = within(a.x, a.y, b.x, b.y);
    }
    return r;
}

namespace {
long areaOf(const PixelBox& b) { return b.empty() ? 0 : static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0); }

// `piece` less `cover`, as up to four rectangles: the bands above and below, then the sides.
template <typename Out>
void subtract(const PixelBox& piece, const PixelBox& cover, Out out) {
    const PixelBox overlap = clipped(cover, piece);
    if (overlap.y0 > piece.y0) out(PixelBox{piece.x0, piece.y0, piece.x1, overlap.y0});
    if (overlap.y1 < piece.y1) out(PixelBox{piece.x0, overlap.y1, piece.x1, piece.y1});
    if (overlap.x0 > piece.x0) out(PixelBox{piece.x0, overlap.y0, overlap.x0, overlap.y1});
    if (overlap.x1 < piece.x1) out(PixelBox{overlap.x1, overlap.y0, piece.x1, overlap.y1});
}
}  // namespace

bool FrameQuads::splitAlong(const PixelBox& solid, std::vector<PixelBox>& shows) const {
    scratch_.clear();
    for (const PixelBox& piece : shows) {
        const PixelBox inside = clipped(solid, piece);
        if (inside.empty()) {
            scratch_.push_back(piece);
            continue;
        }
        scratch_.push_back(inside);
        subtract(piece, solid, [this](const PixelBox& b) { scratch_.push_back(b); });
    }
    if (scratch_.size() > kMostSplitPieces) return false;
    shows.assign(scratch_.begin(), scratch_.end());
    return true;
}

bool FrameQuads::showing(const PixelBox& touched, std::vector<PixelBox>& shows) {
    shows.clear();
    shows.push_back(touched);
    // The covers over it, largest first (the earlier found first among equals), as one list
    // of all covers would give them.
    ++query_;
    nearby_.clear();
    const int cx0 = touched.x0 / kCell, cx1 = (touched.x1 - 1) / kCell;
    const int cy0 = touched.y0 / kCell, cy1 = (touched.y1 - 1) / kCell;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
            for (const std::uint32_t id : cells_[static_cast<std::size_t>(cy * cellsAcross_ + cx)])
                if (std::exchange(seen_[id], query_) != query_) nearby_.push_back(id);
    std::sort(nearby_.begin(), nearby_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return covers_[a].area != covers_[b].area ? covers_[a].area > covers_[b].area : a < b;
    });
    bool cut = false;
    for (const std::uint32_t id : nearby_) {
        const PixelBox& cover = covers_[id].box;
        for (std::size_t i = 0; i < shows.size();) {
            const PixelBox piece = shows[i];
            const long hidden = areaOf(clipped(cover, piece));
            if (hidden == 0 || (hidden < kWorthCutting && hidden < areaOf(piece))) {
                ++i;
                continue;
            }
            scratch_.clear();
            subtract(piece, cover, [this](const PixelBox& b) { scratch_.push_back(b); });
            if (shows.size() - 1 + scratch_.size() > kMostPieces) {
                ++i;
                continue;
            }
            shows.erase(shows.begin() + static_cast<std::ptrdiff_t>(i));
            shows.insert(shows.begin() + static_cast<std::ptrdiff_t>(i), scratch_.begin(), scratch_.end());
            i += scratch_.size();
            cut = true;
        }
        if (shows.empty()) break;
    }
    return cut;
}

// A cover that holds the whole box holds its first pixel, so it is listed in that cell.
bool FrameQuads::hiddenByCover(const PixelBox& touched) const {
    const auto& cell = cells_[static_cast<std::size_t>((touched.y0 / kCell) * cellsAcross_ + touched.x0 / kCell)];
    // Largest first: past the covers smaller than the box, none can hold it.
    const long area = areaOf(touched);
    for (const std::uint32_t id : cell) {
        if (covers_[id].area < area) break;
        if (covers_[id].box.contains(touched)) return true;
    }
    return false;
}

// Each cell keeps its covers largest first: a quad is cut by the big covers before the small
// ones use up its pieces.
void FrameQuads::cover(const PixelBox& painted) {
    const long area = areaOf(painted);
    for (const std::uint32_t id : cells_[static_cast<std::size_t>((painted.y0 / kCell) * cellsAcross_ + painted.x0 / kCell)]) {
        if (covers_[id].area < area) break;
        if (covers_[id].box.contains(painted)) return;  // nothing new
    }
    const auto id = static_cast<std::uint32_t>(covers_.size());
    covers_.push_back({painted, area});
    seen_.push_back(0);
    const int cx0 = painted.x0 / kCell, cx1 = (painted.x1 - 1) / kCell;
    const int cy0 = painted.y0 / kCell, cy1 = (painted.y1 - 1) / kCell;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            auto& cell = cells_[static_cast<std::size_t>(cy * cellsAcross_ + cx)];
            auto at = cell.begin();
            while (at != cell.end() && covers_[*at].area >= area) ++at;
            if (at == cell.end() && cell.size() >= kCoversACell) continue;
            cell.insert(at, id);
            if (cell.size() > kCoversACell) cell.pop_back();
        }
}

void FrameQuads::cull(const PixelGrid& grid) {
    const PixelBox screen{0, 0, static_cast<int>(grid.pixels.width), static_cast<int>(grid.pixels.height)};
    covers_.clear();
    seen_.clear();
    query_ = 0;
    cellsAcross_ = std::max(1, (screen.x1 + kCell - 1) / kCell);
    cellsDown_ = std::max(1, (screen.y1 + kCell - 1) / kCell);
    cells_.resize(static_cast<std::size_t>(cellsAcross_ * cellsDown_));
    for (auto& cell : cells_) {
        cell.clear();
        cell.reserve(kCoversACell + 1);
    }
    pieces_.clear();
    piecesOf_.assign(commands_.size(), Pieces{});
    std::vector<PixelBox>& shows = shownScratch_;
    for (std::size_t i = commands_.size(); i-- > 0;) {
        if (commands_.size() - 1 - i == kLookFirst && (leftOut_ + drawnInPieces_) * kFewHidden < kLookFirst) {
            // Next to nothing hidden so far: the rest is drawn whole, over the frame's clear colour
            // unless one of them paints all of it.
            for (std::size_t k = 0; k <= i && !covered_; ++k) covered_ = reach_[k].painted.contains(screen);
            break;
        }
        Command& c = commands_[i];
        const Reach& r = reach_[i];
        const PixelBox touched = c.touched;
        bool hidden = touched.empty() || hiddenByCover(touched);
        // Smaller than what is worth cutting, a quad no cover holds whole shows whole.
        if (!hidden && r.exact && (areaOf(touched) >= kWorthCutting || areaOf(clipped(r.painted, touched)) >= kWorthSplitting)) {
            bool cut = showing(touched, shows);
            hidden = shows.empty();
            // Blended, its opaque part is copied on its own, which costs a fraction of blending.
            const PixelBox solid = clipped(r.painted, touched);
            if (!hidden && !opaqueThroughout(*c.texture) && areaOf(solid) >= kWorthSplitting) cut = splitAlong(solid, shows) || cut;
            if (!hidden && cut) {
                // Drawn as the pieces that show, each at its place: the quad's pixels as they
                // are held, from its top-left corner.
                const auto held = heldPart(*c.texture, c.region, c.toDesign);
                c.region = {held->pixels.origin + c.texture->shown().origin, held->pixels.size};
                c.toDesign = held->toDesign;
                piecesOf_[i] = {pieces_.size(), shows.size(), r.touched};
                ++drawnInPieces_;
                pieces_.insert(pieces_.end(), shows.begin(), shows.end());
            }
        }
        if (hidden) {
            c.keep = false;
            ++leftOut_;
            continue;
        }
        const PixelBox painted = clipped(r.painted, screen);
        if (painted.empty()) continue;
        if (painted.contains(screen)) covered_ = true;
        cover(painted);
    }
}

namespace {

// The same bits: a quad placed at no number is the same as it was, too.
bool same(float a, float b) {
    // memcpy rather than std::bit_cast: the web build's C++ library has no bit_cast yet.
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }
bool same(const Rect& a, const Rect& b) {
    return same(a.origin, b.origin) && same(a.size.width, b.size.width) && same(a.size.height, b.size.height);
}
bool same(const Affine& f, const Affine& g) {
    return same(f.a, g.a) && same(f.b, g.b) && same(f.c, g.c) && same(f.d, g.d) && same(f.tx, g.tx) && same(f.ty, g.ty);
}

bool sameLook(const auto& a, const auto& b) {
    return a.kind == b.kind && a.serial == b.serial && same(a.region, b.region) && same(a.toDesign, b.toDesign) &&
           a.style.tint == b.style.tint && same(a.style.opacity, b.style.opacity) && a.style.additive == b.style.additive &&
           same(a.centre, b.centre) && same(a.size, b.size);
}

bool sameGrid(const PixelGrid& a, const PixelGrid& b) { return a.pixels == b.pixels && same(a.fromDesign, b.fromDesign); }

}  // namespace

bool FrameQuads::sameAsLast() const {
    if (commands_.size() != last_.size()) return false;
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (!sameLook(commands_[i], last_[i])) return false;
    return true;
}

// Boxes that overlap become the one around them, so no pixel is redrawn twice.
void FrameQuads::addChanged(PixelBox box) {
    if (box.empty()) return;
    for (std::size_t i = 0; i < redrawn_.size();) {
        if (!overlap(redrawn_[i], box)) {
            ++i;
            continue;
        }
        box = united(box, redrawn_[i]);
        redrawn_.erase(redrawn_.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
    }
    redrawn_.push_back(box);
    if (redrawn_.size() <= kMostBoxes) return;
    PixelBox all = redrawn_.front();
    for (const PixelBox& b : redrawn_) all = united(all, b);
    redrawn_.assign(1, all);
}

bool FrameQuads::changedBoxes(const PixelBox& screen) {
    redrawn_.clear();
    const std::size_t n = commands_.size(), m = last_.size();
    if (n == m) {
        // The same quads in the same order, some of them changed: where each was, and is.
        for (std::size_t i = 0; i < n; ++i)
            if (!sameLook(commands_[i], last_[i])) {
                addChanged(last_[i].touched);
                addChanged(commands_[i].touched);
            }
    } else {
        // Some came or went: everything between what stayed at the start and at the end.
        std::size_t first = 0, fromEnd = 0;
        while (first < std::min(n, m) && sameLook(commands_[first], last_[first])) ++first;
        while (fromEnd < std::min(n, m) - first && sameLook(commands_[n - 1 - fromEnd], last_[m - 1 - fromEnd])) ++fromEnd;
        for (std::size_t i = first; i < m - fromEnd; ++i) addChanged(last_[i].touched);
        for (std::size_t i = first; i < n - fromEnd; ++i) addChanged(commands_[i].touched);
    }
    // A quad that cannot be cut exactly at a box's edge is redrawn whole: its box joins them.
    for (int round = 0;; ++round) {
        bool grew = false;
        for (const Command& c : commands_) {
            if (c.clipsExactly || c.touched.empty()) continue;
            for (const PixelBox& b : redrawn_)
                if (overlap(b, c.touched) && !b.contains(c.touched)) {
                    addChanged(c.touched);
                    grew = true;
                    break;
                }
        }
        if (!grew) break;
        if (round == 3) return false;
    }
    double area = 0;
    for (const PixelBox& b : redrawn_) area += static_cast<double>(areaOf(b));
    return area <= kMostRedrawn * static_cast<double>(areaOf(screen));
}

bool FrameQuads::finish(bool culling, Redraw redraw) {
    lastDrawn_ = Drawn::Nothing;
    if (!target_) return false;
    // Wholly black: a black fill, which hides everything before it.
    if (fade_ >= 1) fillFrame({0, 0, 0}, 1);
    const float light = fade_ >= 1 ? 1 : 1 - std::max(fade_, 0.0f);
    piecesOf_.clear();
    covered_ = false;
    const auto grid = target_->pixelGrid();
    const PixelBox screen = grid ? PixelBox{0, 0, static_cast<int>(grid->pixels.width), static_cast<int>(grid->pixels.height)}
                                 : PixelBox{};
    reach_.clear();
    if (grid)
        for (Command& c : commands_) {
            reach_.push_back(reachOf(c, *grid));
            c.touched = clipped(reach_.back().touched, screen);
            c.clipsExactly = c.kind == Command::Kind::FillFrame || c.kind == Command::Kind::FillRect || reach_.back().exact;
        }

    // What changed since the frame finished last, while its quads are still as collected.
    bool whole = true;
    redrawn_.clear();
    const bool comparable = redraw == Redraw::Changes && lastValid_ && lastTarget_ == target_ && same(lastFade_, fade_) &&
                            grid.has_value() == lastGrid_.has_value() && (!grid || sameGrid(*grid, *lastGrid_));
    if (comparable) whole = grid ? !changedBoxes(screen) : !sameAsLast();
    last_.assign(commands_.begin(), commands_.end());
    lastTarget_ = target_;
    lastFade_ = fade_;
    lastGrid_ = grid;
    lastValid_ = true;
    fade_ = 0;
    if (!whole && redrawn_.empty()) {
        if (target_->showsLastFrame()) return false;
        // Nothing to draw, but the output lost the frame: the kept one is shown again.
        if (target_->keepsFrame()) {
            target_->beginKeptFrame();
            lastDrawn_ = Drawn::Changes;
            return true;
        }
        whole = true;
    }
    if (!whole && !target_->keepsFrame()) whole = true;

    if (culling && grid) cull(*grid);
    if (whole) {
        redrawn_.clear();
        if (covered_) target_->beginCoveredFrame();
        else target_->beginFrame();
        for (std::size_t i = 0; i < commands_.size(); ++i) drawCommand(i, light, nullptr);
        lastDrawn_ = Drawn::Whole;
        return true;
    }
    target_->beginKeptFrame();
    for (const PixelBox& area : redrawn_) {
        target_->redrawArea(area);
        for (std::size_t i = 0; i < commands_.size(); ++i) drawCommand(i, light, &area);
    }
    lastDrawn_ = Drawn::Changes;
    return true;
}

void FrameQuads::drawCommand(std::size_t i, float light, const PixelBox* within) const {
    const Command& c = commands_[i];
    if (!c.keep || (within && !overlap(c.touched, *within))) return;
    const auto dim = [light](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * light)); };
    const Color3 colour = light < 1 ? Color3{dim(c.style.tint.r), dim(c.style.tint.g), dim(c.style.tint.b)} : c.style.tint;
    if (i >= piecesOf_.size() || piecesOf_[i].count == 0) {
        draw(c, colour);
        return;
    }
    const Pieces& p = piecesOf_[i];
    for (std::size_t k = p.first; k < p.first + p.count; ++k) {
        // From the quad's own pixels to the piece's: x runs with the grid, y against it.
        const PixelBox& b = pieces_[k];
        if (within && !overlap(b, *within)) continue;
        const auto dx = static_cast<float>(b.x0 - p.whole.x0), dy = static_cast<float>(p.whole.y1 - b.y1);
        Command piece = c;
        piece.region = {{c.region.origin.x + dx, c.region.origin.y + dy},
                        {static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0)}};
        piece.toDesign = Affine{1, 0, 0, 1, dx, dy}.then(c.toDesign);
        draw(piece, colour);
    }
}

void FrameQuads::draw(const Command& c, Color3 colour) const {
    const QuadStyle style{colour, c.style.opacity, c.style.additive};
    switch (c.kind) {
    case Command::Kind::Quad: target_->drawTexture(*c.texture, c.region, c.toDesign, style); break;
    case Command::Kind::Dot: target_->drawDot(c.centre, c.size, colour, c.style.opacity, c.style.additive); break;
    case Command::Kind::FillFrame: target_->fillFrame(colour, c.style.opacity); break;
    case Command::Kind::FillRect: target_->fillRect(c.region, colour, c.style.opacity); break;
    }
}

}  // namespace eng
