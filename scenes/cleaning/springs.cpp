// The broken spring: its close-up opens, three new springs go in one after another, the
// close-up shuts and the torn seat is next.
#include "effects/settle.h"
#include "effects/motions.h"
#include "effects/sparkles.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/hall_layout.h"
#include "scenes/cleaning/cleaning_hall.h"

namespace act = eng::act;

void CleaningHall::placeGuideArrow(eng::Vec2 at) {
    // The bob starts again from the new place, so the arrow's top is exactly there.
    guideArrow->stopAllActions();
    guideArrow->setPosition(at);
    bob(guideArrow);
}

bool CleaningHall::tapBrokenSpring(eng::Vec2 at) {
    if (!brokenSpringBox.contains(at) || progress != Progress::brokenSpring) return false;
    progress = Progress::springPanelOpening;
    guideArrow->setVisible(false);
    motion::swapPicture(brokenSpring, "p5_spring_2.png");
    springPanel->run(act::sequence(act::wait(hall::kSpringPanelWait), act::scaleTo(hall::kSpringPanelOpen, 1.0f),
                                   act::call([this] { openSpringPanel(); })));
    return true;
}

void CleaningHall::openSpringPanel() {
    showSpringPanelParts(true);
    setBusy(false);
    progress = Progress::springs;
    // Hidden until the springs are in.
    placeGuideArrow(hall::kGuideOverSeat);
}

void CleaningHall::showSpringPanelParts(bool show) {
    for (hall::SpringPlace& place : springs) {
        place.slot->setVisible(show);
        place.spring->setVisible(show);
        place.left->setVisible(show);
        place.right->setVisible(show);
    }
}

bool CleaningHall::pickSpring(int k, eng::Vec2 at) {
    // In order, and only once the close-up is open (the first spring waits hidden before).
    const bool turn = progress >= Progress::springs && (k == 0 || springs[k - 1].placed);
    const hall::SpringPlace& place = springs[k];
    if (!place.springBox.contains(at) || place.placed || !turn) return false;
    const hall::SpringDef& def = hall::kSpringDefs[k];
    eng::Sprite* spring = place.spring;
    // While it is held the sparkles wait over its slot; dropped, it settles in the slot.
    return carry().pick({.node = spring,
                       .def = hall::kSpringCarry,
                       .home = hall::kSpringWaits,
                       .reached = Carry::inside(place.slotBox),
                       .dropped = [this, spring, k, slot = def.slot] {
                           spring->run(act::sequence(act::moveTo(hall::kSpringIntoSlot, slot),
                                                     act::call([this, spring, k] {
                                                         settle(spring);
                                                         springArrived(k);
                                                     })));
                       },
                       .moved = [this, sparkles = def.sparkles](eng::Vec2) {
                           if (!doneParticles().empty()) doneParticles().front()->setPosition(sparkles);
                       }});
}

void CleaningHall::springArrived(int k) {
    if (k + 1 < kSprings) {
        springs[k + 1].spring->run(act::moveTo(hall::kSpringToWait, hall::kSpringWaits));
    } else {
        springs[k].spring->run(act::sequence(act::wait(hall::kSpringPanelCloseWait),
                                             act::call([this] { closeSpringPanel(); })));
        if (!doneParticles().empty()) doneParticles().front()->restart();
    }
    setBusy(false);
    springs[k].placed = true;
    if (!doneParticles().empty()) burstSparkles(doneParticles().front(), hall::kSparkingCheers);
}

void CleaningHall::closeSpringPanel() {
    springPanel->run(act::scaleTo(hall::kSpringPanelClose, 0.0f));
    brokenSpring->setVisible(false);
    seatHole->setVisible(true);
    // A child may already have tapped the seat while the close-up was still open.
    if (progress < Progress::seatPanelOpening) guideArrow->setVisible(true);
    showSpringPanelParts(false);
}
