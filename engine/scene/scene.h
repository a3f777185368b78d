#pragma once

#include <string>

#include "engine/scene/node.h"

namespace eng {

// The root of one screen. Its name is what the trace reports when it starts. Its size is the
// design area of the director it works under.
class Scene : public Node {
public:
    // A scene for `director`, which its nodes reach from the start.
    Scene(Director& director, std::string name);
    // A scene that learns its director when it is run.
    explicit Scene(std::string name);
    const std::string& name() const { return name_; }

protected:
    void joinedDirector(Director& director) override;

private:
    std::string name_;
};

// A full-screen node at the origin; each screen's content hangs under one, in its scene from
// its build step on.
class Layer : public Node {
public:
    Layer();
    // The layer's own build step; screens run it first. Always succeeds here.
    virtual bool init() { return true; }
    // The director the layer's scene works under; only while the layer is in such a scene.
    Director& director() const { return *Node::director(); }

protected:
    void joinedDirector(Director& director) override;
};

}  // namespace eng
