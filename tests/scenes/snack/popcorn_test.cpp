// Popcorn at the snack counter, played through the harness.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/progress_bar.h"
#include "tests/scenes/snack/counter_fixture.h"

namespace {

using namespace snack_test;

// Plays the popcorn from the oil to its finish button, driving touches and time through the
// harness and checking positions, turns, pictures and sounds. Opening the snack readies the oil,
// and the helpers then pour the oil and shake the salt, in that order, each waiting until the next
// ingredient may be taken. Timings count from the moment an ingredient is dropped, and the tests
// look shortly before and after each expected change. A dragged ingredient hangs 40 points left of
// and below the finger, while the kettle is judged by the finger itself.
struct Popcorn : Counter {
    Popcorn() { openSnack(kPopcornChoice); }
    // The oil's sequence ends 7.5 s after the drop, and 7.6 s lands just past it. Called any
    // shorter, the salt that follows would still be refused.
    void pourOil() {
        carry(kOilHome, kKettle);
        h.advance(7.6);
    }
    // Needs the oil to be in. The salt is done after 4.6 s, so the flavour can be taken when this
    // returns.
    void shakeSalt() {
        carry(kSaltHome, kKettle);
        h.advance(4.7);
    }
    // Finds the two bars by the picture they share, in the harness's order: the first fills and
    // the second drains. A node that is not a progress bar would come out as null.
    std::vector<eng::ProgressBar*> streams() {
        std::vector<eng::ProgressBar*> out;
        for (eng::Node* n : h.nodesWithPicture("p2_filing.png")) out.push_back(dynamic_cast<eng::ProgressBar*>(n));
        return out;
    }
    // Advances to `t` seconds after `from`.
    void at(double from, double t) { h.advance(from + t - h.now()); }
};

TEST(Popcorn, TheOilRidesTheFingerAndPoursInTenStepsEachWay) {
    Popcorn p;
    eng::Sprite* oil = p.sprite("p2_oil.png");
    eng::Sprite* bottle = p.sprite("p2_bottle.png");
    const auto streams = p.streams();
    ASSERT_EQ(streams.size(), 2u);
    eng::ProgressBar* fill = streams[0];
    eng::ProgressBar* drain = streams[1];

    p.h.down(kOilHome);
    EXPECT_EQ(p.played("m_click.mp3"), 2);  // the opening's and the pick's
    p.h.move({600, 400});
    EXPECT_EQ(oil->position(), (eng::Vec2{560, 360}));
    // The finger reaches the kettle's edge (the oil, 40 points behind, does not): poured.
    p.h.move({373, 300});
    // Read before the finger lifts, since reaching the kettle is what starts the pour.
    const double dropped = p.h.now();
    p.h.up({373, 300});

    // Within a second the oil has slid from under the finger to its pouring place. It then tips,
    // and the loose bottle shows by 2.0 s.
    p.at(dropped, 1.0);
    EXPECT_EQ(oil->position(), (eng::Vec2{368, 350}));
    EXPECT_FALSE(GameHarness::shown(bottle));
    p.at(dropped, 2.0);
    EXPECT_FLOAT_EQ(oil->rotation(), -80.0f);
    EXPECT_TRUE(GameHarness::shown(bottle));

    // The stream fills 10 % at a time, then drains the same way from the other bar.
    // Percentages as a child would read them off the bar.
    auto percent = [](const eng::ProgressBar* bar) { return static_cast<int>(std::lround(bar->percentage())); };
    std::vector<int> filling, draining;
    // The bottle is tipped at 2.0 s, and the pouring sound has to hold back for half a second
    // more. The limit of 2.49 s leaves a little room before 2.5 s.
    bool pouredBeforeHalfASecond = false;
    // Goes frame by frame because the bars step too quickly for a few chosen moments to catch each
    // value.
    while (p.h.now() < dropped + 5.1) {
        p.h.frames(1);
        if (p.h.now() < dropped + 2.49 && p.played("m_pouring.mp3") > 0) pouredBeforeHalfASecond = true;
        // Notes a value when the bar is visible and the value differs from the last one noted, so
        // a bar resting at 100 for many frames adds a single entry.
        if (GameHarness::shown(fill) && (filling.empty() || filling.back() != percent(fill)))
            filling.push_back(percent(fill));
        if (GameHarness::shown(drain) && (draining.empty() || draining.back() != percent(drain)))
            draining.push_back(percent(drain));
        // Between the two phases the fill bar has to stay full; a bar that dipped or restarted
        // would be caught here.
        if (p.h.now() >= dropped + 2.6 && p.h.now() < dropped + 4.45) {
            EXPECT_EQ(percent(fill), 100);
        }
    }
    // The fill bar first shows at 10, which gives ten values. The drain bar starts at 100 and goes
    // on to 0, which gives eleven.
    EXPECT_EQ(filling, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(draining, (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
    EXPECT_FALSE(pouredBeforeHalfASecond);
    EXPECT_EQ(p.played("m_pouring.mp3"), 1);
    EXPECT_FALSE(GameHarness::shown(fill));

    // 1.5 s after the drain began the bottle turns and leaves; then the salt's turn comes.
    p.at(dropped, 6.55);
    EXPECT_NEAR(bottle->rotation(), 100.0f, 2.0f);
    // The burst marks the end of the oil's turn at 7.5 s, and by then the bottle is far off to the
    // left.
    p.at(dropped, 7.45);
    EXPECT_EQ(p.played("m_sparking.mp3"), 0);
    p.at(dropped, 7.55);
    EXPECT_EQ(bottle->position(), (eng::Vec2{-1504, 85}));
    EXPECT_EQ(p.played("m_sparking.mp3"), 1);
    eng::Sprite* salt = p.sprite("p2_salt.png");
    // The salt pulses between 1.4 and 1.5, larger than the other ingredients, and each swing takes
    // 0.2 s.
    p.at(dropped, 7.5 + 0.2);
    EXPECT_NEAR(salt->scale(), 1.4f, 0.02f);
    p.at(dropped, 7.5 + 0.4);
    EXPECT_NEAR(salt->scale(), 1.5f, 0.02f);
    // The oil stays tipped over the kettle.
    EXPECT_EQ(oil->position(), (eng::Vec2{368, 350}));
    EXPECT_FLOAT_EQ(oil->rotation(), -80.0f);
}

// A piece in the child's hand is drawn over every other piece it may pass: the oil over the salt
// shaker and the jar (it used to slip under the shaker), the salt over the tipped bottle and the
// jar, the jar over the tipped bottle.
TEST(Popcorn, APieceInTheHandIsDrawnOverEveryOtherPiece) {
    Popcorn p;
    eng::Sprite* oil = p.sprite("p2_oil.png");
    eng::Sprite* salt = p.sprite("p2_salt.png");
    eng::Sprite* jar = p.sprite("p2_flavor.png");
    p.h.down(kOilHome);
    p.h.move(kSaltHome + eng::Vec2{40, 40});  // the bottle over the shaker
    EXPECT_GT(drawIndex(oil), drawIndex(salt));
    EXPECT_GT(drawIndex(oil), drawIndex(jar));
    p.h.move(kKettle);
    p.h.up(kKettle);
    p.h.advance(7.6);

    p.h.down(kSaltHome);
    p.h.move({400, 390});
    EXPECT_GT(drawIndex(salt), drawIndex(oil));
    EXPECT_GT(drawIndex(salt), drawIndex(jar));
    p.h.move(kKettle);
    p.h.up(kKettle);
    p.h.advance(4.7);

    p.h.down(kFlavorHome);
    p.h.move({408, 390});
    EXPECT_GT(drawIndex(jar), drawIndex(oil));
}

TEST(Popcorn, SaltShakesTheFlavourPoursAndTheKernelsPopToTheFinishButton) {
    Popcorn p;
    p.pourOil();
    eng::Sprite* salt = p.sprite("p2_salt.png");
    eng::Sprite* falling = p.sprite("p2_salt2.png");
    p.h.down(kSaltHome);
    // Held at its larger size of 1.5, unlike the oil and the flavour, which are held at 1.0.
    EXPECT_FLOAT_EQ(salt->scale(), 1.5f);
    p.h.move({303, 290});
    EXPECT_EQ(salt->position(), (eng::Vec2{263, 250}));
    const double salted = p.h.now();
    p.h.up({303, 290});

    p.at(salted, 1.0);
    EXPECT_EQ(salt->position(), (eng::Vec2{278, 370}));
    // Turned over (1.9 s), shaken up and down: the salt falls at 2.5 s with a click.
    p.at(salted, 2.45);
    EXPECT_FALSE(GameHarness::shown(falling));
    p.at(salted, 2.55);
    EXPECT_TRUE(GameHarness::shown(falling));
    // The shaking ends where it began, so the salt is back at its pouring place when the grains
    // appear.
    EXPECT_EQ(salt->position(), (eng::Vec2{278, 370}));
    p.at(salted, 3.05);
    EXPECT_EQ(falling->position(), (eng::Vec2{278, 250}));
    // The salt leaves 700 points to the left, from 278 to -422, and is upright again.
    p.at(salted, 4.65);
    EXPECT_EQ(salt->position(), (eng::Vec2{-422, 370}));
    EXPECT_FLOAT_EQ(salt->rotation(), 0.0f);
    // The flavour's turn: it pulses to 1.0 and 0.9, 0.3 s each.
    eng::Sprite* flavor = p.sprite("p2_flavor.png");
    // Two swings of 0.3 s after the salt's end at 4.6 s: the first reaches 1.0 and the second 0.9,
    // so 0.6 s reads the end of the second.
    p.at(salted, 4.6 + 0.6);
    EXPECT_NEAR(flavor->scale(), 0.9f, 0.01f);

    p.carry(kFlavorHome, kKettle);
    const double flavored = p.h.now();
    eng::Sprite* flavorFall = p.sprite("p2_flavor fall.png");
    p.at(flavored, 1.95);
    EXPECT_EQ(p.played("m_suger.mp3"), 0);
    p.at(flavored, 2.05);
    EXPECT_EQ(p.played("m_suger.mp3"), 1);
    EXPECT_TRUE(GameHarness::shown(flavorFall));
    // The falling flavour shrinks away to nothing within about a second of its sound.
    p.at(flavored, 3.05);
    EXPECT_EQ(flavorFall->scale(), 0.0f);

    // Popping from 5.5 s: the heap shows after the fifth kernel's hop and fills twice more.
    eng::Sprite* heap = p.sprite("p2_popcorn3.png");
    // The kernels share one picture and are told apart by their order, which the table of hops
    // below relies on.
    const auto kernels = p.sprites("p2_p1.png");
    p.at(flavored, 5.45);
    // Counted just before the popping, so the checks see the sounds that the popping adds,
    // whatever was played earlier.
    const int printers = p.played("m_printer.mp3");
    p.at(flavored, 5.55);
    EXPECT_EQ(p.played("m_printer.mp3"), printers + 1);
    p.at(flavored, 7.05);
    EXPECT_FALSE(GameHarness::shown(heap));
    // The heap shows about 1.6 s into the popping, together with a second sound, and then changes
    // its picture every 0.2 s.
    p.at(flavored, 7.15);
    EXPECT_TRUE(GameHarness::shown(heap));
    EXPECT_EQ(p.played("m_printer.mp3"), printers + 2);
    p.at(flavored, 7.35);
    EXPECT_EQ(heap->picture(), "p2_popcorn2.png");
    p.at(flavored, 7.55);
    EXPECT_EQ(heap->picture(), "p2_popcorn1.png");
    // Where each kernel ends, measured from the shared start at (268, 270): the first lands at
    // (338, 170).
    const int hops[][2] = {{70, -100}, {-20, -100}, {0, -100}, {30, -100}, {-20, -100}, {-20, -100}, {60, -100}};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(kernels[i]->position(), (eng::Vec2{268.0f + hops[i][0], 270.0f + hops[i][1]})) << "kernel " << i;

    // While the kernels pop nothing can be touched; the finish button comes 3.0 s after the
    // popping began.
    p.listen();
    p.h.tap(kShakeChoice);
    p.h.tap(kPopcornChoice);
    EXPECT_TRUE(p.heard().empty());
    p.at(flavored, 8.45);
    EXPECT_FALSE(GameHarness::shown(p.finish(1)));
    p.at(flavored, 8.55);
    EXPECT_TRUE(GameHarness::shown(p.finish(1)));
    EXPECT_FALSE(GameHarness::shown(p.finish(2)));
    // Counts the whole run, not just the popping, so a burst played twice in any step would show
    // here.
    EXPECT_EQ(p.played("m_sparking.mp3"), 3);
}

TEST(Popcorn, AnIngredientBeforeItsTurnStaysWhereItIs) {
    struct Refused {
        const char* picture;
        eng::Vec2 touched;
    };
    struct Case {
        const char* stage;
        std::function<void(Popcorn&)> reach;
        std::vector<Refused> refused;
    };
    // Each case lists the pieces that must not move at that stage. Refusals within a case share
    // one Popcorn, so a refused touch must also leave nothing behind that would affect the next.
    const std::vector<Case> cases = {
        {"opened", [](Popcorn&) {}, {{"p2_salt.png", kSaltHome}, {"p2_flavor.png", kFlavorHome}}},
        {"oil in", [](Popcorn& p) { p.pourOil(); }, {{"p2_flavor.png", kFlavorHome}}},
        // The oil being poured cannot be taken again, nor the salt while it pours.
        {"oil pouring",
         [](Popcorn& p) {
             p.carry(kOilHome, kKettle);
             // At 1.5 s the oil has reached its pouring place, which is why the touch goes to
             // (368, 350) and not to its home.
             p.h.advance(1.5);
         },
         {{"p2_oil.png", {368, 350}}, {"p2_salt.png", kSaltHome}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Popcorn p;
        c.reach(p);
        for (const Refused& r : c.refused) {
            SCOPED_TRACE(r.picture);
            eng::Sprite* piece = p.sprite(r.picture);
            // Compared with where the piece stands now, not with its home, because the pouring oil
            // has already left home.
            const eng::Vec2 stood = piece->position();
            p.listen();
            p.h.down(r.touched);
            // Checked away from the kettle first: a piece that had been taken would hang near
            // (410, 410) at this point.
            p.h.move({450, 450});
            EXPECT_EQ(piece->position(), stood);
            p.h.move(kKettle);
            p.h.up(kKettle);
            p.h.frames(1);
            EXPECT_TRUE(p.heard().empty());
        }
    }
}

TEST(Popcorn, LetGoOutsideTheKettleAnIngredientSlidesHomeAndPulses) {
    struct Case {
        const char* picture;
        std::function<void(Popcorn&)> reach;
        eng::Vec2 home;
        // The scale while held, then the two scales of the pulse at 0.2 s and 0.4 s after the
        // piece is home.
        float heldScale;
        float a;
        float b;
    };
    const std::vector<Case> cases = {
        {"p2_oil.png", [](Popcorn&) {}, kOilHome, 1.0f, 1.0f, 0.9f},
        {"p2_salt.png", [](Popcorn& p) { p.pourOil(); }, kSaltHome, 1.5f, 1.4f, 1.5f},
        {"p2_flavor.png",
         [](Popcorn& p) {
             p.pourOil();
             p.shakeSalt();
         },
         kFlavorHome, 1.0f, 1.0f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Popcorn p;
        c.reach(p);
        eng::Sprite* piece = p.sprite(c.picture);
        p.h.down(c.home);
        EXPECT_FLOAT_EQ(piece->scale(), c.heldScale);
        p.h.move({800, 500});
        // A few frames of holding still show that nothing pulls the piece away from the finger:
        // 800 and 500 less 40 give (760, 460).
        p.h.frames(6);
        EXPECT_EQ(piece->position(), (eng::Vec2{760, 460}));
        p.h.up({800, 500});
        // Halfway through the 0.8 s slide the piece is still to the right of its home, so it
        // glides back rather than jumping.
        p.h.advance(0.4);
        EXPECT_GT(piece->position().x, c.home.x);
        p.h.advance(0.4);
        EXPECT_EQ(piece->position(), c.home);
        p.h.advance(0.2);
        EXPECT_NEAR(piece->scale(), c.a, 0.02f);
        p.h.advance(0.2);
        EXPECT_NEAR(piece->scale(), c.b, 0.02f);
        // Nothing was spent: it goes in now.
        p.carry(c.home, kKettle);
        // A second is enough for an accepted piece to have left its home; a refused one would
        // still be there.
        p.h.advance(1.0);
        EXPECT_NE(piece->position(), c.home);
    }
}

TEST(Popcorn, ALiftedFingerFreesTheCounterAtOnceAndACancelledTouchDoesTheSame) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "lifted");
        Popcorn p;
        eng::Sprite* oil = p.sprite("p2_oil.png");
        p.h.down(kOilHome);
        p.h.move({600, 420});
        if (cancelled) {
            p.h.cancel();
        } else {
            p.h.up({600, 420});
        }
        p.h.frames(3);
        // Still on its way home, it can be taken again and dropped in.
        ASSERT_NE(oil->position(), kOilHome);
        p.listen();
        // Starts from where the oil is at this moment, since it is still sliding and a touch at
        // its home might miss it.
        p.carry(oil->position(), kKettle);
        // One click for the new pick, so the earlier release left the counter free.
        EXPECT_EQ(p.heard(), std::vector<std::string>{"m_click.mp3"});
        p.h.advance(1.0);
        // The same place and time as an undisturbed drop: the interrupted slide home no longer
        // pulls on the oil.
        EXPECT_EQ(oil->position(), (eng::Vec2{368, 350}));
    }
}

TEST(Popcorn, FinishOneTakesThePopcornAwayAndPointsToTheMilkshake) {
    Counter c;
    c.makePopcorn();
    eng::Sprite* background = c.sprites("p2_bg.png").at(0);
    c.listen();
    c.h.tap(*c.finish(1));
    EXPECT_EQ(c.heard(), (std::vector<std::string>{"m_click.mp3", "m_done.mp3"}));
    EXPECT_FALSE(GameHarness::shown(c.finish(1)));
    EXPECT_FALSE(c.shown("p2_machine.png"));
    EXPECT_TRUE(c.shown("p2_popcorn_bowl.png"));
    EXPECT_FALSE(c.shown("s2_btn_2.png"));
    EXPECT_TRUE(c.shown("s2_btn_3.png"));
    EXPECT_EQ(c.h.commands, std::vector<std::string>{"cacheSlot1"});

    c.h.advance(0.25);
    EXPECT_NEAR(background->scale(), 0.5f, 0.02f);
    EXPECT_TRUE(c.shown("p2_popcorn1.png"));
    // The heap and the kettle shrink with the background, not standing full size over it.
    for (const char* piece : {"p2_popcorn1.png", "p2_machine_mid.png"})
        EXPECT_NEAR(c.sprite(piece)->scale(), background->scale(), 0.02f) << piece;
    c.h.advance(0.3);
    EXPECT_EQ(background->scale(), 0.0f);
    for (const char* piece : {"p2_machine_mid.png", "p2_oil.png", "p2_salt.png", "p2_salt2.png", "p2_flavor.png",
                              "p2_popcorn1.png", "p2_p1.png"})
        EXPECT_FALSE(c.shown(piece)) << piece;

    // The next highlight blinks with its own picture.
    eng::Sprite* highlight = c.sprite("s2_btn_3.png");
    c.h.advance(0.2);
    EXPECT_EQ(highlight->picture(), "s2_btn_4.png");
    c.h.advance(0.2);
    EXPECT_EQ(highlight->picture(), "s2_btn_3.png");
}

}  // namespace
