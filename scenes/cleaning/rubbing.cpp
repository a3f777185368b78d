// The cloth on the mud, the wiper on the puddles, the vacuum on the dirt: one mechanic, the
// stages differ only by their rows in hall::kRubStages and kRubCues.
#include <algorithm>

#include "effects/my_class.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/hall_layout.h"
#include "scenes/cleaning/play5.h"

namespace act = eng::act;

const Play5::RubCues Play5::kRubCues[] = {
    {.open = &Play5::mudOpen, .onGrab = &Play5::clothGrabbed, .onComplete = &Play5::mudCleared,
     .afterToolLeft = &Play5::afterClothLeft},
    {.open = &Play5::waterOpen, .onGrab = nullptr, .onComplete = nullptr, .afterToolLeft = &Play5::afterWiperLeft},
    {.open = &Play5::dirtOpen, .onGrab = &Play5::vacuumGrabbed, .onComplete = nullptr,
     .afterToolLeft = &Play5::afterVacuumLeft},
};
Play5::RubStage Play5::rubStage(int stage) {
    static_assert(std::size(kRubCues) == std::size(hall::kRubStages));
    switch (stage) {
        case hall::kMudStage:
            return {stage, cloth, clothHeld, clothRect, mudStains, mudRects, mudAlpha, mudDone, allMudDone};
        case hall::kWaterStage:
            return {stage, wiper, wiperHeld, wiperRect, waterPuddles, waterRects, waterAlpha, waterDone, allWaterDone};
        default:
            return {stage, vacuum, vacuumHeld, vacuumRect, dirtSpots, dirtRects, dirtAlpha, dirtDone, allDirtDone};
    }
}

bool Play5::grabTool(RubStage s, eng::Vec2 at) {
    const RubCues& cues = kRubCues[s.index];
    if (s.held || !s.toolRect.contains(at) || !(this->*cues.open)()) return false;
    s.held = true;
    // Its pulse stops, and a tool still flying to its rest is caught where it is.
    s.tool->stopAllActions();
    if (const auto scale = hall::kRubStages[s.index].grabScale) s.tool->setScale(*scale);
    if (cues.onGrab) (this->*cues.onGrab)();
    return true;
}

void Play5::rubWithTool(RubStage s, eng::Vec2 finger) {
    const hall::RubStageDef& def = hall::kRubStages[s.index];
    s.tool->setPosition(finger + def.toolOffset);
    const eng::Vec2 working = finger + def.workOffset;
    for (std::size_t i = 0; i < s.targets.size(); ++i)
        if (s.rects[i].contains(working) && rubTarget(s, static_cast<int>(i))) return;
}

bool Play5::rubTarget(RubStage s, int i) {
    const hall::RubStageDef& def = hall::kRubStages[s.index];
    if (def.testBeforeCounting) {
        if (rubCount % def.soundEvery == 0) eng::playEffect(def.rubSound);
        rubCount += hall::kRubCountStep;
    } else {
        rubCount += hall::kRubCountStep;
        if (rubCount % def.soundEvery == 0) eng::playEffect(def.rubSound);
    }
    s.alpha[i] -= def.fadeStep;
    selectedIndex = i;
    const eng::Vec2 place = def.targetsAt[i];
    if (!doneParticles.empty()) doneParticles.front()->setPosition(place);
    s.targets[i]->setOpacity(s.alpha[i]);
    if (s.alpha[i] > hall::kClearedBelow) return false;

    s.alpha[i] = 0;
    s.targets[i]->setOpacity(0);
    s.done[i] = true;
    // Off the screen, so it is never rubbed again.
    s.targets[i]->setPosition(hall::kClearedTargetAt);
    s.rects[i] = s.targets[i]->boundingBox();
    sparkleBurst(place);
    if (!std::all_of(s.done.begin(), s.done.end(), [](bool d) { return d; })) return false;
    rubStageComplete(s);
    return true;
}

void Play5::rubStageComplete(RubStage s) {
    const RubCues& cues = kRubCues[s.index];
    touchLocked = false;
    s.held = false;
    s.allDone = true;
    if (cues.onComplete) (this->*cues.onComplete)();
    const auto after = cues.afterToolLeft;
    s.tool->run(act::sequence(act::wait(hall::kToolLeaveWait), act::moveTo(hall::kToolLeave, hall::kOffRight),
                              act::call([this, after] {
                                  if (after) (this->*after)();
                              })));
}

void Play5::releaseTool(RubStage s) {
    s.held = false;
    touchLocked = false;
    // It keeps the size it had in the hand; the target counters stay where they are.
    s.tool->run(act::moveTo(hall::kToolRest, hall::kRubStages[s.index].restPlace));
}

void Play5::startClothCue() {
    clothCueStarted = true;
    MyClass::ScaleTo(cloth);
}

bool Play5::mudOpen() const { return allTrashDone && allFoundDone && !allMudDone; }
bool Play5::waterOpen() const { return allMudDone && !allWaterDone; }
bool Play5::dirtOpen() const { return allMudDone && allTrashDone && allFoundDone && allWaterDone && !allDirtDone; }

// The cloth goes on pulsing in the hand once its cue has started.
void Play5::clothGrabbed() {
    if (clothCueStarted) MyClass::ScaleTo(cloth);
}

void Play5::vacuumGrabbed() { placeGuideArrow(hall::kGuideOverSpring); }

void Play5::mudCleared() {
    for (eng::Sprite* puddle : waterPuddles)
        pulse(puddle, hall::kPuddlePulse);
}

// The next tool pulses to be noticed, unless the child has it in hand already.
void Play5::afterClothLeft() {
    if (!wiperHeld) pulse(wiper, hall::kWiperPulse);
}

void Play5::afterWiperLeft() {
    if (!vacuumHeld) pulse(vacuum, hall::kVacuumPulse);
}

void Play5::afterVacuumLeft() {
    // The first new spring slides to where it waits, still hidden; the arrow points at the
    // broken spring.
    newSprings[0]->run(act::moveTo(hall::kSpringToWait, hall::kSpringWaits));
    guideArrow->setVisible(true);
}
