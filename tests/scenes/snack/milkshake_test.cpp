// The milkshake at the snack counter, played through the harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/progress_bar.h"
#include "tests/scenes/snack/counter_fixture.h"

namespace {

using namespace snack_test;

// Plays the milkshake in simulated time and checks positions, pictures, draw order and sounds at
// set moments. A struct on the shared counter brings each test to the opened shake and offers
// helpers that finish a whole step, so later stages are reached by calling them in order: milk,
// sugar, one fruit, then the on button. Most timings run from the moment a piece was dropped. An
// event is usually pinned by one sample just before it and one just after. Entry i of the picture
// array belongs with entry i of kFruitHomes.
const char* const kFruitPictures[3] = {"p3_fruit1.png", "p3_fruit2.png", "p3_fruit3.png"};

// The shake is reached through a finished popcorn, so sounds from that round are already counted
// when a test starts. Tests therefore compare with a count taken earlier or call listen() first.
struct Milkshake : Counter {
    Milkshake() {
        makePopcorn();
        tapFinish(1);
        openSnack(kShakeChoice);
        h.advance(1.2);  // the opening's burst is over
    }
    // Returns with the milk's turn over: the sparkle that ends it comes about 6.9 s after the
    // drop, so 7.0 s is just past it and the sugar can be taken.
    void pourMilk() {
        carry(kMilkHome, kBlender);
        h.advance(7.0);
    }
    // Needs the milk in first. The sugar's closing sparkle comes about 2.8 s after the drop, so
    // 2.9 s leaves the fruits ready to take.
    void addSugar() {
        carry(kSugarHome, kBlender);
        h.advance(2.9);
    }
    // Moves the clock to an absolute moment, t seconds after from, so small overshoots do not add
    // up over many checks. With from = 10, t = 2.35 and the clock at 11, it advances 1.35 s. Calls
    // must go forward in time, or the step would be negative.
    void at(double from, double t) { h.advance(from + t - h.now()); }
};

TEST(Milkshake, MilkThenSugarThenAFruitGoIntoTheBlender) {
    Milkshake m;
    for (const char* piece : {"p3_off.png", "p3_on.png", "p3_milk.png", "p3_blender_1.PNG", "p3_blender_cover.png",
                              "p3_suger1.PNG", "p3_suger.PNG", "p3_fruit1.png", "p3_fruit2.png", "p3_fruit3.png"})
        EXPECT_TRUE(m.shown(piece)) << piece;
    EXPECT_FALSE(m.shown("p3_blender_2.png"));
    // The lid waits 1000 points to the left of x = 298, where it ends up once a fruit is in.
    EXPECT_EQ(m.sprite("p3_blender_cover.png")->position(), (eng::Vec2{-702, 335}));

    // The milk rides exactly under the finger and goes in as the finger reaches the blender.
    eng::Sprite* milk = m.sprite("p3_milk.png");
    m.h.down(kMilkHome);
    EXPECT_EQ(milk->scale(), 1.0f);
    EXPECT_EQ(m.sparkles()->position(), (eng::Vec2{298, 448}));
    m.h.move({700, 450});
    EXPECT_EQ(milk->position(), (eng::Vec2{700, 450}));
    m.h.move({398, 460});
    const double milked = m.h.now();
    m.h.up({398, 460});
    // Both counts are baselines taken after the drop; the checks below look only for what the milk
    // adds to them.
    const int bursts = m.played("m_sparking.mp3");
    const int pours = m.played("m_pouring.mp3");  // the popcorn's oil
    eng::ParticleEmitter* stream = m.emitter("p_milk.plist");
    m.at(milked, 1.0);
    EXPECT_EQ(milk->position(), (eng::Vec2{388, 500}));
    // Samples 0.05 s either side of an event pin it down without depending on the exact frame: the
    // stream starts between 2.35 and 2.45 s and stops between 4.35 and 4.45 s. The carton is
    // already fully tipped before the first drop.
    m.at(milked, 2.35);
    EXPECT_FLOAT_EQ(milk->rotation(), -90.0f);
    EXPECT_FALSE(stream->emitting());
    EXPECT_EQ(m.played("m_pouring.mp3"), pours);
    m.at(milked, 2.45);
    EXPECT_TRUE(stream->emitting());
    EXPECT_EQ(m.played("m_pouring.mp3"), pours + 1);
    m.at(milked, 4.35);
    EXPECT_TRUE(stream->emitting());
    m.at(milked, 4.45);
    EXPECT_FALSE(stream->emitting());
    m.at(milked, 6.85);
    EXPECT_EQ(m.played("m_sparking.mp3"), bursts);
    m.at(milked, 6.95);
    // The empty carton is upright again and parked far to the right, 8160 points from where it
    // poured.
    EXPECT_EQ(milk->position(), (eng::Vec2{8548, 500}));
    EXPECT_FLOAT_EQ(milk->rotation(), 0.0f);
    EXPECT_EQ(m.played("m_sparking.mp3"), bursts + 1);
    eng::Sprite* hint = m.sprite("p3_suger.PNG");
    // The pulse starts with the sparkle at 6.9 s and reaches 1.1 after 0.2 s. It is the hint
    // picture that pulses, a different sprite from the sugar that is carried.
    m.at(milked, 6.9 + 0.2);
    EXPECT_NEAR(hint->scale(), 1.1f, 0.02f);

    // The sugar spins on its way down into the blender and stays there.
    eng::Sprite* sugar = m.sprite("p3_suger1.PNG");
    m.carry(kSugarHome, kBlender);
    const double sugared = m.h.now();
    m.at(sugared, 1.0);
    EXPECT_EQ(sugar->position(), (eng::Vec2{298, 500}));
    m.at(sugared, 1.55);
    // This catches the sugar in mid-spin, where one frame changes the angle noticeably, hence the
    // wide tolerance of 20 degrees.
    EXPECT_NEAR(sugar->rotation(), 180.0f, 20.0f);
    m.at(sugared, 2.35);
    EXPECT_EQ(sugar->position(), (eng::Vec2{298, 320}));
    m.at(sugared, 2.75);
    EXPECT_EQ(m.played("m_sparking.mp3"), bursts + 1);
    m.at(sugared, 2.85);
    EXPECT_EQ(m.played("m_sparking.mp3"), bursts + 2);
    m.at(sugared, 2.8 + 0.2);
    // Any of the three fruits may come next, so all of them pulse together.
    for (const char* fruit : kFruitPictures) EXPECT_NEAR(m.sprite(fruit)->scale(), 1.1f, 0.02f) << fruit;

    // One fruit goes in; the lid comes 2.5 s later; the others stay where they are.
    eng::Sprite* banana = m.sprite("p3_fruit2.png");
    eng::Sprite* lid = m.sprite("p3_blender_cover.png");
    m.carry(kFruitHomes[1], kBlender);
    const double fruited = m.h.now();
    m.at(fruited, 0.5);
    EXPECT_EQ(banana->position(), (eng::Vec2{298, 500}));
    m.at(fruited, 2.05);
    EXPECT_EQ(banana->position(), (eng::Vec2{298, 345}));
    // Still at its waiting place at 2.45 s and closed by 3.05 s, the lid makes its whole journey
    // between these two samples.
    m.at(fruited, 2.45);
    EXPECT_EQ(lid->position(), (eng::Vec2{-702, 335}));
    m.at(fruited, 3.05);
    EXPECT_EQ(lid->position(), (eng::Vec2{298, 325}));
    m.listen();
    m.carry(kFruitHomes[0], kBlender);
    m.carry(kFruitHomes[2], kBlender);
    // One frame gives a wrongly accepted fruit the chance to make a sound or move before the
    // checks.
    m.h.frames(1);
    EXPECT_TRUE(m.heard().empty());
    EXPECT_EQ(m.sprite("p3_fruit1.png")->position(), kFruitHomes[0]);
    // The on button asks to be pressed.
    eng::Sprite* on = m.sprite("p3_on.png");
    m.at(fruited, 3.0 + 0.2);
    EXPECT_NEAR(on->scale(), 1.1f, 0.02f);
}

// The milk rises in the jug while the carton pours, from nothing to full over its two seconds.
// The sugar and a fruit in the hand are drawn over everything, the blender and the other fruit
// too; dropped, they fall in behind the blender's glass.
TEST(Milkshake, TheMilkRisesInTheJugAndAPieceInTheHandIsOverTheBlender) {
    Milkshake m;
    // The jug's milk must be a progress bar; for any other kind of node the cast gives null, and
    // the assertion ends the test before the pointer is used.
    const auto* milkInJug = dynamic_cast<const eng::ProgressBar*>(m.h.nodeWithPicture("p3_blender_milk.png"));
    ASSERT_NE(milkInJug, nullptr);
    EXPECT_EQ(milkInJug->percentage(), 0.0f);
    m.carry(kMilkHome, kBlender);
    // Over the blender at 1.0 s, tipped by 1.8 s, pouring from 2.4 s to 4.4 s.
    m.h.advance(2.4);
    EXPECT_EQ(milkInJug->percentage(), 0.0f);
    // This is 3.4 s after the drop, 1.0 s into the two-second pour, so the bar stands at half.
    m.h.advance(1.0);
    EXPECT_NEAR(milkInJug->percentage(), 50.0f, 1.0f);
    m.h.advance(1.1);
    EXPECT_EQ(milkInJug->percentage(), 100.0f);
    // Brings the total to 2.4 + 1.0 + 1.1 + 2.5 = 7.0 s, the same wait as in pourMilk(), so the
    // sugar may be taken.
    m.h.advance(2.5);

    eng::Sprite* blender = m.sprite("p3_blender_1.PNG");
    eng::Sprite* sugar = m.sprite("p3_suger1.PNG");
    m.h.down(kSugarHome);
    m.h.move({420, 320});
    EXPECT_GT(drawIndex(sugar), drawIndex(blender));
    m.h.move(kBlender);
    m.h.up(kBlender);
    // No time passes between the release and this check: the draw order must change on the drop
    // itself, before the fall begins.
    EXPECT_LT(drawIndex(sugar), drawIndex(blender));
    m.h.advance(2.9);

    eng::Sprite* grapes = m.sprite(kFruitPictures[2]);
    eng::Sprite* strawberry = m.sprite(kFruitPictures[0]);
    m.h.down(kFruitHomes[0]);
    // The strawberry is held right over the grapes, where a wrong order between the two would be
    // seen.
    m.h.move(kFruitHomes[2]);
    EXPECT_GT(drawIndex(strawberry), drawIndex(grapes));
    EXPECT_GT(drawIndex(strawberry), drawIndex(blender));
    m.h.move(kBlender);
    m.h.up(kBlender);
    EXPECT_LT(drawIndex(strawberry), drawIndex(blender));
    // Together with the line above this fixes the order inside the jug: milk at the back, then the
    // fruit, then the blender's glass.
    EXPECT_GT(drawIndex(strawberry), drawIndex(milkInJug));
}

TEST(Milkshake, TheBlenderCountsDownThreeTwoOneZeroAndTheFinishButtonComes) {
    Milkshake m;
    m.pourMilk();
    m.addSugar();
    m.carry(kFruitHomes[2], kBlender);
    // The lid has closed by 3.0 s and the on button has begun to pulse, so the scale check after
    // the tap also shows that pressing it ends the pulse.
    m.h.advance(3.1);
    eng::Label* label = m.countdown();
    m.listen();
    m.h.tap(kOnButton);
    const double on = m.h.now();
    EXPECT_EQ(m.heard(), (std::vector<std::string>{"m_click.mp3", "m_mixer.mp3"}));
    EXPECT_TRUE(GameHarness::shown(label));
    EXPECT_EQ(label->text(), "3");
    EXPECT_EQ(m.sprite("p3_on.png")->scale(), 1.0f);

    struct Tick {
        double at;
        const char* text;
        bool shown;
    };
    // The number changes on each whole second after the tap, and each change is sampled 0.05 s
    // later. On the fourth second the text becomes -1 and the label is hidden in the same step, so
    // the child never sees -1.
    const Tick ticks[] = {{0.95, "3", true}, {1.05, "2", true}, {2.05, "1", true},
                          {3.05, "0", true}, {3.95, "0", true}, {4.05, "-1", false}};
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.at);
        m.at(on, t.at);
        EXPECT_EQ(label->text(), t.text);
        EXPECT_EQ(GameHarness::shown(label), t.shown);
    }
    // The counter stays busy while it blends: the on button once more does nothing.
    m.listen();
    m.h.tap(kOnButton);
    EXPECT_TRUE(m.heard().empty());
    // The finish button comes between 4.15 and 4.25 s, a little after the label has gone.
    m.at(on, 4.15);
    EXPECT_FALSE(GameHarness::shown(m.finish(2)));
    m.at(on, 4.25);
    EXPECT_TRUE(GameHarness::shown(m.finish(2)));
    EXPECT_FALSE(GameHarness::shown(m.finish(1)));
    // Later ticks change nothing.
    m.h.advance(3.0);
    // Three more seconds would have taken a count that was still running down to -4.
    EXPECT_EQ(label->text(), "-1");
    EXPECT_FALSE(GameHarness::shown(label));
}

