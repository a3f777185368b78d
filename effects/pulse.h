#pragma once

namespace eng {
class Node;
}

// The steady pulse the activities put on pieces a child may pick up next.
class Pulse {
public:
    Pulse() = delete;

    // Forever: scale to `a` in `stepSeconds`, then to `b` in `stepSeconds`. Null is ignored.
    static void run(eng::Node* node, float a, float b, double stepSeconds);
};
