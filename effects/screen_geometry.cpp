/*
 * Turns positions on the design screen into label text, follow-on positions, travel times, swipe
 * directions and boxes. The functions keep no state between calls and share only the screen's
 * centre and size. Those that place a node do so at once, without running an action.
 */
#include "effects/screen_geometry.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace screen {

namespace {

constexpr eng::Vec2 kScreenCentre{548, 320};
constexpr float kScreenWidth = 1096;
constexpr float kScreenHeight = 640;
// timeToReach's pace: 300 points per given duration.
constexpr float kPointsPerDuration = 300;

// A float as a stream writes it by default: six significant digits, no trailing zeros.
std::string plain(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void placeWithReadout(eng::Node* node, eng::Label* labelX, eng::Label* labelY, eng::Vec2 pos) {
    if (node) node->setPosition(pos);
    if (labelX) labelX->setText("Position x : " + plain(pos.x - kScreenCentre.x));
    if (labelY) labelY->setText("Position y : " + plain(pos.y - kScreenCentre.y));
}

void followRelative(eng::Node* node, eng::Vec2 base, eng::Vec2 ref, float factor) {
    if (node) node->setPosition(base + (ref - kScreenCentre) * factor);
}

float timeToReach(float duration, eng::Node* node, eng::Vec2 target) {
    if (!node) return 0;
    const eng::Vec2 d = target - node->position();
    // Straight-line distance, so the pace is the same in every direction: 600 points at a duration
    // of 0.5 take 1.0.
    return duration * std::hypot(d.x, d.y) / kPointsPerDuration;
}

Swipe swipeDirection(eng::Vec2 start, eng::Vec2 end, float threshold) {
    const float dx = start.x - end.x;
    const float dy = start.y - end.y;
    const float ax = std::abs(dx);
    const float ay = std::abs(dy);
    // Each axis is measured against its own side of the screen: at threshold 10 a sideways swipe
    // must pass 109.6 points, an upright one 64. The differences are start minus end, so a
    // negative dx means the finger went right. An exact diagonal fails both tests and gives None.
    if (ax > ay && ax * 100 / kScreenWidth > threshold) return dx < 0 ? Swipe::Right : Swipe::Left;
    if (ax < ay && ay * 100 / kScreenHeight > threshold) return dy < 0 ? Swipe::Up : Swipe::Down;
    return Swipe::None;
}

eng::Rect boxAround(eng::Sprite* sprite, int dx, int dy, int dw, int dh) {
    if (!sprite) return {};
    const eng::Vec2 p = sprite->position();
    const eng::Size s = sprite->contentSize();
    // dx and dy move the corner and dw and dh only add size, so 10 more on every side takes -10,
    // -10, 20, 20.
    return {{p.x - s.width / 2 + static_cast<float>(dx), p.y - s.height / 2 + static_cast<float>(dy)},
            {s.width + static_cast<float>(dw), s.height + static_cast<float>(dh)}};
}

}  // namespace screen
