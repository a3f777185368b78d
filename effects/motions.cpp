#include "effects/motions.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace act = eng::act;

namespace motion {

void pulse(eng::Node* node, float a, float b, double stepSeconds) {
    if (!node) return;
    node->run(act::forever(act::sequence(act::scaleTo(stepSeconds, a), act::scaleTo(stepSeconds, b))));
}

void pulseGently(eng::Node* node) { pulse(node, 1.0f, 0.9f, 0.3); }

void breathe(eng::Node* node) { pulse(node, 0.9f, 1.1f, 1.0); }

void spinForever(eng::Node* node) {
    if (!node) return;
    node->run(act::forever(act::rotateBy(0.8, 360)));
}

void spinInAndGrow(eng::Node* node) {
    if (!node) return;
    node->setScale(0.1f);
    // Three actions at once: the spin, the growth and the pulse all act on the node together.
    node->run(act::rotateBy(2.0, 360));
    node->run(act::scaleTo(2.0, 4.0f));
    node->run(act::forever(act::sequence(act::scaleTo(0.5, 0.9f), act::scaleTo(0.5, 1.0f))));
}

void dim(eng::Node* node) {
    if (!node) return;
    node->run(act::tintTo(0.2, {128, 128, 128}));
}

void undim(eng::Node* node) {
    if (!node) return;
    node->run(act::tintTo(0.2, {255, 255, 255}));
}

void blink(eng::Sprite* sprite, std::string open, std::string closed) {
    if (!sprite) return;
    // The callbacks keep their own copies of the names; the action lives on the sprite, so the
    // sprite outlives every call.
    auto show = [sprite](std::string picture) {
        return act::call([sprite, picture = std::move(picture)] { swapPicture(sprite, picture); });
    };
    sprite->run(act::forever(act::sequence(show(open), act::wait(0.2), show(closed), act::wait(0.2), show(open),
                                           act::wait(1.0), show(closed), act::wait(0.2))));
}

void swapPicture(eng::Sprite* sprite, const std::string& picture) {
    if (sprite) sprite->setPicture(picture);
}

void sway(eng::Node* node, float dx, float dy, float duration) {
    if (!node) return;
    node->run(act::forever(act::sequence(act::moveBy(duration, {dx, dy}), act::moveBy(duration, {-dx, -dy}))));
}

void jiggleOnTheSpot(eng::Node* node, float a, float b) {
    if (!node) return;
    // Back to the node's own spot every 0.5 s, so it never wanders off however long it shakes.
    const eng::Vec2 home = node->position();
    node->run(act::forever(act::sequence(
        act::moveTo(0.1, home + eng::Vec2{a, b}), act::moveTo(0.1, home + eng::Vec2{-a, b}),
        act::moveTo(0.1, home + eng::Vec2{-a, -b}), act::moveTo(0.1, home + eng::Vec2{a, -b}),
        act::moveTo(0.1, home))));
}

void rock(eng::Node* node, float duration, float angle) {
    if (!node) return;
    node->run(act::forever(act::sequence(act::rotateTo(duration, angle), act::rotateTo(duration, 0),
                                         act::rotateTo(duration, -angle), act::rotateTo(duration, 0))));
}

void hammer(eng::Node* node) {
    if (!node) return;
    node->run(act::forever(act::sequence(act::rotateTo(1.0, 30), act::rotateTo(0.3, -30), act::rotateTo(0.3, 0))));
}

void stopMotions(eng::Node* node) {
    if (node) node->stopAllActions();
}

void tapBounce(eng::Sprite* sprite) {
    if (!sprite) return;
    sprite->run(act::sequence(act::scaleTo(0.2, 1.1f), act::scaleTo(0.3, 0.9f), act::scaleTo(0.1, 1.0f)));
}

void fadeInHoldOut(eng::Node* node, float holdSeconds) {
    if (!node) return;
    node->run(act::sequence(act::fadeIn(1.0), act::wait(holdSeconds), act::fadeOut(1.0)));
}

void twinkleAtRandom(eng::Node* node) {
    // The places come from the director's generator; outside a director nothing would twinkle.
    eng::Director* director = node ? node->director() : nullptr;
    if (!director) return;
    // x is drawn first, then y.
    const int x = director->random().below(996);
    const int y = director->random().below(490);
    node->setPosition({50.0f + static_cast<float>(x), 75.0f + static_cast<float>(y)});
    // The next twinkle starts from the last step of this one: this sequence ends as the next
    // begins, so nothing piles up however long it runs.
    node->run(act::sequence(act::scaleTo(0.2, 1.1f), act::scaleTo(0.2, 0.0f), act::wait(0.2),
                            act::call([node] { twinkleAtRandom(node); })));
}

}  // namespace motion
