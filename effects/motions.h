#pragma once

#include <string>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// Small motions the scenes put on their own nodes: pulses, spins, tints, blinking eyes, shakes,
// a picture swap. No state: each is a timed action on the node passed in, and lives and dies
// with it. A null node is ignored.
namespace motion {

// Forever: scale to `a` in `stepSeconds`, then to `b` in `stepSeconds` (the steady pulse on
// pieces a child may pick up next).
void pulse(eng::Node* node, float a, float b, double stepSeconds);
// Forever: scale to 1.0 in 0.3 s, then to 0.9 in 0.3 s.
void pulseGently(eng::Node* node);
// Forever: scale to 0.9 in 1.0 s, then to 1.1 in 1.0 s.
void breathe(eng::Node* node);
// Forever: a clockwise turn of 360 degrees in 0.8 s.
void spinForever(eng::Node* node);
// From a tenth of its size: a turn in 2.0 s while it grows to 4.0, and a pulse all along.
void spinInAndGrow(eng::Node* node);
// Darkens the node to half brightness in 0.2 s.
void dim(eng::Node* node);
// Back to the node's own colours in 0.2 s.
void undim(eng::Node* node);
// Forever: open, 0.2 s, closed, 0.2 s, open, 1.0 s, closed, 0.2 s.
void blink(eng::Sprite* sprite, std::string open, std::string closed);
// Swaps the sprite's picture; position, scale and the rest stay.
void swapPicture(eng::Sprite* sprite, const std::string& picture);
// Forever: by (dx, dy) in `duration` and back.
void sway(eng::Node* node, float dx, float dy, float duration);
// Forever: round the corners of a 2a x 2b box centred where the node stands now, 0.1 s a
// move, back on that spot every 0.5 s.
void jiggleOnTheSpot(eng::Node* node, float a, float b);
// Forever: to `angle`, upright, to -`angle`, upright, `duration` each.
void rock(eng::Node* node, float duration, float angle);
// Forever: raised to 30 degrees in 1.0 s, struck down to -30 in 0.3 s, upright in 0.3 s.
void hammer(eng::Node* node);
// Stops every motion on the node.
void stopMotions(eng::Node* node);
// A tap's bounce: to 1.1 in 0.2 s, 0.9 in 0.3 s, 1.0 in 0.1 s.
void tapBounce(eng::Sprite* sprite);
// Fades in over 1.0 s, holds `holdSeconds`, fades out over 1.0 s.
void fadeInHoldOut(eng::Node* node, float holdSeconds);
// A twinkle at a random place of the screen, then the next at another, for as long as the
// node lives: x is drawn first, then y.
void twinkleAtRandom(eng::Node* node);

}  // namespace motion
