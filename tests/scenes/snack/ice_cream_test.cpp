// The ice cream at the snack counter, and the counter's ending, played through the harness.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/scenes/snack/counter_fixture.h"

namespace {

using namespace snack_test;

// A counter with the ice cream open. The choices unlock in order, so the popcorn and the milkshake
// have to be made and finished first; by the time a test starts the clock is well past zero, and
// times are measured from a noted moment.
struct IceCream : Counter {
    IceCream() {
        makePopcorn();
        tapFinish(1);
        makeMilkshake();
        tapFinish(2);
        openSnack(kIceCreamChoice);
        h.advance(1.2);  // the opening's burst is over
    }
    eng::Sprite* cone(int k) { return sprites("s2_cone.png").at(k); }
    // Columns count from 0 but the pictures from 1: scoop(0) shows s2_icecream_1.png.
    eng::Sprite* scoop(int k) { return sprite("s2_icecream_" + std::to_string(k + 1) + ".png"); }
    // Runs the clock on to `t` seconds after `from`. The step is taken from the present time, so
    // whatever a gesture or a frame used up is not counted twice. It goes forward only: the
    // moments must be asked for in rising order.
    void at(double from, double t) { h.advance(from + t - h.now()); }
};

TEST(IceCream, EachConeIsPlacedFilledAndTheNextSlidesIn) {
    IceCream ic;
    for (const char* piece : {"s2_ice_machine.png", "s2_button.png"}) EXPECT_TRUE(ic.shown(piece)) << piece;
    for (eng::Sprite* button : ic.sprites("s2_button.png")) EXPECT_TRUE(GameHarness::shown(button));
    EXPECT_TRUE(GameHarness::shown(ic.cone(0)));
    EXPECT_FALSE(ic.shown("c_circle.png"));
    eng::Sprite* ring = ic.sprite("c_circle.png");
    eng::ParticleEmitter* cream = ic.emitter("p_ice_cream.plist");

    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("column " + std::to_string(k));
        eng::Sprite* cone = ic.cone(k);
        const eng::Vec2 from = k == 0 ? kFirstCone : kNextCone;
        ASSERT_EQ(cone->position(), from);
        ic.h.down(from);
        EXPECT_EQ(cone->scale(), 1.0f);
        ic.h.move({300, 450});
        EXPECT_EQ(cone->position(), (eng::Vec2{300, 450}));
        ic.h.move(dispenser(k));
        const double dropped = ic.h.now();
        ic.h.up(dispenser(k));
        // The ring and the sparkles go to the cone's column.
        EXPECT_EQ(ring->position(), dispenser(k));
        EXPECT_EQ(ic.sparkles()->position(), (eng::Vec2{kColumnX[k], 270}));
        EXPECT_EQ(cream->position(), (eng::Vec2{kColumnX[k], 270}));

        ic.at(dropped, 0.8);
        EXPECT_EQ(cone->position(), (eng::Vec2{kColumnX[k], 190}));
        // The button waits for its cone to be placed.
        ic.listen();
        ic.h.tap(dispenser(k));
        EXPECT_TRUE(ic.heard().empty());
        EXPECT_FALSE(GameHarness::shown(ring));
        ic.at(dropped, 1.65);
        EXPECT_TRUE(GameHarness::shown(ring));
        ASSERT_FALSE(ic.heard().empty());
        EXPECT_EQ(ic.heard().front(), "m_sparking.mp3");

        ic.listen();
        ic.h.tap(dispenser(k));
        const double pressed = ic.h.now();
        EXPECT_EQ(ic.heard(), (std::vector<std::string>{"m_click.mp3", "m_suger.mp3"}));
        EXPECT_FALSE(GameHarness::shown(ring));
        ic.h.frames(1);
        EXPECT_TRUE(cream->emitting());
        ic.at(pressed, 0.75);
        EXPECT_EQ(ic.scoop(k)->scale(), 0.0f);
        ic.at(pressed, 1.55);
        EXPECT_NEAR(ic.scoop(k)->scale(), 0.5f, 0.05f);
        // Grown at 2.3 s, the scoop settles on its cone for a tenth of a second.
        ic.at(pressed, 2.45);
        EXPECT_EQ(ic.scoop(k)->scale(), 1.0f);
        EXPECT_FALSE(cream->emitting());
        EXPECT_EQ(ic.scoop(k)->anchor(), (eng::Vec2{0.5f, 0}));
        EXPECT_EQ(ic.scoop(k)->position(), (eng::Vec2{kColumnX[k], 200}));
        if (k == 3) break;
        // The next cone waits a second off the left edge, then slides in over one second.
        eng::Sprite* next = ic.cone(k + 1);
        ic.at(pressed, 3.25);
        EXPECT_EQ(next->position(), (eng::Vec2{-1202, 190}));
        ic.at(pressed, 4.35);
        EXPECT_EQ(next->position(), kNextCone);
    }
    EXPECT_TRUE(GameHarness::shown(ic.finish(3)));
    EXPECT_FALSE(GameHarness::shown(ic.finish(2)));
}

