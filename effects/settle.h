#pragma once

namespace eng {
class Node;
}

// How a piece settles where it lands: for an instant a little wider and as much lower, then
// back, as a soft thing does when it is put down.
struct SettleDef {
    // Wider by this fraction of its scale, and lower by as much.
    float squash = 0.05f;
    // Each half: down into the squash, and back.
    double halfSeconds = 0.05;
};

// The settle of a piece that has just landed, over 2 * halfSeconds: it ends at exactly the scale
// the piece had, and runs beside the piece's other actions, so it moves no time of the scene's
// (none of them may scale the piece meanwhile). A null node is ignored.
void settle(eng::Node* node, const SettleDef& def = {});
