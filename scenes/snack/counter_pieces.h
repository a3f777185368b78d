#pragma once

// What the snack counter keeps of its repeated pieces, one record a piece; every visit starts
// from these defaults.

#include "engine/core/geometry.h"

namespace eng {
class Sprite;
}

namespace snack {

// A button of the choice screen, with the highlight that blinks over it while it is the one to
// choose.
struct ChoiceButton {
    eng::Sprite* button = nullptr;
    eng::Sprite* highlight = nullptr;
    // Taken at every touch.
    eng::Rect box{};
};

// A fruit beside the blender.
struct Fruit {
    eng::Sprite* sprite = nullptr;
    // Taken once at build time: the fruit always comes back to where it was taken.
    eng::Rect box{};
};

// A column of the ice-cream machine: its dispenser button, the cone dragged under it and the
// scoop that grows on that cone.
struct IceCreamColumn {
    eng::Sprite* cone = nullptr;
    eng::Sprite* button = nullptr;
    eng::Sprite* scoop = nullptr;
    // The column whose cone comes in once this one's scoop is filled; the last has none.
    IceCreamColumn* next = nullptr;
    // Both taken at every touch. The button's box is the cone's drop box as well as its tap box.
    eng::Rect buttonBox{};
    eng::Rect coneBox{};
    // The cone may be picked up: the first once the ice cream is open, each next one once the
    // scoop before it is filled.
    bool coneTurn = false;
    bool conePlaced = false;
    bool buttonPressed = false;
    bool scoopFilled = false;
};

}  // namespace snack
