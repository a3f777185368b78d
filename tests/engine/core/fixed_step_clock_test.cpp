#include "engine/core/fixed_step_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;

// The steps of each frame when frames come every `interval` seconds, each off its
// exact time by the jitter pattern's next figure, in turn (the first frame is on time).
std::vector<int> stepsPerFrame(double interval, int frames, std::vector<double> jitter = {0}) {
    eng::FixedStepClock clock(kStep, 0.25);
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
        const double late = i == 0 ? 0 : jitter[static_cast<std::size_t>(i) % jitter.size()];
        steps.push_back(clock.stepsDue(1000.0 + i * interval + late));
    }
    return steps;
}

int total(const std::vector<int>& v) {
    int n = 0;
    for (int s : v) n += s;
    return n;
}

TEST(FixedStepClock, KeepsPaceWithDisplaysOfEveryRate) {
    // 60 a second, even with a few milliseconds of jitter: one step every frame.
    for (int s : stepsPerFrame(kStep, 600, {0, 0.004, -0.003, 0.002, -0.004})) EXPECT_EQ(s, 1);
    // 30 a second: two steps a frame after the first.
    const auto slow = stepsPerFrame(2 * kStep, 300);
    for (std::size_t i = 1; i < slow.size(); ++i) EXPECT_EQ(slow[i], 2) << "frame " << i;
    // 120 a second: a step every other frame, 600 steps in 10 s.
    const auto fast = stepsPerFrame(kStep / 2, 1200, {0.002, 0.001, 0.003});
    EXPECT_NEAR(total(fast), 600, 1);
    for (std::size_t i = 1; i < fast.size(); ++i) EXPECT_EQ(fast[i], i % 2) << "frame " << i;
    // 50 a second: over 10 s the game still gets 600 steps, give or take the one in hand.
    EXPECT_NEAR(total(stepsPerFrame(1.0 / 50, 500)), 600, 1);
}

TEST(FixedStepClock, AfterALongGapStartsAfreshInsteadOfRushing) {
    eng::FixedStepClock clock(kStep, 0.25);
    EXPECT_EQ(clock.stepsDue(5.0), 1);
    EXPECT_EQ(clock.stepsDue(5.0 + kStep), 1);
    // The tab was hidden for a minute: one step, not 3600.
    EXPECT_EQ(clock.stepsDue(65.0), 1);
    EXPECT_EQ(clock.stepsDue(65.0 + kStep), 1);
    // A short stall within the limit is caught up: 0.2 s is 12 steps.
    EXPECT_EQ(clock.stepsDue(65.0 + kStep + 0.2), 12);
}

TEST(FixedStepClock, ANewStepLengthCountsFromTheNextStepOn) {
    // The game asks for 30 frames a second after its first 60 Hz step: a 60 Hz display then
    // gets a step every other frame, and ten seconds hold 300 of them.
    eng::FixedStepClock clock(kStep, 0.25);
    EXPECT_EQ(clock.stepsDue(10.0), 1);
    clock.setStep(2 * kStep);
    std::vector<int> steps;
    for (int i = 1; i <= 600; ++i) steps.push_back(clock.stepsDue(10.0 + i * kStep + 0.002));
    EXPECT_NEAR(total(steps), 300, 1);
    for (std::size_t i = 2; i < steps.size(); ++i) EXPECT_EQ(steps[i] + steps[i - 1], 1) << "frame " << i;
}

}  // namespace
