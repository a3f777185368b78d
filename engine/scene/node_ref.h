#pragma once

#include <memory>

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

}  // namespace eng
