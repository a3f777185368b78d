// The torch close-up, played through the harness: mirrors, screw, fuse and cover.
#include <gtest/gtest.h>

#include <vector>

#include "tests/scenes/torch/torch_fixture.h"

namespace {

using namespace torch_test;

TEST(TorchRepair, AFreshSceneShowsTheCloseUpWithFourPulsingMirrors) {
    TorchScene s;
    EXPECT_EQ(s.h.sceneName(), "TorchRepair");
    EXPECT_TRUE(GameHarness::shown(s.popup()));
    EXPECT_FALSE(s.finishShown());
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.mirror(i)->position(), kMirrorHome[i - 1]);
        EXPECT_EQ(s.slot(i)->position(), kSlot);
        EXPECT_EQ(s.slot(i)->opacity(), 5);
    }
    // No screw and no fuse on screen: both wait off the left edge.
    EXPECT_LT(s.h.screenBox(*s.screw()).maxX(), 0);
    EXPECT_LT(s.h.screenBox(*s.fuse()).maxX(), 0);
    // Under the close-up the hall is dark; only torch 1 waits.
    EXPECT_TRUE(GameHarness::shown(s.darkness()));
    EXPECT_TRUE(GameHarness::shown(s.torch(1)));
    for (int k = 2; k <= 4; ++k) EXPECT_FALSE(GameHarness::shown(s.torch(k))) << "torch " << k;

    // The mirrors pulse from the build on: down to 0.9 by 0.6 s, up to 1.0 by 0.9 s.
    s.h.advance(0.6);
    EXPECT_NEAR(s.mirror(3)->scale(), 0.9f, 1e-4);
    s.h.advance(0.3);
    EXPECT_NEAR(s.mirror(3)->scale(), 1.0f, 1e-4);
    // Nothing but a mirror can be taken yet: torch 1 and the cover do nothing.
    s.h.tap(kTorchRest);
    s.h.tap(kCoverPoint);
    EXPECT_EQ(s.clicks(), 0);
}

TEST(TorchRepair, MirrorsGoIntoTheirSlotInAnyOrderAndTheFourthBringsTheScrew) {
    for (const std::vector<int>& order : {std::vector<int>{1, 2, 3, 4}, std::vector<int>{4, 2, 1, 3}}) {
        SCOPED_TRACE(::testing::PrintToString(order));
        TorchScene s;
        s.h.frames(1);
        for (std::size_t n = 0; n < order.size(); ++n) {
            const int i = order[n];
            s.placeMirror(i);
            EXPECT_EQ(s.clicks(), static_cast<int>(n + 1));
            // It flies into the slot in 1.0 s, where the sparkles burst.
            const int sparkles = s.played("m_sparking.mp3");
            s.h.advance(1.0 - GameHarness::kFrame);
            EXPECT_FALSE(near(s.mirror(i)->position(), kSlot));
            s.h.frames(1);
            EXPECT_TRUE(near(s.mirror(i)->position(), kSlot));
            s.h.frames(1);  // the burst's own sequence starts
            EXPECT_EQ(s.played("m_sparking.mp3"), sparkles + 1);
            EXPECT_TRUE(s.sparkles()->emitting());
            EXPECT_EQ(s.sparkles()->position(), kSlot);
            if (n + 1 < order.size()) {
                s.h.advance(3.0);
                EXPECT_EQ(s.screw()->position(), kOffLeft) << "after " << n + 1 << " mirrors";
            }
        }
        // The screw waits 2.0 s after the fourth drop, then slides in over 1.0 s.
        s.h.advance(1.0 - GameHarness::kFrame);
        EXPECT_EQ(s.screw()->position(), kOffLeft);
        s.h.advance(1.0);
        EXPECT_TRUE(near(s.screw()->position(), kScrewEntry));
        // A placed mirror stays put: touching it picks nothing up.
        const int clicks = s.clicks();
        s.carry(kSlot, {600, 500});
        EXPECT_EQ(s.clicks(), clicks);
        EXPECT_TRUE(near(s.mirror(order.back())->position(), kSlot));
    }
}

