#include "effects/animations.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/service_calls.h"
#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace act = eng::act;

namespace {

constexpr eng::Vec2 kScreenCentre{548, 320};
constexpr float kScreenWidth = 1096;
constexpr float kScreenHeight = 640;
// relativeTime's pace: 300 points per given duration.
constexpr float kPointsPerDuration = 300;

// A float as a stream writes it by default: six significant digits, no trailing zeros.
std::string plain(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void Animations::changetexture(eng::Sprite* sprite, const std::string& picture) {
    if (sprite) sprite->setPicture(picture);
}

void Animations::rotatescalebutton(eng::ImageButton* toggle) { rotatescalebutton(static_cast<eng::Node*>(toggle)); }

void Animations::rotatescalebutton(eng::Node* node) {
    if (!node) return;
    node->setScale(0.1f);
    // Three actions at once: the spin, the growth and the pulse all act on the node together.
    node->run(act::rotateBy(2.0, 360));
    node->run(act::scaleTo(2.0, 4.0f));
    node->run(act::forever(act::sequence(act::scaleTo(0.5, 0.9f), act::scaleTo(0.5, 1.0f))));
}

void Animations::scaleUpDown2(eng::Node* node) {
    if (!node) return;
    node->run(act::forever(act::sequence(act::scaleTo(1.0, 0.9f), act::scaleTo(1.0, 1.1f))));
}

void Animations::shake(eng::Node* node, float dx, float dy, float duration) {
    if (!node) return;
    node->run(act::forever(act::sequence(act::moveBy(duration, {dx, dy}), act::moveBy(duration, {-dx, -dy}))));
}

void Animations::ContinousShake(eng::Node* node, float a, float b) {
    if (!node) return;
    // Round the corners of a 2a x 2b box centred on where the node stands now, and back to that
    // spot every 0.5 s, so the node never wanders off however long it shakes.
    const eng::Vec2 home = node->position();
    node->run(act::forever(act::sequence(
        act::moveTo(0.1, home + eng::Vec2{a, b}), act::moveTo(0.1, home + eng::Vec2{-a, b}),
        act::moveTo(0.1, home + eng::Vec2{-a, -b}), act::moveTo(0.1, home + eng::Vec2{a, -b}),
        act::moveTo(0.1, home))));
}

void Animations::RotatUpDown(eng::Node* node, float duration, float angle) {
    if (!node) return;
    node->run(act::forever(act::sequence(act::rotateTo(duration, angle), act::rotateTo(duration, 0),
                                         act::rotateTo(duration, -angle), act::rotateTo(duration, 0))));
}

void Animations::hammaring(eng::Node* node) {
    if (!node) return;
    node->run(act::forever(act::sequence(act::rotateTo(1.0, 30), act::rotateTo(0.3, -30), act::rotateTo(0.3, 0))));
}

void Animations::StopAnimation(eng::Node* node) {
    if (node) node->stopAllActions();
}

void Animations::positionSetter(eng::Node* node, eng::Label* labelX, eng::Label* labelY, eng::Vec2 pos) {
    if (node) node->setPosition(pos);
    if (labelX) labelX->setText("Position x : " + plain(pos.x - kScreenCentre.x));
    if (labelY) labelY->setText("Position y : " + plain(pos.y - kScreenCentre.y));
}

void Animations::relativeMovement(eng::Node* node, eng::Vec2 base, eng::Vec2 ref, float factor) {
    if (node) node->setPosition(base + (ref - kScreenCentre) * factor);
}

float Animations::relativeTime(float duration, eng::Node* node, eng::Vec2 target) {
    if (!node) return 0;
    const eng::Vec2 d = target - node->position();
    return duration * std::hypot(d.x, d.y) / kPointsPerDuration;
}

int Animations::swipeGestureDetector(eng::Vec2 start, eng::Vec2 end, float threshold) {
    const float dx = start.x - end.x;
    const float dy = start.y - end.y;
    const float ax = std::abs(dx);
    const float ay = std::abs(dy);
    if (ax > ay && ax * 100 / kScreenWidth > threshold) return dx < 0 ? 2 : 3;
    if (ax < ay && ay * 100 / kScreenHeight > threshold) return dy < 0 ? 1 : 4;
    return 0;
}

void Animations::randomSparkle(eng::Node* node) {
    if (!node) return;
    // x is drawn first, then y.
    const int x = std::rand() % 996;
    const int y = std::rand() % 490;
    node->setPosition({50.0f + static_cast<float>(x), 75.0f + static_cast<float>(y)});
    // The next twinkle starts from the last step of this one: this sequence ends as the next
    // begins, so nothing piles up however long it runs.
    node->run(act::sequence(act::scaleTo(0.2, 1.1f), act::scaleTo(0.2, 0.0f), act::wait(0.2),
                            act::call([node] { randomSparkle(node); })));
}

void Animations::toolTipShowHide(eng::Node* node, float holdSeconds) {
    if (!node) return;
    node->run(act::sequence(act::fadeIn(1.0), act::wait(holdSeconds), act::fadeOut(1.0)));
}

eng::Rect Animations::rectSize(eng::Sprite* sprite, int dx, int dy, int dw, int dh) {
    if (!sprite) return {};
    const eng::Vec2 p = sprite->position();
    const eng::Size s = sprite->contentSize();
    return {{p.x - s.width / 2 + static_cast<float>(dx), p.y - s.height / 2 + static_cast<float>(dy)},
            {s.width + static_cast<float>(dw), s.height + static_cast<float>(dh)}};
}

void Animations::buttonClick(eng::Sprite* sprite) {
    if (!sprite) return;
    sprite->run(act::sequence(act::scaleTo(0.2, 1.1f), act::scaleTo(0.3, 0.9f), act::scaleTo(0.1, 1.0f)));
}

void Animations::unlockScene(eng::Director& director) {
    const int selected = eng::readSetting(director, "SelectedLevel");
    const int highest = eng::readSetting(director, "HighestLevel");
    if (highest < selected) eng::writeSetting(director, "HighestLevel", selected);
}
