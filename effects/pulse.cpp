/*
 * Runs an endless scaling between two factors on a node, setting out from its current scale.
 */
#include "effects/pulse.h"

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

void Pulse::run(eng::Node* node, float a, float b, double stepSeconds) {
    if (!node) return;
    namespace act = eng::act;
    node->run(act::forever(act::sequence(act::scaleTo(stepSeconds, a), act::scaleTo(stepSeconds, b))));
}
