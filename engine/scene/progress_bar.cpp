/*
 * Draws a picture cut to the stretch its percentage uncovers, and supplies the action that moves
 * that percentage over time. The setters only clamp and store; each draw works the region out
 * afresh from percentage, rate and midpoint. The action goes through the same percentage setter,
 * so its steps are clamped too.
 */
#include "engine/scene/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/scene/picture_handle.h"
#include "engine/scene/director.h"
#include "engine/scene/picture_cache.h"

namespace eng {
namespace {

// NaN is tested apart because std::clamp would hand it back unchanged.
float unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// The shown stretch [start, start + length) of one axis of `full` points.
void showAlong(float full, float rate, float midpoint, float fraction, float& start, float& length) {
    // Rate 0 keeps the axis whole at any fraction; rate 1 shrinks it in full proportion.
    length = full * (1 - rate * (1 - fraction));
    // The midpoint shares out the hidden part: full 200, rate 1, midpoint 0.25, fraction 0.5 give
    // length 100, start 25.
    start = midpoint * (full - length);
}

}  // namespace

std::unique_ptr<ProgressBar> ProgressBar::create(Director& director, std::string_view picture) {
    auto bar = std::make_unique<ProgressBar>();
    bar->adoptDirector(director);
    bar->picture_ = std::string(picture);
    // The handle knows its size before its pixels arrive, so layout is right at once; a missing
    // picture leaves the bar empty.
    if (!picture.empty()) bar->texture_ = director.pictures().get(picture);
    bar->setContentSize(bar->texture_ ? bar->texture_->size() : Size{});
    return bar;
}

void ProgressBar::setMidpoint(Vec2 midpoint) { midpoint_ = {unit(midpoint.x), unit(midpoint.y)}; }

void ProgressBar::setBarChangeRate(Vec2 rate) { rate_ = {unit(rate.x), unit(rate.y)}; }

void ProgressBar::setPercentage(float percent) { percent_ = unit(percent / 100) * 100; }

Rect ProgressBar::shownRegion() const {
    const Size full = contentSize();
    const float fraction = percent_ / 100;
    Rect r;
    showAlong(full.width, rate_.x, midpoint_.x, fraction, r.origin.x, r.size.width);
    showAlong(full.height, rate_.y, midpoint_.y, fraction, r.origin.y, r.size.height);
    return r;
}

void ProgressBar::draw(Renderer& renderer, const DrawState& state) const {
    // Asked at every draw, since the texture is null until uploaded.
    const Texture* pixels = texture_ ? texture_->texture() : nullptr;
    if (!pixels || state.opacity <= 0) return;
    const Rect region = shownRegion();
    if (region.empty()) return;
    // The quad spans (0, 0)-(region size); the region sits at its own offset in the picture.
    const Affine offset{1, 0, 0, 1, region.origin.x, region.origin.y};
    renderer.drawTexture(*pixels, region, offset.then(state.toDesign), QuadStyle{color(), state.opacity, false});
}

void ProgressBar::describe(NodeDump& out) const {
    out.kind = "progress";
    out.picture = picture_;
}

}  // namespace eng

namespace eng::act {
namespace {

class ProgressTo final : public Action {
public:
    ProgressTo(double seconds, float percent) : duration_(std::max(0.0, seconds)), to_(percent) {}

protected:
    void onStart(Node& target) override {
        elapsed_ = 0;
        // On any other kind of node the action just runs out its time.
        bar_ = dynamic_cast<ProgressBar*>(&target);
        from_ = bar_ ? bar_->percentage() : 0;
    }
    double onAdvance(Node&, double dt) override {
        elapsed_ += dt;
        // Also catches a zero duration before the division below.
        if (elapsed_ + kTimeEpsilon >= duration_) {
            if (bar_) bar_->setPercentage(to_);
            // Time left over, 0.25 when 1.25 seconds have passed of 1; -1 means still running.
            return std::max(0.0, elapsed_ - duration_);
        }
        // From 0 towards 150, the bar is full after two thirds of the duration.
        if (bar_) bar_->setPercentage(static_cast<float>(from_ + (to_ - from_) * (elapsed_ / duration_)));
        return -1;
    }

private:
    double duration_;
    float to_;
    float from_ = 0;
    double elapsed_ = 0;
    ProgressBar* bar_ = nullptr;
};

}  // namespace

ActionPtr progressTo(double seconds, float percent) { return std::make_unique<ProgressTo>(seconds, percent); }

}  // namespace eng::act