TEST(TorchRepair, AMirrorLetGoOffItsSlotFliesHomeAndMayBeTakenAgainAtOnce) {
    TorchScene s;
    s.h.frames(1);
    s.carry(kMirrorHome[1], {500, 520});
    EXPECT_EQ(s.mirror(2)->position(), (eng::Vec2{500, 520}));
    s.h.advance(1.0);
    EXPECT_TRUE(near(s.mirror(2)->position(), kMirrorHome[1]));
    // It pulses again from there.
    s.h.advance(0.6);
    EXPECT_NEAR(s.mirror(2)->scale(), 0.9f, 1e-3);

    // Let go again and caught straight away, before it is home: it follows the finger and
    // goes into its slot.
    s.carry(kMirrorHome[1], {500, 520});
    s.h.advance(0.1);
    s.h.down(kMirrorHome[1]);
    EXPECT_EQ(s.clicks(), 3);
    s.h.move({650, 300});
    s.h.frames(3);
    EXPECT_EQ(s.mirror(2)->position(), (eng::Vec2{650, 300}));
    s.h.move(kSlot);
    s.h.up(kSlot);
    s.h.advance(1.0);
    EXPECT_TRUE(near(s.mirror(2)->position(), kSlot));
}

TEST(TorchRepair, TheScrewCanBeCaughtSlidingInAndGoesBackToTheFusesRest) {
    TorchScene s;
    s.h.frames(1);
    for (int i = 1; i <= 4; ++i) s.placeMirror(i);
    // Before the fourth mirror it was off screen; 2.9 s after it, nearly in.
    s.h.advance(2.9);
    const eng::Vec2 sliding = s.screw()->position();
    EXPECT_GT(sliding.x, 100);
    EXPECT_LT(sliding.x, kScrewEntry.x);
    s.h.down(sliding);
    EXPECT_EQ(s.clicks(), 5);
    // The sparkles wait on the cover's nails while the screw is held.
    EXPECT_EQ(s.sparkles()->position(), kCoverPoint);
    s.h.move({600, 560});
    s.h.up({600, 560});
    s.h.advance(1.0);
    EXPECT_TRUE(near(s.screw()->position(), kFuseRest));
    s.h.advance(0.6);
    EXPECT_NEAR(s.screw()->scale(), 0.9f, 1e-3);
}

TEST(TorchRepair, TheScrewOnTheNailsWorksThemLooseInNineSeconds) {
    TorchScene s;
    s.h.frames(1);
    s.placeMirrors();
    eng::Node* screw = s.screw();
    s.carry(kScrewEntry, kCoverPoint);
    struct Moment {
        double at;  // seconds after the drop
        eng::Vec2 screw;
        eng::Vec2 firstNail;
        eng::Vec2 secondNail;
    };
    const eng::Vec2 out = kCoverPoint + eng::Vec2{0, 100};
    const Moment moments[] = {
        {1.0, {476, 335}, kCoverPoint, kCoverPoint},
        {3.5, {476, 335}, kCoverPoint, kCoverPoint},
        {4.5, {373, 310}, kCoverPoint, out},
        {7.0, {373, 310}, kCoverPoint, out},
        {8.0, {-1252, 310}, out, out},
    };
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        s.h.advance(m.at - now);
        now = m.at;
        EXPECT_TRUE(near(screw->position(), m.screw));
        EXPECT_TRUE(near(s.firstNail()->position(), m.firstNail));
        EXPECT_TRUE(near(s.secondNail()->position(), m.secondNail));
        // Nothing can be picked up meanwhile, not even the screw itself.
        const int clicks = s.clicks();
        s.h.tap(screw->position());
        EXPECT_EQ(s.clicks(), clicks);
    }

    // The cover slides down from 8.0 s; at 9.0 s the fuse starts in, and the sparkles burst.
    EXPECT_TRUE(near(s.cover()->position(), kCoverPoint));
    const int sparkles = s.played("m_sparking.mp3");
    s.h.advance(1.0);
    EXPECT_TRUE(near(s.cover()->position(), kCoverOpen));
    s.h.frames(1);
    EXPECT_EQ(s.played("m_sparking.mp3"), sparkles + 1);
    s.h.advance(1.0 - GameHarness::kFrame);
    EXPECT_TRUE(near(s.fuse()->position(), kFuseRest));
}