TEST(Milkshake, FinishTwoShowsAnAdvertAndPointsToTheIceCream) {
    // A plain Counter is enough here, because makeMilkshake() plays the whole shake and no single
    // step is looked at.
    Counter c;
    c.makePopcorn();
    c.tapFinish(1);
    c.makeMilkshake();
    eng::Sprite* background = c.sprite("p3_bg.png");
    c.listen();
    c.h.tap(*c.finish(2));
    EXPECT_EQ(c.heard(), (std::vector<std::string>{"m_click.mp3", "m_done.mp3"}));
    // The list holds every command since the start: cacheSlot1 came from the first finish button,
    // and this tap adds only showSlot1.
    EXPECT_EQ(c.h.commands, (std::vector<std::string>{"cacheSlot1", "showSlot1"}));
    EXPECT_TRUE(c.shown("s2_juice.PNG"));
    EXPECT_TRUE(c.shown("s2_btn_1.png"));
    EXPECT_FALSE(c.shown("s2_btn_3.png"));
    EXPECT_FALSE(GameHarness::shown(c.finish(2)));
    // The loose pieces vanish on the tap itself, while the on button is still there and goes only
    // as the background shrinks away, which is done by 0.55 s.
    for (const char* piece : {"p3_fruit1.png", "p3_fruit2.png", "p3_fruit3.png", "p3_blender_1.PNG",
                              "p3_blender_cover.png", "p3_suger1.PNG", "p3_suger.PNG"})
        EXPECT_FALSE(c.shown(piece)) << piece;
    EXPECT_TRUE(c.shown("p3_on.png"));
    c.h.advance(0.55);
    EXPECT_EQ(background->scale(), 0.0f);
    EXPECT_FALSE(c.shown("p3_on.png"));
    EXPECT_FALSE(c.shown("p3_off.png"));
}

