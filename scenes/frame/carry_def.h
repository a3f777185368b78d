#pragma once

#include <optional>
#include <string_view>

#include "engine/core/geometry.h"

// How one kind of piece rides in the hand and goes home: the activity's own numbers for it.
struct CarryDef {
    // The piece rides this far from the finger.
    eng::Vec2 offset{};
    // Picked up, the piece takes this scale; none: it keeps the one it has (a pulse stops
    // where it is).
    std::optional<float> heldScale{};
    // Let go of before its drop, the piece flies home in this time.
    double homeSeconds = 0;
    // The scene stays locked until the piece is home; otherwise it is free at the let-go.
    bool lockedUntilHome = false;
    // Played at the pick-up; none if empty.
    std::string_view pickSound{};
};
