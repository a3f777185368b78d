// The cloth on the mud, the wiper on the puddles, the vacuum on the dirt, played through the
// harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scenes/cleaning/hall_fixture.h"

namespace {

using namespace hall_test;

struct StageCase {
    const char* name;
    // The play that opens the stage; the tool refuses the finger before the last of it.
    std::vector<void (Hall::*)()> before;
    eng::Sprite* (Hall::*tool)() const;
    eng::Vec2 toolAt;
    eng::Sprite* (Hall::*target)(int) const;
    std::vector<eng::Vec2> targets;
    // Where the finger goes to rub a target, from the target; where the tool hangs, from the
    // finger.
    eng::Vec2 reach;
    eng::Vec2 hangs;
    int rubsToClear;
    int fadeStep;
    std::string sound;
    // The stage's rubs that sound: the first, then every so many.
    int firstSound;
    int soundEvery;
};

const StageCase kStages[] = {
    {.name = "mud", .before = {&Hall::pickUpEverything}, .tool = &Hall::cloth, .toolAt = kClothAt,
     .target = &Hall::mud, .targets = {kMudAt[0], kMudAt[1], kMudAt[2]}, .reach = {0, 0}, .hangs = {0, 0}, .rubsToClear = 23,
     .fadeStep = 10, .sound = "m_towel.mp3", .firstSound = 4, .soundEvery = 4},
    {.name = "puddles", .before = {&Hall::pickUpEverything, &Hall::cleanMud}, .tool = &Hall::wiper,
     .toolAt = kWiperAt, .target = &Hall::water, .targets = {kWaterAt[0], kWaterAt[1]}, .reach = kWiperReach, .hangs = {0, -50},
     .rubsToClear = 23, .fadeStep = 10, .sound = "m_towel.mp3", .firstSound = 4, .soundEvery = 4},
    {.name = "dirt", .before = {&Hall::pickUpEverything, &Hall::cleanMud, &Hall::cleanWater}, .tool = &Hall::vacuum,
     .toolAt = kVacuumAt, .target = &Hall::dirt,
     .targets = {kDirtAt[0], kDirtAt[1], kDirtAt[2], kDirtAt[3], kDirtAt[4], kDirtAt[5]}, .reach = {0, 0},
     .hangs = {0, 0},
     .rubsToClear = 46, .fadeStep = 5, .sound = "m_brush.mp3", .firstSound = 5, .soundEvery = 6},
};

TEST(Rubbing, EachStageFadesItsTargetsRubByRubAndEndsWithTheToolLeaving) {
    for (const StageCase& c : kStages) {
        SCOPED_TRACE(c.name);
        Hall hall;
        eng::Sprite* tool = (hall.*c.tool)();
        for (std::size_t i = 0; i + 1 < c.before.size(); ++i) (hall.*c.before[i])();
        // Too early: the tool stays put and nothing clicks.
        const int clicksBefore = hall.clicks();
        const eng::Vec2 toolPlace = tool->position();
        hall.carry(c.toolAt, c.targets[0] + c.reach);
        EXPECT_EQ(hall.clicks(), clicksBefore);
        expectAt(tool, toolPlace);
        (hall.*c.before.back())();

        const int clicks = hall.clicks();
        hall.h.down(c.toolAt);
        EXPECT_EQ(hall.clicks(), clicks + 1);
        // The wiper rubs away from the finger: rubbing under the finger itself does nothing.
        if (c.reach != eng::Vec2{0, 0}) {
            hall.rub(c.targets[0], 5);
            EXPECT_EQ((hall.*c.target)(1)->opacity(), 255);
        }

        int rubs = 0;
        std::vector<int> sounded;
        for (std::size_t t = 0; t < c.targets.size(); ++t) {
            SCOPED_TRACE(t + 1);
            eng::Sprite* target = (hall.*c.target)(static_cast<int>(t) + 1);
            for (int r = 1; r <= c.rubsToClear; ++r) {
                const int before = hall.played(c.sound);
                hall.h.move(c.targets[t] + c.reach + eng::Vec2{static_cast<float>(r % 2), 0});
                ++rubs;
                if (hall.played(c.sound) > before) sounded.push_back(rubs);
                if (r < c.rubsToClear) {
                    ASSERT_EQ(target->opacity(), 255 - r * c.fadeStep) << "rub " << r;
                    expectAt(target, c.targets[t]);
                }
            }
            EXPECT_EQ(target->opacity(), 0);
            expectAt(target, kCleared);
            if (t + 1 < c.targets.size()) {
                // Still in the hand, following the finger.
                hall.h.move({500, 600});
                expectAt(tool, eng::Vec2{500, 600} + c.hangs);
            }
        }
        std::vector<int> expected;
        for (int r = c.firstSound; r <= rubs; r += c.soundEvery) expected.push_back(r);
        EXPECT_EQ(sounded, expected);

        // The stage is over: the tool no longer follows, lifting does nothing, and it leaves
        // 1.5 s later, off the right edge 1.0 s after that.
        const eng::Vec2 left = tool->position();
        hall.h.move({600, 600});
        hall.h.up({600, 600});
        expectAt(tool, left);
        hall.h.advance(1.5);
        expectAt(tool, left);
        hall.h.advance(1.0);
        expectAt(tool, kOffRight);
    }
}

TEST(Rubbing, AReleasedToolRestsAndRubbingGoesOnWhereItStopped) {
    Hall hall;
    hall.pickUpEverything();
    hall.h.down(kClothAt);
    hall.rub(kMudAt[0], 10);
    hall.h.up(kMudAt[0]);
    hall.h.advance(0.5);
    // The cloth waits on the right, not where it started.
    expectAt(hall.cloth(), kClothRests);
    EXPECT_EQ(hall.mud(1)->opacity(), 155);
    hall.h.down(kClothAt);
    EXPECT_EQ(hall.clicks(), 12 + 1);  // twelve items, one cloth grab: nothing at its old place
    hall.h.up(kClothAt);

    hall.h.down(kClothRests);
    hall.rub(kMudAt[0], 12);
    EXPECT_EQ(hall.mud(1)->opacity(), 35);
    // A cancelled touch lets go too.
    hall.h.cancel();
    hall.h.advance(0.2);
    // Caught in flight: the cloth stays under the finger, the flight home is over.
    const eng::Vec2 inFlight = hall.cloth()->position();
    hall.h.down(inFlight);
    hall.h.move(kMudAt[0]);
    EXPECT_EQ(hall.mud(1)->opacity(), 0);
    hall.h.move({300, 600});
    hall.h.advance(0.4);
    expectAt(hall.cloth(), {300, 600});
}

TEST(Rubbing, TheWiperIsTakenOnlyWhereItLayAtHalfSizeAndTheVacuumRestsThereToo) {
    Hall hall;
    hall.pickUpEverything();
    hall.cleanMud();
    hall.h.down(kWiperAt);
    EXPECT_FLOAT_EQ(hall.wiper()->scale(), 1.0f);
    hall.h.move({500, 500});
    expectAt(hall.wiper(), {500, 450});
    hall.h.up({500, 500});
    hall.h.advance(0.5);
    expectAt(hall.wiper(), kWiperAt);
    EXPECT_FLOAT_EQ(hall.wiper()->scale(), 1.0f);
    // On the full-size wiper, but outside the box it had at half size.
    const int clicks = hall.clicks();
    hall.h.tap({200, 450});
    EXPECT_EQ(hall.clicks(), clicks);
    hall.h.tap({170, 415});
    EXPECT_EQ(hall.clicks(), clicks + 1);

    hall.cleanWater();
    hall.h.down(kVacuumAt);
    EXPECT_FLOAT_EQ(hall.vacuum()->scale(), 1.5f);
    hall.h.move({500, 200});
    hall.h.up({500, 200});
    hall.h.advance(0.5);
    expectAt(hall.vacuum(), {128, 370});
    EXPECT_FLOAT_EQ(hall.vacuum()->scale(), 1.5f);
}

// The lowest scale a node reaches over the next `seconds`.
float lowestScale(Hall& hall, const eng::Node* n, double seconds) {
    float lowest = n->scale();
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        hall.h.frames(1);
        lowest = std::min(lowest, n->scale());
    }
    return lowest;
}
float highestScale(Hall& hall, const eng::Node* n, double seconds) {
    float highest = n->scale();
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        hall.h.frames(1);
        highest = std::max(highest, n->scale());
    }
    return highest;
}

