#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/geometry.h"

namespace eng {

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

// One listener as its node keeps it: shared with an event that is asking it, so removing it
// inside its own handler is safe, and marked once it is removed.
template <typename L>
struct Listening {
    L listener;
    std::uint64_t id;
    bool removed = false;
};

}  // namespace eng
