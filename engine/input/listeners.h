#pragma once

#include <functional>
#include <memory>

#include "engine/core/geometry.h"

namespace eng {

class Node;

// A non-owning pointer to a node that turns null once the node is removed or destroyed.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(Node* node, std::shared_ptr<bool> alive) : node_(node), alive_(std::move(alive)) {}
    Node* get() const { return alive_ && *alive_ ? node_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    Node* node_ = nullptr;
    std::shared_ptr<bool> alive_;
};

// One finger on the screen, in design points.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 startLocation;
};

// A one-touch-at-a-time listener that swallows what it claims: the first listener (topmost
// first) whose `began` returns true gets the touch's moves and its end; nobody else sees it.
// A claimed touch ends either with `ended` (the finger lifted) or with `cancelled` (the
// platform took it away: the finger's last place is in the touch); never with both.
struct TouchListener {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

// The Android back key as the engine reports it.
inline constexpr int kKeyBack = 6;

// Called when a key is released, with the engine's key code.
struct KeyListener {
    std::function<void(int keyCode)> released;
};

}  // namespace eng
