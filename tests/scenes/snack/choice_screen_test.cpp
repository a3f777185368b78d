// The snack counter's choice screen, played through the harness.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/scenes/snack/counter_fixture.h"

namespace {

using namespace snack_test;

// Looks at the counter before any touch. The picture numbers don't follow the order of play:
// s2_btn2.png stands at kPopcornChoice, s2_btn3.png at kShakeChoice and s2_btn1.png at
// kIceCreamChoice, while the snacks open as popcorn, milkshake, ice cream.
TEST(SnackChoiceScreen, BuildsTheChoicesWithEverySnackPutAway) {
    Counter c;
    EXPECT_EQ(c.sprite("s2_btn1.png")->position(), (eng::Vec2{548, 355}));
    EXPECT_EQ(c.sprite("s2_btn2.png")->position(), (eng::Vec2{248, 355}));
    EXPECT_EQ(c.sprite("s2_btn3.png")->position(), (eng::Vec2{798, 338}));
    EXPECT_TRUE(c.shown("s2_btn_2.png"));
    EXPECT_FALSE(c.shown("s2_btn_1.png"));
    EXPECT_FALSE(c.shown("s2_btn_3.png"));

    // The three trophies wait hidden; the ice cream's is smaller.
    for (const char* trophy : {"p2_popcorn_bowl.png", "s2_juice.PNG", "s2_cone_1.png"}) EXPECT_FALSE(c.shown(trophy));
    EXPECT_FLOAT_EQ(c.sprite("s2_cone_1.png")->scale(), 0.7f);

    // The snacks' backgrounds have no size yet; their pieces are hidden (cones 1 to 3 are
    // out, but off the left edge).
    for (eng::Sprite* bg : c.sprites("p2_bg.png")) EXPECT_EQ(bg->scale(), 0.0f);
    EXPECT_EQ(c.sprite("p3_bg.png")->scale(), 0.0f);
    for (const char* piece : {"p2_machine.png", "p2_oil.png", "p2_salt.png", "p3_milk.png", "p3_on.png",
                              "s2_ice_machine.png", "s2_button.png", "c_circle.png"})
        EXPECT_FALSE(c.shown(piece)) << piece;
    const auto cones = c.sprites("s2_cone.png");
    ASSERT_EQ(cones.size(), 4u);
    EXPECT_FALSE(GameHarness::shown(cones[0]));
    // The right edge is tested rather than the centre, so no part of a waiting cone may peep in.
    for (int k = 1; k < 4; ++k) EXPECT_LT(c.h.screenBox(*cones[k]).maxX(), 0.0f);
    ASSERT_NE(c.countdown(), nullptr);
    EXPECT_FALSE(GameHarness::shown(c.countdown()));
    EXPECT_EQ(c.countdown()->text(), "3");

    // The greeting comes a second after the build.
    c.h.advance(0.95);
    // The frame that Counter runs plus 0.95 s still falls short of one second; the next 0.1 s
    // crosses it.
    EXPECT_EQ(c.played("m_select.mp3"), 0);
    c.h.advance(0.1);
    EXPECT_EQ(c.played("m_select.mp3"), 1);
}

TEST(SnackChoiceScreen, TheNextChoiceBlinksAndTheEyesBlinkTwiceASecondApart) {
    Counter c;
    // Both sprites are fetched now and kept by pointer. Each later switches to s2_btn_4.png, and a
    // lookup by that picture could not tell the highlight from the eyes.
    eng::Sprite* highlight = c.sprite("s2_btn_2.png");
    eng::Sprite* eyes = c.sprite("s2_eyesclosed.PNG");
    struct Sample {
        double at;
        const char* highlight;
        const char* eyes;
    };
    // From the build: the highlight changes every 0.2 s; the eyes shut for 0.2 s, open
    // 0.2 s, shut 0.2 s, then stay open for a second.
    const Sample samples[] = {
        {0.1, "s2_btn_2.png", "s2_eyesclosed.PNG"}, {0.3, "s2_btn_4.png", "s2_btn_4.png"},
        {0.5, "s2_btn_2.png", "s2_eyesclosed.PNG"}, {0.7, "s2_btn_4.png", "s2_btn_4.png"},
        {0.9, "s2_btn_2.png", "s2_btn_4.png"},      {1.5, "s2_btn_4.png", "s2_btn_4.png"},
        {1.7, "s2_btn_2.png", "s2_eyesclosed.PNG"}, {1.9, "s2_btn_4.png", "s2_btn_4.png"},
    };
    // The samples sit in the middle of the 0.2 s steps, so a frame more or less does not matter.
    // The eyes repeat every 1.6 s (three steps of 0.2 s and one second open), which is why 1.7
    // finds them shut again, just as 0.1 did.
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // The times count from the build, so only the remainder is advanced and rounding does not
        // add up. The table must stay in rising order.
        c.h.advance(s.at - c.h.now());
        EXPECT_EQ(highlight->picture(), s.highlight);
        EXPECT_EQ(eyes->picture(), s.eyes);
    }
}

