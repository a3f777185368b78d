#pragma once

// What the torch scene keeps of each of its pieces, one record a piece; every visit starts
// from these defaults.

#include "engine/core/geometry.h"

namespace eng {
class Sprite;
}

namespace torch {

struct LightStageDef;

// A character in the hall with its two arm poses. Character 1 has no resting arm: its second
// pose shows over its body alone.
struct Character {
    eng::Sprite* body = nullptr;
    eng::Sprite* restingArm = nullptr;
    eng::Sprite* secondPose = nullptr;
};

// A mirror of the close-up and the faint slot it goes into.
struct Mirror {
    eng::Sprite* sprite = nullptr;
    eng::Sprite* slot = nullptr;
    // Both taken at build, the mirror at its home point.
    eng::Rect box{};
    eng::Rect slotBox{};
    bool placed = false;
};

// A light stage of the darkened hall: its hand torch and the mark the torch is shone on.
struct LightStage {
    // Its row of the stage table.
    const LightStageDef* def = nullptr;
    // The stage that opens once this one is done; the last has none.
    LightStage* next = nullptr;
    eng::Sprite* handTorch = nullptr;
    eng::Sprite* mark = nullptr;
    // The first stage's torch box is taken at build, the others' at every touch; the mark's
    // at build.
    eng::Rect handTorchBox{};
    eng::Rect markBox{};
    // Its torch may be picked up: the first once the torch is mended, each next once the
    // stage before is done.
    bool open = false;
    // The torch reached its mark and its light run started.
    bool begun = false;
    bool done = false;
};

}  // namespace torch
