#pragma once

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "scenes/frame/activity_frame.h"
#include "scenes/torch/torch_pieces.h"

namespace eng {
class Sprite;
}

// The torch repair activity. First the close-up of a broken torch: four mirrors into their
// slot, the screw onto the cover's nails (they come out and the cover opens), the fuse into
// the torch, a tap to close the cover. Then the darkened hall: one character after another
// raises an arm, and the child shines the hand torch on its mark. After the fourth the
// finish button comes. The frame's `busy` is on while one piece is held or one timed step
// runs: nothing new may be picked up.
class TorchRepair : public ActivityFrame {
public:
    static constexpr int kCharacters = 4;
    static constexpr int kMirrors = 4;
    static constexpr int kStages = 4;

    // `exits` are where its panel and the back key lead.
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, const ActivityExits& exits);

    explicit TorchRepair(const ActivityExits& exits);
    ~TorchRepair() override;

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
    // A sequence on secondNail that flips the screw's picture while it turns.
    void startTurning();

    // --- the light stages (light_stages.cpp) ---------------------------------------------
    void refreshTorchBoxes();
    bool pickTorch(eng::Vec2 at);
    void shine(torch::LightStage& stage);
    void lightOn();
    void armBack(const torch::LightStage& stage);
    void torchHome(const torch::LightStage& stage);
    void swapTorches(const torch::LightStage& stage);
    // The next stage opens, or after the last the finish button comes.
    void nextPose(torch::LightStage& stage);
    // Character c, 1..4.
    torch::Character& character(int c) { return characters[c - 1]; }

    // The hall.
    std::array<torch::Character, kCharacters> characters;
    eng::Sprite* darkness;
    // Each linked to its row of the table and to the next in the constructor.
    std::array<torch::LightStage, kStages> stages;
    eng::Sprite* torchLight;

    // The close-up.
    eng::Sprite* popup;
    eng::Sprite* torchBody;
    eng::Rect torchBodyBox;
    eng::Sprite* torchCover;
    eng::Rect torchCoverBox;
    eng::Sprite* firstNail;
    eng::Rect nailBox;
    eng::Sprite* secondNail;
    std::array<torch::Mirror, kMirrors> mirrors;
    eng::Sprite* screw;
    eng::Rect screwBox;
    eng::Sprite* fuse;
    eng::Rect fuseBox;

    // The first placed mirror set the screw pulsing; the others leave it be.
    bool screwPulsing;
    bool screwDone;
    bool fuseDone;
    bool coverTapped;
    bool coverDone;
};