TEST(Milkshake, EachPieceWaitsForTheOneBefore) {
    // One stage of the recipe: how to reach it on a fresh counter, and the places that must not
    // answer there. sugarAtHome is false once the sugar is in the blender, since its position can
    // then no longer be compared with its home.
    struct Case {
        const char* stage;
        std::function<void(Milkshake&)> reach;
        std::vector<eng::Vec2> refused;
        bool sugarAtHome = true;
    };
    const std::vector<Case> cases = {
        {"opened", [](Milkshake&) {}, {kSugarHome, kFruitHomes[0], kFruitHomes[1], kFruitHomes[2], kOnButton}},
        {"milk in", [](Milkshake& m) { m.pourMilk(); }, {kFruitHomes[0], kFruitHomes[2], kOnButton}},
        {"sugar in",
         [](Milkshake& m) {
             m.pourMilk();
             m.addSugar();
         },
         {kOnButton},
         false},
        // While the milk pours, its place and the sugar are refused (the counter is busy).
        {"milk pouring",
         [](Milkshake& m) {
             // At 1.5 s the carton is over the blender but its stream has not started (2.4 s), so
             // the counter must be busy from the drop, not just while milk flows.
             m.carry(kMilkHome, kBlender);
             m.h.advance(1.5);
         },
         {kMilkHome, kSugarHome}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Milkshake m;
        c.reach(m);
        m.listen();
        for (eng::Vec2 touched : c.refused) {
            // A full drag ending on the blender: had the piece been picked up, it would have left
            // its home and been dropped in, and the checks below would notice.
            m.h.down(touched);
            m.h.move({700, 200});
            m.h.move(kBlender);
            m.h.up(kBlender);
        }
        m.h.frames(1);
        EXPECT_TRUE(m.heard().empty());
        if (c.sugarAtHome) {
            EXPECT_EQ(m.sprite("p3_suger1.PNG")->position(), kSugarHome);
        }
        // No stage in the table uses a fruit, so all three must still be at home in every case.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m.sprite(kFruitPictures[i])->position(), kFruitHomes[i]);
        EXPECT_FALSE(GameHarness::shown(m.countdown()));
    }
}

TEST(Milkshake, APieceLetGoOutsideTheBlenderGoesHomeAndTheNextPulseStarts) {
    // The piece that is dragged and the sprites that pulse afterwards are listed apart, because
    // they can differ: the sugar's hint pulses in its place, and one returned fruit sets all three
    // pulsing.
    struct Case {
        const char* piece;
        std::function<void(Milkshake&)> reach;
        eng::Vec2 home;
        std::vector<const char*> pulsing;  // 1.0 / 0.9 once it is home
        bool cancelled = false;            // the platform takes the touch away instead
    };
    const std::vector<Case> cases = {
        {"p3_milk.png", [](Milkshake&) {}, kMilkHome, {"p3_milk.png"}},
        {"p3_suger1.PNG", [](Milkshake& m) { m.pourMilk(); }, kSugarHome, {"p3_suger.PNG"}},
        {"p3_fruit3.png",
         [](Milkshake& m) {
             m.pourMilk();
             m.addSugar();
         },
         kFruitHomes[2],
         {"p3_fruit1.png", "p3_fruit2.png", "p3_fruit3.png"}},
        {"p3_milk.png", [](Milkshake&) {}, kMilkHome, {"p3_milk.png"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + (c.cancelled ? " cancelled" : ""));
        Milkshake m;
        c.reach(m);
        eng::Sprite* piece = m.sprite(c.piece);
        m.h.down(c.home);
        m.h.move({900, 200});
        m.h.frames(3);
        if (c.cancelled) {
            m.h.cancel();
        } else {
            m.h.up({900, 200});
        }
        // The slide home takes at most 0.8 s, and the pulse starts once it ends. It reaches 1.0
        // after 0.2 s and 0.9 after another 0.2 s, unlike the first hint, which grows to 1.1.
        m.h.advance(0.8);
        EXPECT_EQ(piece->position(), c.home);
        m.h.advance(0.2);
        for (const char* p : c.pulsing) EXPECT_NEAR(m.sprite(p)->scale(), 1.0f, 0.02f) << p;
        m.h.advance(0.2);
        for (const char* p : c.pulsing) EXPECT_NEAR(m.sprite(p)->scale(), 0.9f, 0.02f) << p;
    }

    // After a fruit came back, any fruit can be taken.
    Milkshake m;
    m.pourMilk();
    m.addSugar();
    m.carry(kFruitHomes[2], {900, 200});
    m.h.advance(1.0);
    m.carry(kFruitHomes[0], kBlender);
    m.h.advance(0.5);
    EXPECT_EQ(m.sprite("p3_fruit1.png")->position(), (eng::Vec2{298, 500}));
    EXPECT_EQ(m.sprite("p3_fruit3.png")->position(), kFruitHomes[2]);
}

// Its box covers the counter, so a touch on the way home catches it: from then on it rides the
// finger alone, and its hint waits still until it is let go of again.
TEST(Milkshake, TheSugarCaughtOnItsWayHomeStaysInTheHand) {
    Milkshake m;
    m.pourMilk();
    eng::Sprite* sugar = m.sprite("p3_suger1.PNG");
    eng::Sprite* hint = m.sprite("p3_suger.PNG");
    m.carry(kSugarHome, {900, 200});
    // Half-way through the 0.8 s slide home, so the sugar is still moving when it is touched.
    m.h.advance(0.4);
    m.h.down(kSugarHome);
    m.h.move({700, 250});
    // Longer than the 0.4 s left of the slide; if that still ran, it would have pulled the sugar
    // away from the finger by now.
    m.h.advance(1.0);
    EXPECT_EQ(sugar->position(), (eng::Vec2{700, 250}));
    const float still = hint->scale();
    m.h.advance(0.3);
    // Exact equality is meant: a running pulse would have changed the scale, since each of its
    // legs lasts only 0.2 s.
    EXPECT_EQ(hint->scale(), still);
    m.h.move(kBlender);
    m.h.up(kBlender);
    m.h.advance(2.9);
    EXPECT_EQ(sugar->position(), (eng::Vec2{298, 320}));
}

// The on button works as soon as a fruit is in; the lid still closes on its own time, but
// once the blender runs the button asks for nothing more.
TEST(Milkshake, TheOnButtonPulsesAfterTheLidOnlyWhileTheBlenderIsOff) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "switched on before the lid" : "lid first");
        Milkshake m;
        m.pourMilk();
        m.addSugar();
        m.carry(kFruitHomes[0], kBlender);
        const double fruited = m.h.now();
        eng::Sprite* on = m.sprite("p3_on.png");
        if (early) {
            // The fruit is still on its way to the blender here, and the lid has not begun to
            // move.
            m.h.advance(0.1);
            m.h.tap(kOnButton);
            EXPECT_EQ(m.played("m_mixer.mp3"), 1);
        }
        m.at(fruited, 3.05);
        EXPECT_EQ(m.sprite("p3_blender_cover.png")->position(), (eng::Vec2{298, 325}));
        // Both start values lie outside the scales the button takes, so the first frame replaces
        // them.
        float smallest = 2, largest = 0;
        for (int i = 0; i < 30; ++i) {
            m.h.frames(1);
            smallest = std::min(smallest, on->scale());
            largest = std::max(largest, on->scale());
        }
        if (early) {
            // Smallest and largest both exactly 1.0 means the button did not move in any sampled
            // frame. The countdown begun at about 0.1 s is still running then.
            EXPECT_EQ(smallest, 1.0f);
            EXPECT_EQ(largest, 1.0f);
        } else {
            // The pulse peaks at 1.1; the lower limit allows for frames that miss the peak.
            EXPECT_GT(largest, 1.05f);
        }
    }
}

TEST(Milkshake, TheOffButtonAnswersNothing) {
    Milkshake m;
    // The steps build on one another on the same counter, so the off button is tried when opened,
    // after the milk, after the sugar, and with a fruit in and the lid closed.
    const std::vector<std::function<void(Milkshake&)>> steps = {
        [](Milkshake&) {}, [](Milkshake& mm) { mm.pourMilk(); }, [](Milkshake& mm) { mm.addSugar(); },
        [](Milkshake& mm) {
            mm.carry(kFruitHomes[1], kBlender);
            mm.h.advance(3.1);
        }};
    for (const auto& step : steps) {
        step(m);
        // Starts listening only after the step, so that the step's own sounds do not count as an
        // answer to the tap.
        m.listen();
        m.h.tap(kOffButton);
        m.h.frames(1);
        EXPECT_TRUE(m.heard().empty());
    }
    EXPECT_FALSE(GameHarness::shown(m.countdown()));
}

}  // namespace
