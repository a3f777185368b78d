// The cloth on the mud, the wiper on the puddles, the vacuum on the dirt: one mechanic, the
// stages differ only by their rows in hall::kRubStages and kRubCues.
#include <algorithm>
#include <iterator>
#include <span>

#include "effects/motions.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/hall_layout.h"
#include "scenes/cleaning/cleaning_hall.h"

namespace act = eng::act;

const CleaningHall::RubCues CleaningHall::kRubCues[] = {
    {.after = Progress::water, .open = &CleaningHall::mudOpen, .onGrab = &CleaningHall::clothGrabbed,
     .onComplete = &CleaningHall::mudCleared, .afterToolLeft = &CleaningHall::afterClothLeft},
    {.after = Progress::dirt, .open = &CleaningHall::waterOpen, .onGrab = nullptr, .onComplete = nullptr,
     .afterToolLeft = &CleaningHall::afterWiperLeft},
    {.after = Progress::brokenSpring, .open = &CleaningHall::dirtOpen, .onGrab = &CleaningHall::vacuumGrabbed,
     .onComplete = nullptr, .afterToolLeft = &CleaningHall::afterVacuumLeft},
};

bool CleaningHall::pickTool(int stage, eng::Vec2 at) {
    static_assert(std::size(kRubCues) == std::size(hall::kRubStages));
    const RubCues& cues = kRubCues[stage];
    const hall::RubStageDef& def = hall::kRubStages[stage];
    if (!stages[stage].toolBox.contains(at) || !(this->*cues.open)()) return false;
    // Its pulse stops, and a tool still flying to its rest is caught where it is. It is never
    // dropped: it leaves the hand once its stage is clear. Let go of, it keeps the size it had
    // in the hand, and the spots keep what is left of them.
    if (!carry().pick({.node = stages[stage].tool,
                     .def = def.carry,
                     .home = def.restPlace,
                     .reached = [this, stage](eng::Vec2) { return stageCleared(stage); },
                     .dropped = [this, stage] { rubStageComplete(stage); },
                     .moved = [this, stage](eng::Vec2 finger) {
                         rubAt(stage, finger + hall::kRubStages[stage].workOffset);
                     }}))
        return false;
    if (cues.onGrab) (this->*cues.onGrab)();
    return true;
}

void CleaningHall::rubAt(int stage, eng::Vec2 working) {
    std::span<hall::Spot> spots = stages[stage].targets();
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (spots[i].box.contains(working) && rubSpot(stage, static_cast<int>(i))) return;
}

bool CleaningHall::rubSpot(int stage, int i) {
    const hall::RubStageDef& def = hall::kRubStages[stage];
    if (def.testBeforeCounting) {
        if (rubCount % def.soundEvery == 0) eng::playEffect(director(), def.rubSound);
        rubCount += hall::kRubCountStep;
    } else {
        rubCount += hall::kRubCountStep;
        if (rubCount % def.soundEvery == 0) eng::playEffect(director(), def.rubSound);
    }
    hall::Spot& spot = stages[stage].spots[i];
    spot.opacity -= def.fadeStep;
    const eng::Vec2 place = def.targetsAt[i];
    if (!doneParticles().empty()) doneParticles().front()->setPosition(place);
    spot.sprite->setOpacity(spot.opacity);
    if (spot.opacity > hall::kClearedBelow) return false;

    spot.opacity = 0;
    spot.sprite->setOpacity(0);
    spot.cleared = true;
    // Off the screen, so it is never rubbed again.
    spot.sprite->setPosition(hall::kClearedTargetAt);
    spot.box = spot.sprite->boundingBox();
    sparkleBurst(place);
    return stageCleared(stage);
}

bool CleaningHall::stageCleared(int stage) {
    std::span<const hall::Spot> spots = stages[stage].targets();
    return std::all_of(spots.begin(), spots.end(), [](const hall::Spot& s) { return s.cleared; });
}

void CleaningHall::rubStageComplete(int stage) {
    const RubCues& cues = kRubCues[stage];
    setBusy(false);
    progress = cues.after;
    if (cues.onComplete) (this->*cues.onComplete)();
    const auto after = cues.afterToolLeft;
    tool(stage)->run(act::sequence(act::wait(hall::kToolLeaveWait), act::moveTo(hall::kToolLeave, hall::kOffRight),
                                   act::call([this, after] {
                                       if (after) (this->*after)();
                                   })));
}

void CleaningHall::startClothCue() {
    progress = Progress::mudCued;
    motion::pulseGently(tool(hall::kMudStage));
}

bool CleaningHall::mudOpen() const { return progress == Progress::mud || progress == Progress::mudCued; }
bool CleaningHall::waterOpen() const { return progress == Progress::water; }
bool CleaningHall::dirtOpen() const { return progress == Progress::dirt; }

// The cloth goes on pulsing in the hand once its cue has started.
void CleaningHall::clothGrabbed() {
    if (progress == Progress::mudCued) motion::pulseGently(tool(hall::kMudStage));
}

void CleaningHall::vacuumGrabbed() { placeGuideArrow(hall::kGuideOverSpring); }

void CleaningHall::mudCleared() {
    for (hall::Spot& puddle : stages[hall::kWaterStage].targets()) pulse(puddle.sprite, hall::kPuddlePulse);
}

// The next tool pulses to be noticed, unless the child has it in hand already.
void CleaningHall::afterClothLeft() {
    if (!carry().holds(tool(hall::kWaterStage))) pulse(tool(hall::kWaterStage), hall::kWiperPulse);
}

void CleaningHall::afterWiperLeft() {
    if (!carry().holds(tool(hall::kDirtStage))) pulse(tool(hall::kDirtStage), hall::kVacuumPulse);
}

void CleaningHall::afterVacuumLeft() {
    // The first new spring slides to where it waits, still hidden; the arrow points at the
    // broken spring.
    springs[0].spring->run(act::moveTo(hall::kSpringToWait, hall::kSpringWaits));
    guideArrow->setVisible(true);
}
