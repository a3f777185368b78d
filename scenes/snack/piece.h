#pragma once

#include "engine/core/geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace snack {

// One picture of a snack: where it stands and its draw order.
struct PieceDef {
    const char* picture;
    eng::Vec2 place;
    int z;
};

// Adds the piece to `layer`, hidden until its snack opens unless `hidden` is false.
eng::Sprite* addPiece(eng::Node& layer, const PieceDef& def, bool hidden = true);

}  // namespace snack
