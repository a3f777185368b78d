/*
 * Each call first resolves the handle's node reference; a live node is passed the handle itself
 * and does the lookup or removal, while a null one gives false or no effect.
 */
#include "engine/scene/node_handles.h"

#include "engine/scene/node.h"

namespace eng {

bool TimerHandle::active() const {
    const Node* node = node_.get();
    return node && node->schedules(*this);
}

void TimerHandle::cancel() const {
    if (Node* node = node_.get()) node->unschedule(*this);
}

bool ListenerHandle::listening() const {
    const Node* node = node_.get();
    return node && node->listens(*this);
}

void ListenerHandle::remove() const {
    if (Node* node = node_.get()) node->removeListener(*this);
}

}  // namespace eng
