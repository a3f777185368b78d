#pragma once

#include <cstdint>

#include "engine/scene/node_ref.h"

namespace eng {

// Names one action started with Node::run. It goes stale once the action finishes or is
// stopped, or its node goes: a stale handle names nothing, and stopping through it does
// nothing, so it can never reach a later action. A default handle is stale.
class ActionHandle {
public:
    ActionHandle() = default;

    // The action is still running on its node.
    bool running() const;
    explicit operator bool() const { return running(); }
    // Stops the action if it still runs.
    void stop() const;

private:
    friend class Node;
    ActionHandle(NodeRef node, std::uint64_t id) : node_(std::move(node)), id_(id) {}

    NodeRef node_;       // the node's own liveness is the handle's first check
    std::uint64_t id_ = 0;  // unique on its node, never handed out twice
};

}  // namespace eng
