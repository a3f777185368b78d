#pragma once

#include <string>

namespace eng {
class Node;
}

// The tree under `root` as a JSON array, one object a node in draw order (a parent before
// its children, siblings by z then order of adding): depth, kind, picture or text (when it
// has one), x, y (position in its parent), scale, rotation, opacity (0..255), visible, z.
std::string dumpNodes(const eng::Node& root);
