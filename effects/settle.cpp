/*
 * Runs two scalings in sequence, both worked out from the scale the node has when called.
 */
#include "effects/settle.h"

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace act = eng::act;

void settle(eng::Node* node, const SettleDef& def) {
    if (!node) return;
    const float sx = node->scaleX(), sy = node->scaleY();
    // Multiplying keeps a mirrored piece mirrored; scale 2 with squash 0.05 goes to 2.1 by 1.9.
    node->run(act::sequence(act::scaleTo(def.halfSeconds, sx * (1 + def.squash), sy * (1 - def.squash)),
                            act::scaleTo(def.halfSeconds, sx, sy)));
}