TEST(IceCream, AConeOrButtonBeforeItsTurnDoesNothing) {
    struct Case {
        const char* stage;
        std::function<void(IceCream&)> reach;
        // Each point is both pressed and dragged from, so the same list serves for buttons and
        // cones.
        std::vector<eng::Vec2> refused;
    };
    const std::vector<Case> cases = {
        {"opened", [](IceCream&) {}, {dispenser(0), dispenser(1), dispenser(2), dispenser(3)}},
        // Cone 1 is put within reach to show the rule: scoop 0 is not there yet.
        {"cone 0 placed",
         [](IceCream& ic) {
             // The 1.7 s outlasts the placing of the cone, so button 0 is ready but has not been
             // pressed.
             ic.carry(kFirstCone, dispenser(0));
             ic.h.advance(1.7);
             ic.cone(1)->setPosition(kNextCone);
         },
         {kNextCone, dispenser(1)}},
        // While scoop 0 grows the counter is busy.
        {"scoop 0 growing",
         [](IceCream& ic) {
             ic.carry(kFirstCone, dispenser(0));
             ic.h.advance(1.7);
             ic.h.tap(dispenser(0));
             // One second after the press lies inside the growth, which runs from about 0.8 to 2.3
             // s.
             ic.h.advance(1.0);
             ic.cone(1)->setPosition(kNextCone);
         },
         {kNextCone, dispenser(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        IceCream ic;
        c.reach(ic);
        const eng::Vec2 secondCone = ic.cone(1)->position();
        ic.listen();
        // played() counts from the start of the counter, and the last case has already pressed a
        // button, so the count is compared with this one and not with zero.
        const int scoopsBefore = ic.played("m_suger.mp3");
        for (eng::Vec2 touched : c.refused) {
            // A cone that wrongly answered would be dragged off towards {700, 500} and fail the
            // position check below.
            ic.carry(touched, {700, 500});
        }
        ic.h.frames(1);
        EXPECT_TRUE(ic.heard().empty());
        EXPECT_EQ(ic.played("m_suger.mp3"), scoopsBefore);
        EXPECT_EQ(ic.cone(1)->position(), secondCone);
    }
}

TEST(IceCream, AConeLetGoRestsOnTheCounterAndPulsesTheNextCanBeTakenWhileSliding) {
    IceCream ic;
    eng::Sprite* first = ic.cone(0);
    // Let go far from the dispensers, the cone glides back to kConeRests, which is not the place
    // it was taken from.
    ic.carry(kFirstCone, {600, 520});
    ic.h.advance(0.8);
    EXPECT_EQ(first->position(), kConeRests);
    ic.h.advance(0.4);
    EXPECT_NEAR(first->scale(), 0.9f, 0.02f);
    // Taken again from where it rests, it goes in.
    ic.carry(kConeRests, dispenser(0));
    ic.h.advance(1.7);
    ic.h.tap(dispenser(0));
    // Scoop grown (2.3), wait (1.0) and nine tenths of the slide (0.9): the cone has a tenth of a
    // second still to go.
    ic.h.advance(2.3 + 1.0 + 0.9);

    // Cone 1 is nearly in: taken now, it stops under the finger.
    eng::Sprite* second = ic.cone(1);
    const eng::Vec2 sliding = second->position();
    // The exact place depends on the frames, so it is read from the cone; these bounds make sure
    // it really is on its way.
    ASSERT_GT(sliding.x, -1202.0f);
    ASSERT_LT(sliding.x, kNextCone.x);
    // The finger lands 30 points above the centre. Taking the cone must not make it jump: it stays
    // at `sliding` until the finger moves, and then its centre goes to the finger.
    ic.h.down(sliding + eng::Vec2{0, 30});
    ic.h.frames(10);
    EXPECT_EQ(second->position(), sliding);
    ic.h.move({300, 500});
    ic.h.frames(10);
    EXPECT_EQ(second->position(), (eng::Vec2{300, 500}));
    ic.h.up({300, 500});
    ic.h.advance(0.8);
    // It rests at y = 250, not at kNextCone's 320: the broken-off slide is not taken up again.
    EXPECT_EQ(second->position(), kConeRests);
}

// The last column has no cone after it: its scoop ends the ice cream and nothing else moves,
// not a cone, not a scoop, not a dispenser button.
TEST(IceCream, TheFourthScoopBringsTheFinishButtonAndNothingMore) {
    IceCream ic;
    for (int k = 0; k < 3; ++k) ic.fillColumn(k);
    std::vector<eng::Vec2> buttonsAt;
    for (eng::Sprite* button : ic.sprites("s2_button.png")) buttonsAt.push_back(button->position());
    ASSERT_EQ(buttonsAt.size(), 4u);
    // Played by hand because fillColumn() waits 4.4 s after the press, and here the finish button
    // must be seen as soon as the scoop is full.
    ic.carry(kNextCone, dispenser(3));
    ic.h.advance(1.7);
    ic.h.tap(dispenser(3));
    ic.h.advance(2.35);
    EXPECT_TRUE(GameHarness::shown(ic.finish(3)));
    std::vector<eng::Vec2> placed;
    for (int k = 0; k < 4; ++k) placed.push_back(ic.cone(k)->position());
    // A next cone would wait one second and slide for one, so 3.0 s is enough for any stray
    // movement to show.
    ic.h.advance(3.0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ic.cone(k)->position(), placed[k]) << "cone " << k;
        EXPECT_EQ(ic.scoop(k)->scale(), 1.0f) << "scoop " << k;
        EXPECT_EQ(ic.sprites("s2_button.png").at(static_cast<std::size_t>(k))->position(),
                  buttonsAt[static_cast<std::size_t>(k)])
            << "dispenser button " << k;
    }
    // Every button and cone is spent: nothing answers but the finish button.
    ic.listen();
    for (int k = 0; k < 4; ++k) {
        ic.h.tap(dispenser(k));
        // Each spent cone is dragged towards the next column, the last one round to column 0: (3 +
        // 1) % 4.
        ic.carry(placed[k], dispenser((k + 1) % 4));
    }
    ic.h.frames(1);
    EXPECT_TRUE(ic.heard().empty());
    EXPECT_FALSE(ic.emitter("p_ice_cream.plist")->emitting());
}

TEST(IceCream, FinishThreeClearsTheMachineAndTheCounterEndsTwoSecondsLater) {
    IceCream ic;
    for (int k = 0; k < 4; ++k) ic.fillColumn(k);
    ic.h.advance(1.2);
    eng::Sprite* background = ic.sprites("p2_bg.png").at(1);
    eng::Sprite* panel = frame(ic.h)->completePanel;
    ic.listen();
    ic.h.commands.clear();
    ic.h.tap(*ic.finish(3));
    const double tapped = ic.h.now();
    EXPECT_EQ(ic.heard(), (std::vector<std::string>{"m_click.mp3", "m_done.mp3"}));
    EXPECT_FALSE(GameHarness::shown(ic.finish(3)));
    EXPECT_FALSE(ic.shown("s2_ice_machine.png"));
    EXPECT_FALSE(ic.shown("s2_btn_1.png"));

    // Half way, the cones, scoops and buttons have shrunk with the background towards its
    // middle, each keeping its place on it.
    ic.at(tapped, 0.25);
    const float half = background->scale();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    for (const char* piece : {"s2_button.png", "s2_cone.png", "s2_icecream_1.png"}) {
        eng::Sprite* sprite = ic.sprite(piece);
        EXPECT_NEAR(sprite->scale(), half, 0.02f) << piece;
    }
    eng::Sprite* scoop = ic.sprite("s2_icecream_4.png");
    const eng::Vec2 expected = background->position() + (eng::Vec2{kColumnX[3], 200} - background->position()) * half;
    EXPECT_NEAR(scoop->position().x, expected.x, 1.0f);
    EXPECT_NEAR(scoop->position().y, expected.y, 1.0f);

    ic.at(tapped, 0.55);
    EXPECT_EQ(background->scale(), 0.0f);
    for (const char* piece : {"s2_button.png", "s2_cone.png", "s2_icecream_1.png", "s2_icecream_4.png"})
        EXPECT_FALSE(ic.shown(piece)) << piece;
    for (const char* trophy : {"p2_popcorn_bowl.png", "s2_juice.PNG", "s2_cone_1.png"})
        EXPECT_TRUE(ic.shown(trophy)) << trophy;

    ic.at(tapped, 1.95);
    EXPECT_TRUE(ic.h.commands.empty());
    ic.listen();
    ic.at(tapped, 2.05);
    EXPECT_EQ(ic.h.commands, std::vector<std::string>{"showSlot3"});
    EXPECT_EQ(ic.heard(), (std::vector<std::string>{"m_sparking.mp3", "m_scene_done.mp3"}));
    EXPECT_TRUE(frame(ic.h)->finalParticles->emitting());
    EXPECT_FALSE(GameHarness::shown(panel));

    // The panel drops in 3.0 s later and settles 2.2 s after that.
    ic.at(tapped, 4.95);
    EXPECT_FALSE(GameHarness::shown(panel));
    ic.at(tapped, 5.05);
    EXPECT_TRUE(GameHarness::shown(panel));
    ic.at(tapped, 7.3);
    EXPECT_EQ(panel->position(), (eng::Vec2{548, 320}));

    // Play again: a fresh counter, popcorn first.
    ic.h.tap(*ic.h.nodeWithPicture("c_play_again.png"));
    ic.h.advance(1.1);
    ASSERT_EQ(ic.h.sceneName(), "SnackCounter");
    ASSERT_EQ(ic.h.sceneStarts.size(), 2u);
    EXPECT_FALSE(ic.shown("s2_btn_1.png"));
    EXPECT_FALSE(ic.shown("s2_juice.PNG"));
    ic.listen();
    ic.h.tap(kIceCreamChoice);
    ic.h.tap(kShakeChoice);
    EXPECT_TRUE(ic.heard().empty());
    ic.h.tap(kPopcornChoice);
    EXPECT_EQ(ic.heard(), std::vector<std::string>{"m_click.mp3"});
}

}  // namespace
