#pragma once

#include <cstdint>

#include "engine/scene/node_ref.h"

namespace eng {

// Names one timer started with Node::schedule. It goes stale once the timer has made its last
// call or is cancelled, or its node goes: a stale handle names nothing and cancelling through
// it does nothing, so it can never reach a later timer or another node's. A default handle
// is stale.
class TimerHandle {
public:
    TimerHandle() = default;

    // The timer will still be called.
    bool active() const;
    explicit operator bool() const { return active(); }
    // Cancels the timer if it is still active, from inside its own call too.
    void cancel() const;

private:
    friend class Node;
    TimerHandle(NodeRef node, std::uint64_t id) : node_(std::move(node)), id_(id) {}

    NodeRef node_;
    std::uint64_t id_ = 0;  // unique on its node, never handed out twice
};

// Names one touch or key listener added to a node. It goes stale once the listener is removed
// or its node goes; removing through a stale handle does nothing. A default handle is stale.
class ListenerHandle {
public:
    ListenerHandle() = default;

    // The listener is still listening.
    bool listening() const;
    explicit operator bool() const { return listening(); }
    // Removes the listener if it still listens, from inside its own handler too: the running
    // handler finishes, and nothing of the listener is called after it.
    void remove() const;

private:
    friend class Node;
    ListenerHandle(NodeRef node, std::uint64_t id) : node_(std::move(node)), id_(id) {}

    NodeRef node_;
    std::uint64_t id_ = 0;  // unique on its node, never handed out twice
};

}  // namespace eng
