#pragma once

// What the cleaning hall keeps of each of its pieces, one record a piece; every visit starts
// from these defaults.

#include <array>
#include <cstddef>
#include <span>

#include "engine/core/geometry.h"
#include "scenes/cleaning/hall_layout.h"

namespace eng {
class Sprite;
}

namespace hall {

// A piece of trash or a lost thing, lying in the hall until it is in its container.
struct Item {
    eng::Sprite* sprite = nullptr;
    // Taken at every touch.
    eng::Rect box{};
    // In the container, hidden there: it is not taken out again.
    bool inside = false;
};

// The dustbin with its trash, or the basket with the lost things.
struct PickupGroup {
    std::array<Item, kItemsPerGroup> items{};
    // The container's back half, and its drop box, taken once.
    eng::Sprite* back = nullptr;
    eng::Rect containerBox{};
    // Shown while one of the group's items is held.
    eng::Sprite* arrow = nullptr;
    bool allInside = false;
};

// A mud stain, a puddle or a dirt spot.
struct Spot {
    eng::Sprite* sprite = nullptr;
    // Taken at every touch, and again where the spot is cleared.
    eng::Rect box{};
    // What is left of its opacity.
    int opacity = kFullOpacity;
    bool cleared = false;
};

// A rubbing stage: its tool and the spots the tool clears.
struct RubStage {
    eng::Sprite* tool = nullptr;
    eng::Rect toolBox{};
    // The stage's own spots are the first `count`.
    std::array<Spot, kMostTargets> spots{};
    std::size_t count = 0;

    std::span<Spot> targets() { return std::span(spots).first(count); }
};

// One of the three new springs, its invisible slot and the two halves of its holder.
struct SpringPlace {
    eng::Sprite* left = nullptr;
    eng::Sprite* right = nullptr;
    eng::Sprite* slot = nullptr;
    eng::Sprite* spring = nullptr;
    // The slot's box is the drop box, taken once; the spring's is taken at every touch.
    eng::Rect slotBox{};
    eng::Rect springBox{};
    bool placed = false;
};

}  // namespace hall
