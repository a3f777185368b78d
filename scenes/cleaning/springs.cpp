// The broken spring: its close-up opens, three new springs go in one after another, the
// close-up shuts and the torn seat is next.
#include "effects/animations.h"
#include "effects/my_class.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/hall_layout.h"
#include "scenes/cleaning/play5.h"

namespace act = eng::act;

void Play5::placeGuideArrow(eng::Vec2 at) {
    // The bob starts again from the new place, so the arrow's top is exactly there.
    guideArrow->stopAllActions();
    guideArrow->setPosition(at);
    bob(guideArrow);
}

bool Play5::tapBrokenSpring(eng::Vec2 at) {
    if (!brokenSpringRect.contains(at) || springTapped || springStageOn || !allDirtDone) return false;
    springTapped = true;
    guideArrow->setVisible(false);
    Animations::changetexture(brokenSpring, "p5_spring_2.png");
    springPanel->run(act::sequence(act::wait(hall::kSpringPanelWait), act::scaleTo(hall::kSpringPanelOpen, 1.0f),
                                   act::call([this] { openSpringPanel(); })));
    return true;
}

void Play5::openSpringPanel() {
    showSpringPanelParts(true);
    springTapped = false;
    touchLocked = false;
    springStageOn = true;
    // Hidden until the springs are in.
    placeGuideArrow(hall::kGuideOverSeat);
}

void Play5::showSpringPanelParts(bool show) {
    for (int k = 0; k < kSprings; ++k) {
        springSlots[k]->setVisible(show);
        newSprings[k]->setVisible(show);
        springLeft[k]->setVisible(show);
        springRight[k]->setVisible(show);
    }
}

bool Play5::grabSpring(int k, eng::Vec2 at) {
    // In order, and only once the close-up is open (the first spring waits hidden before).
    const bool turn = springStageOn && (k == 0 || springPlaced[k - 1]);
    if (!newSpringRects[k].contains(at) || springHeld[k] || springPlaced[k] || !turn) return false;
    springHeld[k] = true;
    newSprings[k]->stopAllActions();
    return true;
}

void Play5::dragSpring(int k, eng::Vec2 at) {
    const hall::SpringDef& def = hall::kSpringDefs[k];
    newSprings[k]->setPosition(at);
    if (!doneParticles.empty()) doneParticles.front()->setPosition(def.sparkles);
    if (!slotRects[k].contains(at)) return;
    springHeld[k] = false;
    newSprings[k]->run(act::sequence(act::moveTo(hall::kSpringIntoSlot, def.slot),
                                     act::call([this, k] { springArrived(k); })));
}

void Play5::springArrived(int k) {
    if (k + 1 < kSprings) {
        newSprings[k + 1]->run(act::moveTo(hall::kSpringToWait, hall::kSpringWaits));
    } else {
        newSprings[k]->run(act::sequence(act::wait(hall::kSpringPanelCloseWait),
                                         act::call([this] { closeSpringPanel(); })));
        if (!doneParticles.empty()) doneParticles.front()->restart();
    }
    touchLocked = false;
    springPlaced[k] = true;
    if (!doneParticles.empty()) MyClass::Sparking(doneParticles.front(), hall::kSparkingCheers);
}

void Play5::closeSpringPanel() {
    springPanel->run(act::scaleTo(hall::kSpringPanelClose, 0.0f));
    brokenSpring->setVisible(false);
    seatHole->setVisible(true);
    // A child may already have tapped the seat while the close-up was still open.
    if (!seatStarted && !needleReady) guideArrow->setVisible(true);
    showSpringPanelParts(false);
}

void Play5::releaseSpring(int k) {
    springHeld[k] = false;
    touchLocked = false;
    newSprings[k]->run(act::moveTo(hall::kSpringHome, hall::kSpringWaits));
}
