// The close-up: the mirrors, the screw and its nails, the fuse and the cover.
#include <algorithm>

#include "effects/settle.h"
#include "effects/motions.h"
#include "effects/sparkles.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "scenes/torch/torch_repair.h"
#include "scenes/torch/torch_layout.h"

using namespace torch;
namespace act = eng::act;

void TorchRepair::refreshRepairBoxes() {
    screwBox = screw->boundingBox();
    nailBox = firstNail->boundingBox();
    fuseBox = fuse->boundingBox();
    torchCoverBox = torchCover->boundingBox();
}

// --- picking up ---------------------------------------------------------------------------

bool TorchRepair::pickMirror(eng::Vec2 at) {
    for (int i = 0; i < kMirrors; ++i) {
        const Mirror& mirror = mirrors[i];
        if (mirror.placed || !mirror.box.contains(at)) continue;
        eng::Sprite* sprite = mirror.sprite;
        if (carry().pick({.node = sprite,
                        .def = kMirrorCarry,
                        .home = kMirrorHome[i],
                        .reached = Carry::inside(mirror.slotBox),
                        .dropped = [this, i] { placeMirror(i); },
                        .atHome = [sprite] { motion::pulseGently(sprite); }}))
            return true;
    }
    return false;
}

// The screw goes back to the fuse's rest point, not to where it slid in.
bool TorchRepair::pickScrew(eng::Vec2 at) {
    if (!screwBox.contains(at) || screwDone) return false;
    if (!carry().pick({.node = screw,
                     .def = kScrewOrFuseCarry,
                     .home = kFuseRest,
                     .reached = Carry::inside(nailBox),
                     .dropped = [this] { unscrew(); },
                     .atHome = [this] { motion::pulseGently(screw); }}))
        return false;
    doneParticles()[0]->setPosition(kCoverPoint);
    return true;
}

bool TorchRepair::pickFuse(eng::Vec2 at) {
    if (!fuseBox.contains(at) || !screwDone || fuseDone) return false;
    return carry().pick({.node = fuse,
                       .def = kScrewOrFuseCarry,
                       .home = kFuseRest,
                       .reached = Carry::inside(torchBodyBox),
                       .dropped = [this] { fitFuse(); },
                       .atHome = [this] { motion::pulseGently(fuse); }});
}

bool TorchRepair::tapCover(eng::Vec2 at) {
    if (!torchCoverBox.contains(at) || coverTapped || busy() || !fuseDone || coverDone) return false;
    eng::playEffect(director(), "m_click.mp3");
    coverTapped = true;
    setBusy(true);
    torchCover->stopAllActions();
    torchCover->setScale(1.0f);
    torchCover->run(act::sequence(act::moveTo(kCoverClose, kCoverPoint), act::call([this] { coverClosed(); })));
    return true;
}

// --- dropping -----------------------------------------------------------------------------

void TorchRepair::placeMirror(int mirror) {
    mirrors[mirror].placed = true;
    setBusy(false);
    mirrors[mirror].sprite->run(act::sequence(act::moveTo(kMirrorFly, kSlotPoint), act::call([this, mirror] {
        settle(mirrors[mirror].sprite);
        burstSparkles(doneParticles()[0], kMirrorCheers);
        // The screw, still off screen, pulses from the first mirror on; once is enough.
        if (!screwPulsing) {
            screwPulsing = true;
            motion::pulseGently(screw);
        }
    })));
    if (std::all_of(mirrors.begin(), mirrors.end(), [](const Mirror& m) { return m.placed; })) {
        screw->run(act::sequence(act::wait(kScrewEntryWait), act::moveTo(kScrewEntrySlide, kScrewEntry)));
    }
}

void TorchRepair::startTurning() {
    auto picture = [this](int k) { return act::call([this, k] { motion::swapPicture(screw, std::string(kScrewPictures[k])); }); };
    secondNail->run(act::forever(act::sequence(picture(0), act::wait(kTurnFrame), picture(1), act::wait(kTurnFrame),
                                          picture(0), act::wait(kTurnFrame), picture(1), act::wait(kTurnFrame))));
}