TEST(TorchRepair, TheScrewTurnsOnEachNailAndStopsWithItsLastPicture) {
    TorchScene s;
    s.h.frames(1);
    s.placeMirrors();
    s.carry(kScrewEntry, kCoverPoint);
    auto* screw = dynamic_cast<eng::Sprite*>(s.screw());
    ASSERT_NE(screw, nullptr);
    s.h.advance(1.0);
    EXPECT_EQ(screw->picture(), "p6_screw_1.png");
    s.h.advance(0.2);
    EXPECT_EQ(screw->picture(), "p6_screw_2.png");
    s.h.advance(0.2);
    EXPECT_EQ(screw->picture(), "p6_screw_1.png");
    // 3.5 s: the turning stops on the last picture shown, and stays so on the way.
    s.h.advance(2.1);
    const std::string last = screw->picture();
    s.h.advance(0.5);
    EXPECT_EQ(screw->picture(), last);
    // 4.5 s: turning on the second nail.
    s.h.advance(0.5);
    EXPECT_EQ(screw->picture(), "p6_screw_1.png");
    s.h.advance(0.2);
    EXPECT_EQ(screw->picture(), "p6_screw_2.png");
}

TEST(TorchRepair, TheFuseFitsIntoTheTorchAndTheCoverStartsToPulse) {
    TorchScene s;
    s.h.frames(1);
    s.placeMirrors();
    s.unscrew();

    // Let go off the torch: back to its rest, pulsing.
    s.carry(kFuseRest, {150, 560});
    s.h.advance(1.0);
    EXPECT_TRUE(near(s.fuse()->position(), kFuseRest));

    s.carry(kFuseRest, kTorchBody);
    s.h.advance(1.0);
    EXPECT_TRUE(near(s.fuse()->position(), kCoverPoint));
    s.h.advance(0.5);
    EXPECT_NEAR(s.fuse()->scale(), 0.5f, 1e-4);
    // The cover pulses now: down to 0.9 by 0.6 s.
    s.h.advance(0.6);
    EXPECT_NEAR(s.cover()->scale(), 0.9f, 1e-3);
    // The fitted fuse stays.
    const int clicks = s.clicks();
    s.carry(kCoverPoint, {150, 560});
    EXPECT_EQ(s.clicks(), clicks);
}

TEST(TorchRepair, TheCoverAnswersOnlyOnceTheFuseIsIn) {
    TorchScene s;
    s.h.frames(1);
    s.placeMirrors();
    s.unscrew();
    const int clicks = s.clicks();
    s.h.tap(kCoverOpen);
    s.h.advance(1.5);
    EXPECT_EQ(s.clicks(), clicks);
    EXPECT_TRUE(near(s.cover()->position(), kCoverOpen));
}

