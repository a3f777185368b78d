#pragma once

#include <string>

#include "engine/scene/node.h"

namespace eng {

// The root of one screen. Its name is what the trace reports when it starts.
class Scene : public Node {
public:
    explicit Scene(std::string name);
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// A full-screen node at the origin; each screen's content hangs under one.
class Layer : public Node {
public:
    Layer();
    // The layer's own build step; screens run it first. Always succeeds here.
    virtual bool init() { return true; }
};

}  // namespace eng
