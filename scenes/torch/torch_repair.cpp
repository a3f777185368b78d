/*
 * Builds the pieces of the torch scene and sends each touch to the step that wants it. The
 * constructor links the stage records, buildContent fills the records with sprites, first the
 * hall's and then the close-up's, and onTouchBegan brings the boxes up to date before it offers
 * the point to the steps in turn. The records hold raw pointers to sprites handed to addChild,
 * null until the build has run, so the touch code depends on the build having come first.
 */
#include "scenes/torch/torch_repair.h"

#include <cstddef>
#include <string>

#include "effects/motions.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/frame_def.h"
#include "scenes/scene_factory.h"
#include "scenes/torch/torch_layout.h"

using namespace torch;

namespace {

// The torch's frame: the sparkle sits on the torch's mirror slot; the ending waits half a
// second before the panel sequence starts.
const FrameDef kFrame{
    .background = "p6_bg.jpg",
    .backgroundZ = kBackgroundZ,
    .finishButtons = {{.position = {998, 530}}},
    .doneParticles = {kSlotPoint},
    .finishTap = {.sounds = {"m_click.mp3", "m_done.mp3"},
                  .command = "showSlot3",
                  .commandLate = true,
                  .endingLate = true,
                  .restartFinalParticles = true},
    .playAgain = &TorchRepair::createScene,
};

// numbered("p6_arm_chr_", 2) gives "p6_arm_chr_2.png". The view is copied into a string first so
// that + can join the rest to it.
std::string numbered(std::string_view prefix, int i) {
    return std::string(prefix) + std::to_string(i) + ".png";
}

}  // namespace

// kFrame holds this function's address as playAgain, so its signature has to go on fitting that
// field.
std::unique_ptr<eng::Scene> TorchRepair::createScene(eng::Director& director, const ActivityExits& exits) {
    return makeScene<TorchRepair>(director, "TorchRepair", exits);
}

TorchRepair::TorchRepair(const ActivityExits& exits)
    : ActivityFrame(kFrame, exits),
      characters{},
      darkness(nullptr),
      stages{},
      torchLight(nullptr),
      popup(nullptr),
      torchBody(nullptr),
      torchBodyBox{},
      torchCover(nullptr),
      torchCoverBox{},
      firstNail(nullptr),
      nailBox{},
      secondNail(nullptr),
      mirrors{},
      screw(nullptr),
      screwBox{},
      fuse(nullptr),
      fuseBox{},
      screwPulsing(false),
      screwDone(false),
      fuseDone(false),
      coverTapped(false),
      coverDone(false) {
    // With four stages the links run 0 to 1 to 2 to 3, and stage 3 keeps its null next, which
    // marks the end. The links point into this object's own array, so a copy of the object would
    // still point into the one it came from.
    for (std::size_t k = 0; k < stages.size(); ++k) {
        stages[k].def = &kLightStages[k];
        if (k + 1 < stages.size()) stages[k].next = &stages[k + 1];
    }
}

TorchRepair::~TorchRepair() = default;

bool TorchRepair::buildContent() {
    buildHall();
    buildCloseUp();
    return true;
}