TEST(Rubbing, EachStageCuesTheNextOne) {
    Hall hall;
    hall.pickUpEverything();
    // The cloth's pulse waits for the first movement after both groups are in.
    hall.h.advance(1.0);
    EXPECT_FLOAT_EQ(hall.cloth()->scale(), 1.5f);
    hall.carry({600, 600}, {610, 600});
    EXPECT_NEAR(lowestScale(hall, hall.cloth(), 0.7), 0.9f, 0.01);

    // Mud gone: the puddles pulse at once, the wiper once the cloth has left (2.5 s).
    hall.rubAway(kClothAt, {kMudAt[0], kMudAt[1], kMudAt[2]}, {0, 0}, 23);
    EXPECT_NEAR(lowestScale(hall, hall.water(1), 0.7), 0.9f, 0.01);
    EXPECT_FLOAT_EQ(highestScale(hall, hall.wiper(), 1.7), 0.5f);
    EXPECT_NEAR(highestScale(hall, hall.wiper(), 0.9), 0.7f, 0.01);

    // Puddles gone: the vacuum pulses once the wiper has left.
    hall.rubAway(kWiperAt, {kWaterAt[0], kWaterAt[1]}, kWiperReach, 23);
    EXPECT_FLOAT_EQ(highestScale(hall, hall.vacuum(), 2.4), 1.0f);
    EXPECT_NEAR(highestScale(hall, hall.vacuum(), 0.9), 1.1f, 0.01);

    // Dirt gone: once the vacuum has left, the first new spring slides, hidden, to where it
    // waits, and the guide arrow bobs over the broken spring.
    hall.rubAway(kVacuumAt, {kDirtAt[0], kDirtAt[1], kDirtAt[2], kDirtAt[3], kDirtAt[4], kDirtAt[5]}, {0, 0}, 46);
    hall.h.advance(2.45);
    EXPECT_FALSE(GameHarness::shown(hall.guideArrow()));
    hall.h.advance(0.1);
    EXPECT_TRUE(GameHarness::shown(hall.guideArrow()));
    hall.h.advance(1.0);
    expectAt(hall.newSpring(1), kSpringWaits);
    EXPECT_FALSE(GameHarness::shown(hall.newSpring(1)));
    expectAt(hall.newSpring(2), {1548, 120});
}

TEST(Rubbing, ANextToolAlreadyInHandDoesNotTakeUpItsCue) {
    Hall hall;
    hall.pickUpEverything();
    hall.rubAway(kClothAt, {kMudAt[0], kMudAt[1], kMudAt[2]}, {0, 0}, 23);
    // The wiper is taken before the cloth has left; it keeps its size in the hand.
    hall.h.down(kWiperAt);
    hall.h.move({500, 500});
    EXPECT_FLOAT_EQ(highestScale(hall, hall.wiper(), 3.5), 1.0f);
    EXPECT_FLOAT_EQ(hall.wiper()->scale(), 1.0f);
    hall.h.up({500, 500});

    hall.rubAway(kWiperAt, {kWaterAt[0], kWaterAt[1]}, kWiperReach, 23);
    hall.h.down(kVacuumAt);
    EXPECT_NEAR(lowestScale(hall, hall.vacuum(), 3.5), 1.5f, 1e-4);
    EXPECT_NEAR(highestScale(hall, hall.vacuum(), 0.7), 1.5f, 1e-4);
}

}  // namespace
