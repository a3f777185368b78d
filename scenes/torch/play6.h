#pragma once

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "scenes/frame/activity_frame.h"

namespace eng {
class Sprite;
}

// The torch repair activity. First the close-up of a broken torch: four mirrors into their
// slot, the screw onto the cover's nails (they come out and the cover opens), the fuse into
// the torch, a tap to close the cover. Then the darkened hall: one character after another
// raises an arm, and the child shines the hand torch on its mark. After the fourth the
// finish button comes. The frame's `busy` is on while one piece is held or one timed step
// runs: nothing new may be picked up.
class Play6 : public ActivityFrame {
public:
    static constexpr int kMirrors = 4;
    static constexpr int kStages = 4;

    static std::unique_ptr<eng::Scene> createScene(eng::Director& director);

    Play6();
    ~Play6() override;

protected:
    bool buildContent() override;
    bool onTouchBegan(const eng::Touch& touch) override;

private:
    void buildHall();
    void buildCloseUp();

    // --- the repair (torch_repair.cpp) ---------------------------------------------------
    void refreshRepairBoxes();
    // Each returns whether it took the touch. A piece let go of before its target flies back
    // and pulses again; it may be picked up at once.
    bool pickMirror(eng::Vec2 at);
    bool pickScrew(eng::Vec2 at);
    bool pickFuse(eng::Vec2 at);
    bool tapCover(eng::Vec2 at);
    void placeMirror(int mirror);
    void unscrew();
    void fitFuse();
    void coverClosed();
    void closeUpGone();
    // A sequence on nail1 that flips the screw's picture while it turns.
    void startTurning();

    // --- the light stages (light_stages.cpp) ---------------------------------------------
    void refreshTorchBoxes();
    bool pickTorch(eng::Vec2 at);
    bool stageMayStart(int stage) const;
    void shine(int stage);
    void lightOn(int stage);
    void armBack(int stage);
    void torchHome(int stage);
    void swapTorches(int stage);
    void nextPose(int stage);
    // Character c's arms (1..4); character 1 has no resting arm (null).
    eng::Sprite* restingArm(int character) const;
    eng::Sprite* secondPose(int character) const;

    // The hall.
    std::array<eng::Sprite*, 4> characters;
    // Resting arms of characters 2, 3, 4.
    std::array<eng::Sprite*, 3> arms;
    // Second arm pose of characters 1 to 4.
    std::array<eng::Sprite*, 4> armsAlt;
    eng::Sprite* darkness;
    std::array<eng::Sprite*, kStages> handTorches;
    // Pick-up boxes: torch 1's taken at build, the others at every touch.
    std::array<eng::Rect, kStages> handTorchBoxes;
    eng::Sprite* torchLight;
    std::array<eng::Sprite*, kStages> targetMarks;
    std::array<eng::Rect, kStages> targetMarkBoxes;

    // The close-up.
    eng::Sprite* popup;
    eng::Sprite* torchBody;
    eng::Rect torchBodyBox;
    eng::Sprite* torchCover;
    eng::Rect torchCoverBox;
    eng::Sprite* nail;
    eng::Rect nailBox;
    eng::Sprite* nail1;
    std::array<eng::Sprite*, kMirrors> mirrors;
    std::array<eng::Sprite*, kMirrors> mirrorSlots;
    // Taken at build, the mirrors at their home points.
    std::array<eng::Rect, kMirrors> mirrorBoxes;
    std::array<eng::Rect, kMirrors> slotBoxes;
    eng::Sprite* screw;
    eng::Rect screwBox;
    eng::Sprite* fuse;
    eng::Rect fuseBox;

    std::array<bool, kMirrors> mirrorPlaced;
    // The first placed mirror set the screw pulsing; the others leave it be.
    bool screwPulsing;
    bool screwDone;
    bool fuseDone;
    bool coverTapped;
    bool coverDone;
    // The stage's torch reached its mark and its light run started.
    std::array<bool, kStages> stageBegun;
    std::array<bool, kStages> stageDone;
};
