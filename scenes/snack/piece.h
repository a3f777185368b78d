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

// Takes `piece` away with its snack's background as that shrinks to nothing over `seconds`
// about its own place: the piece goes towards that place and down to nothing with it, keeping
// its place and size on the background all the way. A piece that has already left the
// background (gone off its edge) stays where it is.
void shrinkWith(eng::Node& piece, const eng::Node& background, double seconds);

}  // namespace snack
