// The close-up: the mirrors, the screw and its nails, the fuse and the cover.
#include <algorithm>

#include "effects/animations.h"
#include "effects/my_class.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "scenes/torch/play6.h"
#include "scenes/torch/play6_tables.h"

using namespace torch;
namespace act = eng::act;

void Play6::refreshRepairBoxes() {
    screwBox = screw->boundingBox();
    nailBox = nail->boundingBox();
    fuseBox = fuse->boundingBox();
    torchCoverBox = torchCover->boundingBox();
}

// --- picking up ---------------------------------------------------------------------------

bool Play6::pickMirror(eng::Vec2 at) {
    for (int i = 0; i < kMirrors; ++i) {
        if (mirrorPlaced[i] || !mirrorBoxes[i].contains(at) || mirrorHeld || busy) continue;
        eng::playEffect("m_click.mp3");
        selectedMirror = i;
        busy = true;
        mirrorHeld = true;
        // Its pulse stops where it is; the mirror keeps that size in the hand.
        mirrors[i]->stopAllActions();
        return true;
    }
    return false;
}

bool Play6::pickScrew(eng::Vec2 at) {
    if (!screwBox.contains(at) || screwHeld || busy || screwDone) return false;
    eng::playEffect("m_click.mp3");
    screwHeld = true;
    busy = true;
    doneParticles[0]->setPosition(kCoverPoint);
    screw->stopAllActions();
    return true;
}

bool Play6::pickFuse(eng::Vec2 at) {
    if (!fuseBox.contains(at) || fuseHeld || busy || !screwDone || fuseDone) return false;
    eng::playEffect("m_click.mp3");
    fuseHeld = true;
    busy = true;
    fuse->stopAllActions();
    return true;
}

bool Play6::tapCover(eng::Vec2 at) {
    if (!torchCoverBox.contains(at) || coverTapped || busy || !fuseDone || coverDone) return false;
    eng::playEffect("m_click.mp3");
    coverTapped = true;
    busy = true;
    torchCover->stopAllActions();
    torchCover->setScale(1.0f);
    torchCover->run(act::sequence(act::moveTo(kCoverClose, kCoverPoint), act::call([this] { coverClosed(); })));
    return true;
}

// --- dragging -----------------------------------------------------------------------------

void Play6::dragMirror(eng::Vec2 at) {
    if (!mirrorHeld) return;
    mirrors[selectedMirror]->setPosition(at);
    if (slotBoxes[selectedMirror].contains(at)) placeMirror(selectedMirror);
}

void Play6::placeMirror(int mirror) {
    mirrorPlaced[mirror] = true;
    busy = false;
    mirrorHeld = false;
    mirrors[mirror]->run(act::sequence(act::moveTo(kMirrorFly, kSlotPoint), act::call([this] {
        MyClass::Sparking(doneParticles[0], kMirrorCheers);
        // The screw, still off screen, pulses from the first mirror on; once is enough.
        if (!screwPulsing) {
            screwPulsing = true;
            MyClass::ScaleTo(screw);
        }
    })));
    if (std::all_of(mirrorPlaced.begin(), mirrorPlaced.end(), [](bool placed) { return placed; })) {
        screw->run(act::sequence(act::wait(kScrewEntryWait), act::moveTo(kScrewEntrySlide, kScrewEntry)));
    }
}

void Play6::dragScrew(eng::Vec2 at) {
    if (!screwHeld) return;
    screw->setPosition(at);
    if (nailBox.contains(at)) unscrew();
}

void Play6::startTurning() {
    auto picture = [this](int k) { return act::call([this, k] { Animations::changetexture(screw, std::string(kScrewPictures[k])); }); };
    nail1->run(act::forever(act::sequence(picture(0), act::wait(kTurnFrame), picture(1), act::wait(kTurnFrame),
                                          picture(0), act::wait(kTurnFrame), picture(1), act::wait(kTurnFrame))));
}

