// The darkened hall after the repair: four characters lit in turn, played through the harness.
#include <gtest/gtest.h>

#include <vector>

#include "tests/scenes/torch/torch_fixture.h"

namespace {

using namespace torch_test;

struct StageCase {
    int character;         // the one in its second pose, lit in this stage
    eng::Vec2 mark;        // its target mark
    eng::Vec2 shineFrom;   // where the torch settles
    eng::Vec2 lightAt;     // where the beam shows
    eng::Vec2 sparkleAt;   // where the sparkles burst
    int nextCharacter;     // raises its arm at the end; 0: the finish button comes instead
};

const StageCase kStages[] = {
    {4, {548, 220}, {373, 145}, {498, 220}, {548, 220}, 3},
    {3, {398, 420}, {168, 320}, {278, 380}, {448, 420}, 2},
    {2, {898, 220}, {688, 170}, {818, 220}, {898, 220}, 1},
    {1, {548, 420}, {408, 320}, {498, 370}, {548, 420}, 0},
};

TEST(TorchLight, EachStageLightsItsCharacterAndReadiesTheNext) {
    TorchScene s;
    s.h.frames(1);
    s.repair();
    for (int k = 1; k <= 4; ++k) {
        const StageCase& c = kStages[k - 1];
        SCOPED_TRACE(k);
        eng::Node* torch = s.torch(k);
        ASSERT_TRUE(GameHarness::shown(torch));
        ASSERT_TRUE(near(torch->position(), kTorchRest));
        ASSERT_TRUE(GameHarness::shown(s.secondPose(c.character)));
        ASSERT_TRUE(GameHarness::shown(s.darkness()));

        // Picked up; on the mark the hall lights up at once, before the torch settles.
        const int clicks = s.clicks();
        s.h.down(kTorchRest);
        EXPECT_EQ(s.clicks(), clicks + 1);
        s.h.move(c.mark);
        EXPECT_FALSE(GameHarness::shown(s.darkness()));
        EXPECT_EQ(s.sparkles()->position(), c.sparkleAt);
        s.h.up(c.mark);

        const int stops = s.played("m_stop.mp3");
        s.h.advance(1.0 - GameHarness::kFrame);
        EXPECT_FALSE(GameHarness::shown(s.light()));
        s.h.frames(1);  // 1.0 s: settled and shining
        EXPECT_TRUE(near(torch->position(), c.shineFrom));
        EXPECT_TRUE(GameHarness::shown(s.light()));
        EXPECT_EQ(s.light()->position(), c.lightAt);
        EXPECT_EQ(s.played("m_stop.mp3"), stops + 1);

        s.h.advance(1.0);  // 2.0 s: the arm rests
        EXPECT_FALSE(GameHarness::shown(s.secondPose(c.character)));
        if (c.character > 1) {
            EXPECT_TRUE(GameHarness::shown(s.restingArm(c.character)));
        }

        s.h.advance(1.0);  // 3.0 s: the beam goes out, the torch heads home
        EXPECT_FALSE(GameHarness::shown(s.light()));
        s.h.advance(1.0);
        EXPECT_TRUE(near(torch->position(), kTorchRest));

        const int sparkles = s.played("m_sparking.mp3");
        s.h.advance(0.8);  // 4.8 s: dark again, the next torch in place, sparkles
        s.h.frames(1);     // the burst's own sequence starts
        EXPECT_EQ(s.played("m_sparking.mp3"), sparkles + 1);
        EXPECT_TRUE(s.sparkles()->emitting());
        EXPECT_EQ(s.sparkles()->position(), c.sparkleAt);
        if (c.nextCharacter) {
            EXPECT_TRUE(GameHarness::shown(s.darkness()));
            EXPECT_FALSE(GameHarness::shown(torch));
            EXPECT_TRUE(GameHarness::shown(s.torch(k + 1)));
        } else {
            EXPECT_FALSE(GameHarness::shown(s.darkness()));
        }

        // No torch can be taken while the run lasts.
        s.h.advance(1.0 - GameHarness::kFrame);
        s.h.tap(kTorchRest);
        EXPECT_EQ(s.clicks(), clicks + 1);

        s.h.advance(1.0 - GameHarness::kFrame);
        EXPECT_FALSE(s.finishShown());
        if (c.nextCharacter) {
            EXPECT_FALSE(GameHarness::shown(s.secondPose(c.nextCharacter)));
        }
        s.h.frames(1);  // 6.8 s: the next character raises its arm; the stage is done
        if (c.nextCharacter) {
            EXPECT_TRUE(GameHarness::shown(s.secondPose(c.nextCharacter)));
            if (c.nextCharacter > 1) {
            EXPECT_FALSE(GameHarness::shown(s.restingArm(c.nextCharacter)));
        }
            EXPECT_FALSE(s.finishShown());
        } else {
            EXPECT_TRUE(s.finishShown());
        }
    }

    // The hall stays lit, every arm at rest, the finish button waiting.
    s.h.advance(5.0);
    EXPECT_FALSE(GameHarness::shown(s.darkness()));
    EXPECT_TRUE(s.finishShown());
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(GameHarness::shown(s.secondPose(c))) << "character " << c;
    for (int c = 2; c <= 4; ++c) EXPECT_TRUE(GameHarness::shown(s.restingArm(c))) << "character " << c;
    // A done torch cannot be taken again.
    const int clicks = s.clicks();
    s.h.tap(kTorchRest);
    EXPECT_EQ(s.clicks(), clicks);
}

TEST(TorchLight, ATorchLetGoOffItsMarkGoesHomeAndMayBeTakenAgainAtOnce) {
    TorchScene s;
    s.h.frames(1);
    s.repair();
    s.carry(kTorchRest, {760, 520});
    EXPECT_TRUE(GameHarness::shown(s.darkness()));
    s.h.advance(1.0);
    EXPECT_TRUE(near(s.torch(1)->position(), kTorchRest));
    // It does not pulse.
    s.h.advance(0.6);
    EXPECT_EQ(s.torch(1)->scale(), 1.0f);

    // Let go again and caught on its way home: it stays with the finger, and on the mark it
    // settles on time.
    s.carry(kTorchRest, {760, 520});
    s.h.advance(0.3);
    s.h.down(kTorchRest);
    EXPECT_EQ(s.clicks(), s.played("m_click.mp3"));
    s.h.move({700, 560});
    s.h.frames(10);
    EXPECT_EQ(s.torch(1)->position(), (eng::Vec2{700, 560}));
    s.h.move(kStages[0].mark);
    s.h.up(kStages[0].mark);
    s.h.advance(1.0);
    EXPECT_TRUE(near(s.torch(1)->position(), kStages[0].shineFrom));
    EXPECT_TRUE(GameHarness::shown(s.light()));
}

// Torch 1 may be shone as soon as the cover has closed, while the close-up still shrinks.
// Its 6.8 s run then holds everything, whatever the close-up's own steps do meanwhile.
TEST(TorchLight, AnEarlyFirstStageIsNotUnlockedByTheCloseUpGoing) {
    TorchScene s;
    s.h.frames(1);
    s.repairUpToTheCover();
    s.h.tap(kCoverOpen);
    s.h.advance(1.0);
    const int clicks = s.clicks();
    s.shineOn(kStages[0].mark);  // 1.0 s after the tap; the run ends at 7.8 s
    EXPECT_EQ(s.clicks(), clicks + 1);
    double since = 1.0;
    for (double at : {2.0, 3.6, 4.5, 6.0, 7.7}) {
        SCOPED_TRACE(at);
        s.h.advance(at - since);
        since = at;
        s.h.tap(kTorchRest);
        EXPECT_EQ(s.clicks(), clicks + 1);
    }
    // The run kept its times: the torch went home at 5.0 s and the next one is ready.
    EXPECT_TRUE(near(s.torch(1)->position(), kTorchRest));
    EXPECT_FALSE(GameHarness::shown(s.torch(1)));
    s.h.advance(0.15);
    EXPECT_TRUE(GameHarness::shown(s.secondPose(3)));
    s.h.down(kTorchRest);
    EXPECT_EQ(s.clicks(), clicks + 2);
    s.h.up(kTorchRest);
}

// Character 4 raises its arm 6.1 s after the cover tap, unless its torch has already shone
// on it: then its arm stays at rest from that run on.
TEST(TorchLight, CharacterFoursLatePoseWaitsOnlyForAStageNotBegun) {
    struct Case {
        const char* what;
        eng::Vec2 letGoAt;
        bool poseAt61;
    };
    const Case cases[] = {
        {"torch 1 shone at 1.0 s", kStages[0].mark, false},
        {"torch 1 picked up and let go at 1.0 s", {760, 520}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TorchScene s;
        s.h.frames(1);
        s.repairUpToTheCover();
        s.h.tap(kCoverOpen);
        s.h.advance(1.0);
        s.carry(kTorchRest, c.letGoAt);
        s.h.advance(5.2);  // 6.2 s
        EXPECT_EQ(GameHarness::shown(s.secondPose(4)), c.poseAt61);
        EXPECT_EQ(GameHarness::shown(s.restingArm(4)), !c.poseAt61);
        s.h.advance(5.0);
        EXPECT_EQ(GameHarness::shown(s.secondPose(4)), c.poseAt61);
    }
}

// The whole activity through to the panel, then play again: the close-up is back, as new.
TEST(TorchLight, TheWholePlayEndsOnThePanelAndPlayAgainStartsOver) {
    TorchScene s;
    s.h.frames(1);
    s.repair();
    for (const StageCase& c : kStages) {
        s.shineOn(c.mark);
        s.h.advance(6.9);
    }
    ASSERT_TRUE(s.finishShown());
    s.h.commands.clear();
    finishAndWaitForPanel(s.h, 0.5);
    EXPECT_EQ(s.h.commands, std::vector<std::string>{"showSlot3"});
    ASSERT_TRUE(GameHarness::shown(frame(s.h)->completePanel));

    s.h.tap(*s.h.nodeWithPicture("c_play_again.png"));
    s.h.advance(1.05);
    ASSERT_EQ(s.h.sceneName(), "TorchRepair");
    ASSERT_EQ(s.h.sceneStarts.size(), 2u);
    EXPECT_TRUE(GameHarness::shown(s.popup()));
    EXPECT_FALSE(s.finishShown());
    EXPECT_TRUE(GameHarness::shown(s.darkness()));
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(near(s.mirror(i)->position(), kMirrorHome[i - 1]));
    EXPECT_EQ(s.screw()->position(), kOffLeft);
    // Nothing is remembered: torch 1 waits for a new repair.
    const int clicks = s.clicks();
    s.h.tap(kTorchRest);
    EXPECT_EQ(s.clicks(), clicks);
}

}  // namespace