// The screw works each nail loose in turn, leaves, and the cover slides open to let the fuse
// in. Nothing can be picked up until the fuse is on its way (`busy` stays set).
void TorchRepair::unscrew() {
    screw->run(act::sequence(
        act::moveTo(kScrewMove, kFirstNailStop), act::call([this] { startTurning(); }), act::wait(kTurning),
        act::call([this] {
            secondNail->stopAllActions();
            secondNail->run(act::moveBy(kNailMove, kNailOut));
        }),
        act::moveTo(kScrewMove, kSecondNailStop), act::call([this] { startTurning(); }), act::wait(kTurning),
        act::call([this] {
            secondNail->stopAllActions();
            firstNail->run(act::moveBy(kNailMove, kNailOut));
            burstSparkles(doneParticles()[0], kCheers);
        }),
        act::moveTo(kScrewMove, kScrewExit), act::call([this] {
            torchCover->run(act::sequence(act::moveBy(kCoverMove, kCoverOpens), act::call([this] {
                fuse->run(act::moveTo(kFuseSlideIn, kFuseRest));
                motion::pulseGently(fuse);
                screwDone = true;
                setBusy(false);
                burstSparkles(doneParticles()[0], kCheers);
            })));
        })));
}

void TorchRepair::fitFuse() {
    fuse->run(act::sequence(act::moveTo(kFuseFit, kCoverPoint), act::scaleTo(kFuseShrink, kFuseFittedScale),
                            act::call([this] {
                                settle(fuse);
                                fuseDone = true;
                                setBusy(false);
                                burstSparkles(doneParticles()[0], kCheers);
                                motion::pulseGently(torchCover);
                            })));
}

// --- the cover closes and the close-up goes ----------------------------------------------

// 1.0 s after the tap. The torch is mended: the first hand torch may be picked up from now
// on, even while the close-up still shrinks away over it.
void TorchRepair::coverClosed() {
    settle(torchCover);
    burstSparkles(doneParticles()[0], kCheers);
    setBusy(false);
    coverDone = true;
    stages.front().open = true;
    coverTapped = false;
    firstNail->run(act::sequence(act::moveTo(kNailsBack, kCoverPoint), act::call([this] { settle(firstNail); })));
    // The nails' return only waits for the close-up to go; it must not unlock anything, or a
    // torch already shining could be picked up again in the middle of its run.
    secondNail->run(act::sequence(act::moveTo(kNailsBack, kCoverPoint), act::call([this] { settle(secondNail); }),
                             act::wait(kBeforeShrink), act::call([this] {
        popup->run(act::sequence(act::scaleTo(kPopupShrink, 0.0f), act::call([this] { closeUpGone(); })));
        // The torch and its parts shrink with the close-up towards its middle, each keeping its
        // place and size on it, and are gone with it.
        auto shrink = [](eng::Sprite* part) {
            part->run(act::moveTo(kPopupShrink, kCentre));
            part->run(act::scaleTo(kPopupShrink, 0.0f));
        };
        for (eng::Sprite* part : {torchBody, torchCover, firstNail, secondNail, fuse}) shrink(part);
        for (const Mirror& mirror : mirrors) {
            shrink(mirror.sprite);
            shrink(mirror.slot);
        }
    })));
}

void TorchRepair::closeUpGone() {
    for (eng::Sprite* part : {secondNail, firstNail, fuse, screw, torchCover, torchBody}) part->setVisible(false);
    for (const Mirror& mirror : mirrors) {
        mirror.sprite->setVisible(false);
        mirror.slot->setVisible(false);
    }
    // Character 4 raises its arm for the first light stage, unless the child has already
    // shone the torch on it (its arm then rests at the end of that run and must stay so).
    run(act::sequence(act::wait(kFirstPoseWait), act::call([this] {
        if (stages.front().begun) return;
        Character& first = character(stages.front().def->character);
        if (first.restingArm) first.restingArm->setVisible(false);
        first.secondPose->setVisible(true);
    })));
}