// The hall under its darkness: the characters with their resting arms, the first hand torch,
// the hidden second poses, beam and spare torches, and the four target marks above it all.
void TorchRepair::buildHall() {
    // character(c) counts from 1, as the picture names do: c = 1 fills characters[0] from
    // p6_chr_move_1.png.
    for (int c = 1; c <= kCharacters; ++c)
        character(c).body = addChild(eng::Sprite::create(director(), numbered("p6_chr_move_", c), kCentre), kCharacterZ);
    // Character 1's restingArm stays null, so code that goes through the resting arms has to allow
    // for that.
    for (int c = 2; c <= kCharacters; ++c)
        character(c).restingArm = addChild(eng::Sprite::create(director(), numbered("p6_arm_chr_", c), kCentre), kRestingArmZ);

    LightStage& first = stages.front();
    first.handTorch = addChild(eng::Sprite::create(director(), "p6_torch_aud.png", kTorchRest), kHallTopZ);
    first.handTorchBox = first.handTorch->boundingBox();

    darkness = addChild(eng::Sprite::create(director(), "p6_black.png", kCentre), kDarknessZ);

    for (int c = kCharacters; c >= 1; --c) {
        auto pose = eng::Sprite::create(director(), numbered("p6_arm1_chr_", c), kCentre);
        // Hidden before the move: afterwards the local no longer holds the sprite, and only the
        // raw pointer from addChild is kept.
        pose->setVisible(false);
        character(c).secondPose = addChild(std::move(pose), kSecondPoseZ);
    }

    auto light = eng::Sprite::create(director(), "p6_torch_light.png", kLightStages[0].lightAt);
    light->setVisible(false);
    torchLight = addChild(std::move(light), kHallTopZ);

    // Stage 0 got its torch above. These wait hidden at the same rest point.
    for (int k = 1; k < kStages; ++k) {
        auto spare = eng::Sprite::create(director(), "p6_torch_aud.png", kTorchRest);
        spare->setVisible(false);
        stages[k].handTorch = addChild(std::move(spare), kHallTopZ);
    }

    // Each entry indexes both stages and kLightStages, so it must stay within 0 to 3; a stage left
    // out of the list would keep a null mark and an empty box.
    for (int k : kMarkBuildOrder) {
        LightStage& stage = stages[k];
        stage.mark = addChild(eng::Sprite::create(director(), "p6_rect.png", kLightStages[k].markAt), kHallTopZ);
        stage.markBox = stage.mark->boundingBox();
    }
}

// The close-up over the hall: the broken torch with its cover and nails, the four pulsing
// mirrors and their faint slots, the screw and the fuse waiting off the left edge.
void TorchRepair::buildCloseUp() {
    popup = addChild(eng::Sprite::create(director(), "p6_popup.jpg", kCentre), kPopupZ);
    torchBody = addChild(eng::Sprite::create(director(), "p6_torch.png", kCentre), kPopupZ);
    torchBodyBox = torchBody->boundingBox();
    torchCover = addChild(eng::Sprite::create(director(), "p6_torch_cover.png", kCoverPoint), kPartsZ);
    firstNail = addChild(eng::Sprite::create(director(), "p6_nail.png", kCoverPoint), kPartsZ);
    secondNail = addChild(eng::Sprite::create(director(), "p6_nail1.png", kCoverPoint), kPartsZ);

    for (int i = 0; i < kMirrors; ++i) {
        Mirror& mirror = mirrors[i];
        mirror.sprite = addChild(eng::Sprite::create(director(), numbered("p6_mirror_", i + 1), kMirrorHome[i]), kPartsZ);
        // Read before the pulse starts, so the motion has no part in the box.
        mirror.box = mirror.sprite->boundingBox();
        motion::pulseGently(mirror.sprite);
    }
    // All four slots lie on the one point, each with the picture of its own mirror. A separate
    // loop adds them after the last mirror.
    for (int i = 0; i < kMirrors; ++i) {
        auto slot = eng::Sprite::create(director(), numbered("p6_mirror_", i + 1), kSlotPoint);
        slot->setScale(1.0f);
        slot->setOpacity(kSlotOpacity);
        Mirror& mirror = mirrors[i];
        mirror.slot = addChild(std::move(slot), kPartsZ);
        mirror.slotBox = mirror.slot->boundingBox();
    }

    screw = addChild(eng::Sprite::create(director(), kScrewPictures[0], kOffLeft), kPartsZ);
    fuse = addChild(eng::Sprite::create(director(), "p6_fuse.png", kOffLeft), kPopupZ);
}

// The repair's steps are checked first, then the light stages'; the first that matches acts.
bool TorchRepair::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 at = touch.location;
    refreshRepairBoxes();
    refreshTorchBoxes();
    // The chain stops at the first step that returns true, so one touch starts at most one step.
    // The result is dropped: the scene claims the touch even when no step took it.
    pickMirror(at) || pickScrew(at) || pickFuse(at) || tapCover(at) || pickTorch(at);
    return true;
}
