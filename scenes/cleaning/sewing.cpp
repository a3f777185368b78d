// The torn seat: its close-up opens with the cut and the needle; a tap on the needle sews
// the cut shut in 26 stitches, then the finish button comes.
#include <string>
#include <vector>

#include "effects/motions.h"
#include "effects/sparkles.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/hall_layout.h"
#include "scenes/cleaning/cleaning_hall.h"

namespace act = eng::act;

// The springs go in one after another, so the last one being placed means all are. The exact match
// on progress also turns down a second tap, as the first moves progress on at once.
bool CleaningHall::tapSeatHole(eng::Vec2 at) {
    if (!seatHoleBox.contains(at) || progress != Progress::springs || !springs[kSprings - 1].placed) return false;
    // Set before the animation starts: closeSpringPanel may still be due, and it shows the guide
    // arrow again only while progress is below this value.
    progress = Progress::seatPanelOpening;
    guideArrow->setVisible(false);
    seatPanel->run(act::sequence(act::scaleTo(hall::kSeatPanelOpen, 1.0f), act::call([this] {
                                     seatCutView->setVisible(true);
                                     needle->setVisible(true);
                                     progress = Progress::needle;
                                     setBusy(false);
                                 })));
    return true;
}

bool CleaningHall::tapNeedle(eng::Vec2 at) {
    if (!needleBox.contains(at) || progress != Progress::needle) return false;
    // The lock stays on from here to the end: nothing more is picked up.
    progress = Progress::sewing;
    startSewing();
    return true;
}

void CleaningHall::startSewing() {
    // The opening move runs with the first stitch; their movements add up.
    needle->run(act::sequence(act::call([this] { sewStitches(); }),
                              act::moveTo(hall::kNeedleStartSeconds, hall::kNeedleStart)));
}

void CleaningHall::sewStitches() {
    using namespace hall;
    auto stitch = [this](Stitch s) {
        needle->setZ(s == Stitch::in ? kNeedleInZ : kNeedleOutZ);
        eng::playEffect(director(), "m_click.mp3");
    };
    std::vector<act::ActionPtr> steps;
    for (const SewingStep& step : kSewing) {
        steps.push_back(act::moveBy(kStitchSeconds, step.by));
        // step and stitch are captured by value, because the callbacks run after this method has
        // returned and its locals are gone.
        steps.push_back(act::call([this, step, stitch] {
            stitch(step.stitch);
            // A cut of 0 keeps the current picture; a cut of 3 would load "p5_seat_cut3.png".
            if (step.cut) motion::swapPicture(seatCutView, "p5_seat_cut" + std::to_string(step.cut) + ".png");
            // The move comes before the burst, so a step with both flags bursts at the new place.
            if (!doneParticles().empty() && step.moveSparkles) doneParticles().front()->setPosition(kSewingSparkles);
            if (!doneParticles().empty() && step.sparkle) burstSparkles(doneParticles().front(), kSparkingCheers);
            if (step.thenOut) stitch(Stitch::out);
        }));
    }
    steps.push_back(act::wait(kNeedleLeaveWait));
    steps.push_back(act::moveTo(kNeedleLeave, kNeedleGone));
    steps.push_back(act::wait(kAfterNeedle));
    steps.push_back(act::call([this] { sewingDone(); }));
    // One sequence carries all the steps, so sewingDone runs last, once the needle has left and
    // the final wait is over.
    needle->run(act::sequence(std::move(steps)));
}

// Progress stays at sewing, so neither the seat nor the needle answers another tap. The cut and
// the hole vanish at once, while the panel takes kSeatPanelClose to shrink.
void CleaningHall::sewingDone() {
    seatPanel->run(act::scaleTo(hall::kSeatPanelClose, 0.0f));
    seatCutView->setVisible(false);
    seatHole->setVisible(false);
    finishButton()->setVisible(true);
}
