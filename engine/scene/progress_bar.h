#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace eng {

class PictureHandle;

// A bar that shows part of a picture. Along each axis that changes (change rate 1) the part
// shown is `percentage` of the picture's length, laid from the midpoint: 0 from the
// bottom/left edge, 1 from the top/right edge, 0.5 from the middle outwards. Along an axis
// that does not change (rate 0) the whole length shows. Content size = the picture's size;
// a missing picture shows nothing (size 0) and logs once.
//
// Starts at 0 %, growing from the left edge ((0, 0) midpoint, (1, 0) rate).
class ProgressBar : public Node {
public:
    // A bar showing one of `director`'s pictures.
    static std::unique_ptr<ProgressBar> create(Director& director, std::string_view picture);

    // Fractions of the content, each 0..1.
    void setMidpoint(Vec2 midpoint);
    // (1, 0) grows only horizontally, (0, 1) only vertically, (1, 1) both; each 0..1.
    void setBarChangeRate(Vec2 rate);
    // 0..100; anything outside (NaN included) is brought into range.
    void setPercentage(float percent);
    float percentage() const { return percent_; }

    // The part of the picture shown now, in picture pixels (origin bottom-left); in content
    // space it sits at the same place.
    Rect shownRegion() const;
    const std::string& picture() const { return picture_; }

    void draw(Renderer& renderer, const DrawState& state) const override;
    void describe(NodeDump& out) const override;

private:
    std::string picture_;
    std::shared_ptr<const PictureHandle> texture_;
    Vec2 midpoint_{0, 0};
    Vec2 rate_{1, 0};
    float percent_ = 0;
};

}  // namespace eng

namespace eng::act {

// Changes a progress bar's percentage evenly to `percent` over `seconds`; on any other node
// it only takes the time.
ActionPtr progressTo(double seconds, float percent);

}  // namespace eng::act
