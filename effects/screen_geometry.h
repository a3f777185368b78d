#pragma once

#include "engine/core/geometry.h"

namespace eng {
class Node;
class Sprite;
class Label;
}  // namespace eng

// Layout sums on the 1096 x 640 design screen: offsets from its centre, travel times, swipes.
namespace screen {

// Where a finger's swipe went; `None` when it was too short.
enum class Swipe { None = 0, Up = 1, Right = 2, Left = 3, Down = 4 };

// Places the node at `pos` and writes its offset from the screen's centre into the labels,
// as a stream writes floats ("Position x : 12.5").
void placeWithReadout(eng::Node* node, eng::Label* labelX, eng::Label* labelY, eng::Vec2 pos);
// Places the node at `base` plus `ref`'s offset from the screen's centre times `factor`.
void followRelative(eng::Node* node, eng::Vec2 base, eng::Vec2 ref, float factor);
// How long a move from where the node stands to `target` takes: `duration` per 300 points.
float timeToReach(float duration, eng::Node* node, eng::Vec2 target);
// The swipe's direction from `start` to `end`; `threshold` is a percentage of the screen.
Swipe swipeDirection(eng::Vec2 start, eng::Vec2 end, float threshold);
// The sprite's unscaled box around its position, grown by dx, dy, dw, dh.
eng::Rect boxAround(eng::Sprite* sprite, int dx, int dy, int dw, int dh);

}  // namespace screen
