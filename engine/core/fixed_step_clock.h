#pragma once

#include <optional>

namespace eng {

// Turns a wall clock that ticks irregularly (a browser's animation frames at 30, 60 or 120 a
// second, with jitter) into whole steps of a fixed length, so the game's virtual clock moves
// exactly as it does in fixed-frame play. The steps due keep pace with the wall clock over
// time; a frame that comes early by less than half a step still gets its step, so jitter
// does not make frames of zero and two steps.
class FixedStepClock {
public:
    // Steps of `step` seconds; behind by more than `mostBehind` seconds (a hidden tab, a stop
    // in a debugger), the clock starts afresh rather than rushing through what it missed.
    FixedStepClock(double step, double mostBehind) : step_(step), mostBehind_(mostBehind) {}

    // Steps of `step` seconds from the next one on; the time already due stays due.
    void setStep(double step) { step_ = step; }
    // How many steps are due by the wall time `now` (seconds); the first call is one step.
    int stepsDue(double now);

private:
    double step_;
    double mostBehind_;
    std::optional<double> next_;  // the wall time of the next step
};

}  // namespace eng