// The screw works each nail loose in turn, leaves, and the cover slides open to let the fuse
// in. Nothing can be picked up until the fuse is on its way (`busy` stays set).
void Play6::unscrew() {
    screwHeld = false;
    screw->run(act::sequence(
        act::moveTo(kScrewMove, kFirstNailStop), act::call([this] { startTurning(); }), act::wait(kTurning),
        act::call([this] {
            nail1->stopAllActions();
            nail1->run(act::moveBy(kNailMove, kNailOut));
        }),
        act::moveTo(kScrewMove, kSecondNailStop), act::call([this] { startTurning(); }), act::wait(kTurning),
        act::call([this] {
            nail1->stopAllActions();
            nail->run(act::moveBy(kNailMove, kNailOut));
            MyClass::Sparking(doneParticles[0], kCheers);
        }),
        act::moveTo(kScrewMove, kScrewExit), act::call([this] {
            torchCover->run(act::sequence(act::moveBy(kCoverMove, kCoverOpens), act::call([this] {
                fuse->run(act::moveTo(kFuseSlideIn, kFuseRest));
                MyClass::ScaleTo(fuse);
                screwDone = true;
                busy = false;
                MyClass::Sparking(doneParticles[0], kCheers);
            })));
        })));
}

void Play6::dragFuse(eng::Vec2 at) {
    if (!fuseHeld) return;
    fuse->setPosition(at);
    if (torchBodyBox.contains(at)) fitFuse();
}

void Play6::fitFuse() {
    fuseHeld = false;
    fuse->run(act::sequence(act::moveTo(kFuseFit, kCoverPoint), act::scaleTo(kFuseShrink, kFuseFittedScale),
                            act::call([this] {
                                fuseDone = true;
                                busy = false;
                                MyClass::Sparking(doneParticles[0], kCheers);
                                MyClass::ScaleTo(torchCover);
                            })));
}

// --- the cover closes and the close-up goes ----------------------------------------------

// 1.0 s after the tap. The torch is mended: the first hand torch may be picked up from now
// on, even while the close-up still shrinks away over it.
void Play6::coverClosed() {
    MyClass::Sparking(doneParticles[0], kCheers);
    busy = false;
    coverDone = true;
    coverTapped = false;
    nail->run(act::moveTo(kNailsBack, kCoverPoint));
    // The nails' return only waits for the close-up to go; it must not unlock anything, or a
    // torch already shining could be picked up again in the middle of its run.
    nail1->run(act::sequence(act::moveTo(kNailsBack, kCoverPoint), act::wait(kBeforeShrink), act::call([this] {
        popup->run(act::sequence(act::scaleTo(kPopupShrink, 0.0f), act::call([this] { closeUpGone(); })));
    })));
}

void Play6::closeUpGone() {
    for (eng::Sprite* part : {nail1, nail, fuse, screw, torchCover, torchBody}) part->setVisible(false);
    for (int i = 0; i < kMirrors; ++i) {
        mirrors[i]->setVisible(false);
        mirrorSlots[i]->setVisible(false);
    }
    // Character 4 raises its arm for the first light stage, unless the child has already
    // shone the torch on it (its arm then rests at the end of that run and must stay so).
    run(act::sequence(act::wait(kFirstPoseWait), act::call([this] {
        if (stageBegun[0]) return;
        restingArm(kLightStages[0].character)->setVisible(false);
        secondPose(kLightStages[0].character)->setVisible(true);
    })));
}

// --- letting go ---------------------------------------------------------------------------

// A piece let go anywhere but its target flies back and pulses again; it may be picked up at
// once.
void Play6::releaseRepairPiece() {
    if (mirrorHeld) sendBack(mirrorHeld, mirrors[selectedMirror], kMirrorFly, kMirrorHome[selectedMirror]);
    if (fuseHeld) sendBack(fuseHeld, fuse, kBackToRest, kFuseRest);
    if (screwHeld) sendBack(screwHeld, screw, kBackToRest, kFuseRest);
}

void Play6::sendBack(bool& held, eng::Sprite* piece, double seconds, eng::Vec2 home) {
    held = false;
    busy = false;
    piece->run(act::sequence(act::moveTo(seconds, home), act::call([piece] { MyClass::ScaleTo(piece); })));
}