TEST(SnackChoiceScreen, OnlyTheNextSnackOpens) {
    struct Stage {
        const char* name;
        // Plays a fresh counter up to the stage; each stage gets its own Counter, so nothing
        // carries over between them.
        std::function<void(Counter&)> reach;
        eng::Vec2 opens;
        std::vector<eng::Vec2> refused;
        const char* grows;  // the background of the snack that opens
    };
    const std::vector<Stage> stages = {
        {"fresh", [](Counter&) {}, kPopcornChoice, {kIceCreamChoice, kShakeChoice}, "p2_bg.png"},
        {"popcorn made",
         [](Counter& c) {
             c.makePopcorn();
             c.tapFinish(1);
         },
         kShakeChoice,
         {kIceCreamChoice, kPopcornChoice},
         "p3_bg.png"},
        {"milkshake made",
         [](Counter& c) {
             c.makePopcorn();
             c.tapFinish(1);
             c.makeMilkshake();
             c.tapFinish(2);
         },
         kIceCreamChoice,
         {kPopcornChoice, kShakeChoice},
         "p2_bg.png"},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.name);
        Counter c;
        s.reach(c);
        c.h.advance(1.2);  // the last sparkle is over
        c.listen();
        for (eng::Vec2 refused : s.refused) {
            c.h.tap(refused);
            // Longer than the half second a snack takes to open, so one opened by mistake would
            // have a visible size by the checks below.
            c.h.advance(0.6);
        }
        EXPECT_TRUE(c.heard().empty());
        EXPECT_FALSE(c.sparkles()->emitting());
        for (eng::Sprite* bg : c.sprites("p2_bg.png")) EXPECT_EQ(bg->scale(), 0.0f);
        EXPECT_EQ(c.sprite("p3_bg.png")->scale(), 0.0f);

        c.h.tap(s.opens);
        EXPECT_EQ(c.heard(), std::vector<std::string>{"m_click.mp3"});
        c.h.advance(0.55);
        bool grown = false;
        // Popcorn and ice cream share p2_bg.png, so the name finds two sprites and one of them at
        // full size is enough.
        for (eng::Sprite* bg : c.sprites(s.grows)) grown = grown || bg->scale() == 1.0f;
        EXPECT_TRUE(grown);
    }
}

TEST(SnackChoiceScreen, OpeningBurstsAtTheFingerAndGrowsInHalfASecond) {
    Counter c;
    // Of the two sprites with this picture, the first is the popcorn's and the second the ice
    // cream's.
    eng::Sprite* popcorn = c.sprites("p2_bg.png").at(0);
    // Off the button's centre at {248, 355}, so the burst's position shows that it follows the
    // finger and not the button.
    c.h.tap({260, 300});
    c.h.frames(1);
    EXPECT_EQ(c.sparkles()->position(), (eng::Vec2{260, 300}));
    EXPECT_TRUE(c.sparkles()->emitting());

    // While it grows, nothing else starts: not a second opening, not the oil.
    c.h.advance(0.25);
    // One frame ran before the 0.25 s, so the size is a little over half. The tolerance of 0.05
    // allows for 0.025 s of a growth that takes 0.5 s.
    EXPECT_NEAR(popcorn->scale(), 0.5f, 0.05f);
    c.listen();
    c.h.tap(kPopcornChoice);
    c.carry(kOilHome, kKettle);
    EXPECT_TRUE(c.heard().empty());
    EXPECT_FALSE(c.shown("p2_machine.png"));

    c.h.advance(0.25);
    EXPECT_EQ(popcorn->scale(), 1.0f);
    for (const char* piece : {"p2_machine.png", "p2_machine_mid.png", "p2_oil.png", "p2_salt.png", "p2_flavor.png"})
        EXPECT_TRUE(c.shown(piece)) << piece;
    for (eng::Sprite* kernel : c.sprites("p2_p1.png")) EXPECT_TRUE(GameHarness::shown(kernel));
    EXPECT_EQ(c.sprites("p2_p1.png").size(), 7u);
    for (const char* later : {"p2_bottle.png", "p2_salt2.png", "p2_flavor fall.png", "p2_popcorn3.png"})
        EXPECT_FALSE(c.shown(later)) << later;

    // Open now: the oil can be taken.
    c.listen();
    // The finger only goes down: the click belongs to taking a piece, not to dropping it.
    c.h.down(kOilHome);
    EXPECT_EQ(c.heard(), std::vector<std::string>{"m_click.mp3"});
}

}  // namespace
