/*
 * Counts steps by moving next_ on until it lies over half a step past now.
 */
#include "engine/core/fixed_step_clock.h"

namespace eng {

int FixedStepClock::stepsDue(double now) {
    if (!next_ || now - *next_ > mostBehind_) next_ = now;
    int steps = 0;
    while (*next_ <= now + step_ / 2) {
        *next_ += step_;
        ++steps;
    }
    return steps;
}

}  // namespace eng