TEST(TorchRepair, TheClosedCoverSendsTheCloseUpAwayAndCharacterFourRaisesItsArm) {
    TorchScene s;
    s.h.frames(1);
    s.repairUpToTheCover();
    s.h.tap(kCoverOpen);
    EXPECT_EQ(s.cover()->scale(), 1.0f);
    const int sparkles = s.played("m_sparking.mp3");

    s.h.advance(1.0);
    EXPECT_TRUE(near(s.cover()->position(), kCoverPoint));
    s.h.frames(1);
    EXPECT_EQ(s.played("m_sparking.mp3"), sparkles + 1);
    // The cover no longer pulses, and a second tap does nothing.
    s.h.advance(0.5 - GameHarness::kFrame);
    EXPECT_EQ(s.cover()->scale(), 1.0f);
    const int clicks = s.clicks();
    s.h.tap(kCoverPoint);
    EXPECT_EQ(s.clicks(), clicks);

    s.h.advance(0.5);  // 2.0 s: the nails are back
    EXPECT_TRUE(near(s.firstNail()->position(), kCoverPoint));
    EXPECT_TRUE(near(s.secondNail()->position(), kCoverPoint));
    EXPECT_EQ(s.popup()->scale(), 1.0f);
    s.h.advance(1.75);  // 3.75 s: half shrunk
    EXPECT_NEAR(s.popup()->scale(), 0.5f, 0.02);
    EXPECT_TRUE(GameHarness::shown(s.mirror(1)));
    // The torch and its parts shrink with it towards its middle, each keeping its place on it.
    const float half = s.popup()->scale();
    const eng::Vec2 middle{548, 320};
    EXPECT_NEAR(s.picture("p6_torch.png")->scale(), half, 0.02);
    EXPECT_NEAR(s.fuse()->scale(), 0.5f * half, 0.02);   // fitted at half its size
    EXPECT_NEAR(s.slot(1)->scale(), half, 0.02);
    EXPECT_TRUE(near(s.cover()->position(), middle + (kCoverPoint - middle) * half, 0.5f));
    EXPECT_TRUE(near(s.mirror(1)->position(), middle + (kSlot - middle) * half, 0.5f));
    s.h.advance(0.25);  // 4.0 s: gone, and the torch's parts with it
    EXPECT_NEAR(s.popup()->scale(), 0.0f, 1e-4);
    for (eng::Node* part : {s.firstNail(), s.secondNail(), s.fuse(), s.screw(), s.cover(), s.picture("p6_torch.png")})
        EXPECT_FALSE(GameHarness::shown(part));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(GameHarness::shown(s.mirror(i)));
        EXPECT_FALSE(GameHarness::shown(s.slot(i)));
    }

    s.h.advance(2.1 - GameHarness::kFrame);
    EXPECT_FALSE(GameHarness::shown(s.secondPose(4)));
    s.h.frames(1);  // 6.1 s
    EXPECT_TRUE(GameHarness::shown(s.secondPose(4)));
    EXPECT_FALSE(GameHarness::shown(s.restingArm(4)));
    EXPECT_TRUE(GameHarness::shown(s.darkness()));
}

// The screw pulses once, however many mirrors are placed: its slide and one pulse.
TEST(TorchRepair, TheScrewPulsesOnceAfterAllFourMirrors) {
    TorchScene s;
    s.h.frames(1);
    for (int i = 1; i <= 4; ++i) {
        s.placeMirror(i);
        s.h.advance(1.1);
    }
    s.h.advance(2.0);
    ASSERT_TRUE(near(s.screw()->position(), kScrewEntry));
    EXPECT_EQ(s.screw()->actionCount(), 1u);
}

// The platform takes the finger away (a fade, the app leaving the screen): whatever is held
// goes home as if let go, and the next piece may be picked up.
TEST(TorchRepair, ACancelledTouchLetsGoOfTheHeldPiece) {
    struct Case {
        const char* what;
        void (*setUp)(TorchScene&);
        eng::Vec2 pickAt;
        eng::Node* (*piece)(const TorchScene&);
        eng::Vec2 home;
    };
    const Case cases[] = {
        {"mirror", [](TorchScene&) {}, kMirrorHome[0], [](const TorchScene& s) { return s.mirror(1); }, kMirrorHome[0]},
        {"screw", [](TorchScene& s) { s.placeMirrors(); }, kScrewEntry, [](const TorchScene& s) { return s.screw(); },
         kFuseRest},
        {"fuse",
         [](TorchScene& s) {
             s.placeMirrors();
             s.unscrew();
         },
         kFuseRest, [](const TorchScene& s) { return s.fuse(); }, kFuseRest},
        {"hand torch", [](TorchScene& s) { s.repair(); }, kTorchRest, [](const TorchScene& s) { return s.torch(1); },
         kTorchRest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TorchScene s;
        s.h.frames(1);
        c.setUp(s);
        s.h.down(c.pickAt);
        s.h.move({600, 560});
        const int clicks = s.clicks();
        ASSERT_GE(clicks, 1);
        s.h.cancel();
        s.h.advance(1.0);
        EXPECT_TRUE(near(c.piece(s)->position(), c.home));
        // Nothing is held any more: the same piece is taken again.
        s.h.down(c.home);
        EXPECT_EQ(s.clicks(), clicks + 1);
        s.h.up(c.home);
    }
}

}  // namespace
