/*
 * Flattens a node tree into one JSON array, each parent ahead of its children, so nesting shows
 * only in the depth, 0 at the root.
 */
#include "runner/node_dump.h"

#include "engine/scene/node.h"
#include "host/json_line.h"

namespace {

void dumpInto(const eng::Node& node, int depth, std::string& out) {
    eng::NodeDump d;
    node.describe(d);
    JsonLine line;
    line.add("depth", depth).add("kind", d.kind);
    // A node with both gives only its picture; one with neither gets no such key.
    if (!d.picture.empty()) line.add("picture", d.picture);
    else if (!d.text.empty()) line.add("text", d.text);
    line.addDecimal("x", node.position().x)
        .addDecimal("y", node.position().y)
        .addDecimal("scale", node.scale())
        .addDecimal("rotation", node.rotation())
        .add("opacity", node.opacity())
        .add("visible", node.visible())
        .add("z", node.z());
    // At size 1 only the opening bracket is there, so the root gets no comma before it.
    if (out.size() > 1) out += ',';
    out += line.str();
    for (const auto& child : node.children()) dumpInto(*child, depth + 1, out);
}

}  // namespace

std::string dumpNodes(const eng::Node& root) {
    std::string out = "[";
    dumpInto(root, 0, out);
    return out + "]";
}
