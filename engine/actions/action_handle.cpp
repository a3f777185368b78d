/*
 * Both calls resolve the node reference first, do nothing when it is null, and otherwise ask the
 * node.
 */
#include "engine/actions/action_handle.h"

#include "engine/scene/node.h"

namespace eng {

bool ActionHandle::running() const {
    const Node* node = node_.get();
    return node && node->runs(*this);
}

void ActionHandle::stop() const {
    if (Node* node = node_.get()) node->stopAction(*this);
}

}  // namespace eng
