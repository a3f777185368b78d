/*
 * Checks, frame by frame, the effects that pulse, spin, tint and blink a node, burst sparkles,
 * bring in the completion panel, move coins and panels, and send the store commands. A test puts
 * sprites or a stopped emitter on the fixture's screen, calls the effect, steps the clock with
 * at() and compares the nodes with hand-worked values. Times given to at() count from the start of
 * the test and it never steps back, so samples must stand in rising order. Sounds are read through
 * newSounds(), which returns what was played since its previous call, so the order of those calls
 * matters too.
 */
#include "effects/motions.h"
#include "effects/sparkles.h"
#include "effects/completion_panel.h"
#include "effects/panel_moves.h"
#include "effects/store_links.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/desktop_random.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "tests/effects/effects_fixture.h"

namespace {

using eng::Vec2;
using Files = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so the sound cursor starts at zero and no node
// carries over.
class EndingEffectsTest : public EffectsTest {
protected:
    // A stopped emitter, as every scene sets up its sparkles.
    eng::ParticleEmitter* stoppedEmitter() {
        auto* e = add(eng::ParticleEmitter::create(h.director(), EffectsAssets::kSparkles));
        // The particle file emits until it is stopped, so once the emitter is off here, a later
        // emitting() shows that something started it and its end shows a stop.
        e->stop();
        return e;
    }
    // Sounds played since the last call.
    Files newSounds() {
        // Copies the part of the sound log past the cursor: with two files heard and four in the
        // log, it returns the last two and moves the cursor to four. The log must not shrink
        // between calls, or the start iterator would lie past its end.
        const Files all = h.sound.files();
        Files fresh(all.begin() + static_cast<std::ptrdiff_t>(heard_), all.end());
        heard_ = all.size();
        return fresh;
    }

private:
    std::size_t heard_ = 0;
};

// The growth from 0.5 to 1.0 takes 0.3 s and happens once; after it the scale swings to 0.9 and
// back in cycles of 0.6 s. The late samples check that the rhythm holds: 6.0 s is 0.6 + 9 x 0.6, a
// low point, and 6.3 s is the peak after it.
TEST_F(EndingEffectsTest, PulseGentlyGrowsANodeFirstThenPulsesBetweenOneAndNineTenths) {
    auto* node = add(eng::Sprite::create(h.director()));
    node->setScale(0.5f);
    motion::pulseGently(node);
    const struct {
        double t;
        float scale;
    } samples[] = {{0.0, 0.5f}, {0.15, 0.75f}, {0.3, 1.0f}, {0.45, 0.95f}, {0.6, 0.9f},
                   {0.9, 1.0f}, {1.2, 0.9f},   {6.0, 0.9f}, {6.3, 1.0f}};
    for (const auto& s : samples) {
        at(s.t);
        EXPECT_NEAR(node->scale(), s.scale, kTol) << "at " << s.t << " s";
    }
}

TEST_F(EndingEffectsTest, SpinsAndTintsReachTheirAnglesAndColoursOnTime) {
    auto* spun = add(eng::Sprite::create(h.director()));
    auto* tinted = add(eng::Sprite::create(h.director()));
    motion::spinForever(spun);
    motion::dim(tinted);
    at(0.2);
    EXPECT_NEAR(spun->rotation(), 90, kTol);  // a quarter of the 0.8 s turn
    EXPECT_EQ(tinted->color(), (eng::Color3{128, 128, 128}));
    motion::undim(tinted);
    at(0.4);
    EXPECT_EQ(tinted->color(), (eng::Color3{255, 255, 255}));
    at(1.6);
    // The angle is not wrapped at 360, so it keeps counting up turn after turn.
    EXPECT_NEAR(spun->rotation(), 720, kTol);  // clockwise without end: two full turns
}

TEST_F(EndingEffectsTest, EyesCloseTwiceForAFifthOfASecondInEveryCycle) {
    // One 1.6 s cycle, in frames: open, closed at 0.2 s, open at 0.4 s, closed at 1.4 s.
    struct Phase {
        // A phase lasts until the next entry's frame, and the last one until the cycle starts
        // over.
        int fromFrame;
        const char* picture;
    };
    const Phase cycle[] = {{0, "open.png"}, {12, "closed.png"}, {24, "open.png"}, {84, "closed.png"}};
    auto expected = [&](int frame) {
        // Folds the frame into the 96-frame cycle; the loop then keeps the last phase already
        // begun, so the table must rise by frame. Frame 100 folds to 4, open, and frame 108 to 12,
        // closed.
        const int f = frame % 96;
        const char* shown = cycle[0].picture;
        for (const Phase& p : cycle)
            if (f >= p.fromFrame) shown = p.picture;
        return std::string(shown);
    };

    auto* eyes = add(eng::Sprite::create(h.director(), "start.png"));
    eyes->setPosition({300, 200});
    eyes->setScale(1.5f);
    {
        // The names are gone before the first callback runs.
        std::string open = "open.png", closed = "closed.png";
        // The callbacks run long after this block ends, so blink() has to hold its own copies of
        // both names.
        motion::blink(eyes, open, closed);
        open.assign(40, 'x');
        closed.assign(40, 'y');
    }
    EXPECT_EQ(eyes->picture(), "start.png");  // the first swap is in the next frame
    // Two whole cycles and the first closing of the third, so a cycle that gained or lost a frame
    // would show: frame 204 folds to 12, closed.
    for (int frame = 1; frame <= 2 * 96 + 12; ++frame) {
        h.frames(1);
        ASSERT_EQ(eyes->picture(), expected(frame)) << "frame " << frame << " (" << frame / 60.0 << " s)";
    }
    // A picture swap keeps the sprite where and how big it was.
    EXPECT_EQ(eyes->position(), (Vec2{300, 200}));
    EXPECT_EQ(eyes->scale(), 1.5f);
}

// With n = 1 the draw can only be 0, which is below ten, so the cheer is certain and its file
// number is 0 + 1.
TEST_F(EndingEffectsTest, BurstSparklesWithOneAlwaysCheersWithTheFirstSound) {
    auto* sparkles = stoppedEmitter();
    burstSparkles(sparkles, 1);
    // The call itself changes nothing yet: both the sounds and the sparkles start with the next
    // frame.
    EXPECT_FALSE(sparkles->emitting());
    EXPECT_TRUE(newSounds().empty());

    h.frames(1);
    EXPECT_EQ(newSounds(), (Files{"m_sparking.mp3", "m_random_1.mp3"}));
    EXPECT_TRUE(sparkles->emitting());
    at(1.0 - GameHarness::kFrame);
    EXPECT_TRUE(sparkles->emitting());
    at(1.0);
    EXPECT_FALSE(sparkles->emitting());
    at(3.0);
    EXPECT_TRUE(newSounds().empty());
    // A finished burst leaves no action behind, so repeated bursts do not build up on the emitter.
    EXPECT_EQ(sparkles->actionCount(), 0u);
    for (const auto& p : h.sound.played) {
        EXPECT_FALSE(p.loop) << p.file;
        EXPECT_EQ(p.volume, 1.0f) << p.file;
    }
}

TEST_F(EndingEffectsTest, BurstSparklesCheersOnlyWhenTheDrawIsBelowTen) {
    auto* sparkles = stoppedEmitter();
    bool cheered = false, silent = false;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // A second generator with the same seed foretells the draw. A draw of 9 adds
        // "m_random_10.mp3"; a draw of 10 leaves the sparkling sound alone.
        const int r = eng::DesktopRandom(seed).below(20);
        Files expected{"m_sparking.mp3"};
        if (r < 10) expected.push_back("m_random_" + std::to_string(r + 1) + ".mp3");
        (r < 10 ? cheered : silent) = true;

        // Seeded right before the burst, so that the burst's draw is the first one taken from the
        // director's generator.
        h.director().random().seed(seed);
        burstSparkles(sparkles, 20);
        h.frames(1);
        EXPECT_EQ(newSounds(), expected) << "seed " << seed << ", r = " << r;
        // Lets this burst's stop at 1.0 s land before the next seed reuses the same emitter.
        h.advance(1.0);
    }
    // The seeds cover both sides of the rule.
    EXPECT_TRUE(cheered);
    EXPECT_TRUE(silent);
}

TEST_F(EndingEffectsTest, BurstSparklesWithNothingToDrawFromStillBurstsButNeverCheers) {
    for (const int n : {0, -3}) {
        auto* sparkles = stoppedEmitter();
        // The clock runs on between the rounds, so the second round's stop has to be measured from
        // its own start.
        const double start = h.now();
        burstSparkles(sparkles, n);
        h.frames(1);
        EXPECT_EQ(newSounds(), (Files{"m_sparking.mp3"})) << "n = " << n;
        EXPECT_TRUE(sparkles->emitting()) << "n = " << n;
        at(start + 1.0);
        EXPECT_FALSE(sparkles->emitting()) << "n = " << n;
    }
}

// With a null emitter even the sparkling sound is left out, and nothing may turn up later in the
// following second.
TEST_F(EndingEffectsTest, BurstSparklesWithoutAnEmitterDoesNothing) {
    burstSparkles(nullptr, 5);
    h.advance(1.0);
    EXPECT_TRUE(h.sound.played.empty());
}

TEST_F(EndingEffectsTest, ASecondBurstKeepsTheFirstBurstsStop) {
    auto* sparkles = stoppedEmitter();
    burstSparkles(sparkles, 1);
    at(0.5);
    burstSparkles(sparkles, 1);
    h.frames(1);
    EXPECT_EQ(newSounds(), (Files{"m_sparking.mp3", "m_random_1.mp3", "m_sparking.mp3", "m_random_1.mp3"}));
    EXPECT_TRUE(sparkles->emitting());
    // One action for each call: the second burst neither replaces nor cancels the first.
    EXPECT_EQ(sparkles->actionCount(), 2u);

    // The first call's stop still lands 1.0 s after it: the second burst is cut short.
    at(1.0 - GameHarness::kFrame);
    EXPECT_TRUE(sparkles->emitting());
    at(1.0);
    EXPECT_FALSE(sparkles->emitting());
    EXPECT_EQ(sparkles->actionCount(), 1u);

    // The second call's own stop comes at 1.5 s: sparkles someone restarts meanwhile go out then.
    at(1.2);
    sparkles->restart();
    at(1.5 - GameHarness::kFrame);
    EXPECT_TRUE(sparkles->emitting());
    at(1.5);
    EXPECT_FALSE(sparkles->emitting());
    EXPECT_EQ(sparkles->actionCount(), 0u);
    EXPECT_TRUE(newSounds().empty());
}

// The completion panel: the final sparkles at once, the panel 3.0 s later, dropping in from
// wherever it waits to the centre with a 15-point bounce.
struct PanelCase {
    const char* name;
    // Where the panel waits, unmoved, until the drop begins.
    Vec2 start;
    bool visible;
};

// GoogleTest finds this overload through the argument's namespace, so a failure names the case
// instead of dumping the struct's bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class StartEndingTest : public EndingEffectsTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(StartEndingTest, DropsThePanelInThreeSecondsLater) {
    const PanelCase& c = GetParam();
    auto* panel = add(eng::Sprite::create(h.director(), "c_complete.png"));
    panel->setPosition(c.start);
    panel->setVisible(c.visible);
    auto* confetti = stoppedEmitter();
    // The two levels differ, so the samples can tell when the highest one is raised: still 1 a
    // frame before 3.0 s, and 4 at 3.0 s.
    h.settings().setInt("SelectedLevel", 4);
    h.settings().setInt("HighestLevel", 1);

    startEnding(panel, confetti);
    h.frames(1);
    EXPECT_EQ(newSounds(), (Files{"m_scene_done.mp3"}));
    EXPECT_TRUE(confetti->emitting());

    // The midpoint between the waiting place and the centre: (548, 620) from (548, 920), and (324,
    // 260) from (100, 200).
    const Vec2 halfway{c.start.x + (548 - c.start.x) / 2, c.start.y + (320 - c.start.y) / 2};
    // The drop is even and takes 1.5 s, so 3.75 s is its midpoint. The bounce then rises 15 points
    // in 0.2 s, passing 327.5 at 4.6 s, and settles back over 0.5 s.
    const struct {
        double t;
        bool visible;
        Vec2 pos;
        bool emitting;
        int highest;
    } samples[] = {
        {3.0 - GameHarness::kFrame, c.visible, c.start, true, 1},
        {3.0, true, c.start, false, 4},  // the drop begins in the next frame
        {3.75, true, halfway, false, 4},
        {4.5, true, {548, 320}, false, 4},
        {4.6, true, {548, 327.5f}, false, 4},
        {4.7, true, {548, 335}, false, 4},
        {5.2, true, {548, 320}, false, 4},
        {8.0, true, {548, 320}, false, 4},
    };
    for (const auto& s : samples) {
        at(s.t);
        SCOPED_TRACE(testing::Message() << "at " << s.t << " s");
        EXPECT_EQ(panel->visible(), s.visible);
        EXPECT_NEAR(panel->position().x, s.pos.x, kTol);
        EXPECT_NEAR(panel->position().y, s.pos.y, kTol);
        EXPECT_EQ(confetti->emitting(), s.emitting);
        EXPECT_EQ(h.settings().getInt("HighestLevel"), s.highest);
    }
    EXPECT_EQ(panel->actionCount(), 0u);
    EXPECT_TRUE(newSounds().empty());  // the ending sound plays once
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Panels, StartEndingTest,
                         ::testing::Values(PanelCase{"HiddenAboveTheScreen", {548, 920}, false},
                                           PanelCase{"AlreadyShownElsewhere", {100, 200}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(EndingEffectsTest, ThePanelGoingFirstLeavesTheEndingSafe) {
    auto* panel = add(eng::Sprite::create(h.director(), "c_complete.png"));
    auto* confetti = stoppedEmitter();
    startEnding(panel, confetti);
    at(1.0);
    // The panel leaves two seconds before its drop is due. The confetti must still be stopped on
    // time, and the panel pointer is not used again.
    panel->removeFromParent();
    at(4.0);
    EXPECT_FALSE(confetti->emitting());
    EXPECT_EQ(newSounds(), (Files{"m_scene_done.mp3"}));
}

// The coin travels from y 100 to 580 while its scale falls from 2 to 0, both evenly over 0.5 s, so
// at 0.25 s it is at (100 + 580) / 2 = 340 with scale 1. The count changes only when the coin has
// arrived.
TEST_F(EndingEffectsTest, CoinsFlyUpShrinkingAndShowTheNewCount) {
    auto* coin = add(eng::Sprite::create(h.director(), "coin.png"));
    coin->setVisible(false);
    coin->setPosition({548, 100});
    auto* count = add(eng::Label::create(h.director(), "0", "f_HoboStd.otf", 30));
    flyCoinToCounter(coin, count, 120);
    EXPECT_TRUE(coin->visible());
    EXPECT_EQ(coin->scale(), 2.0f);
    EXPECT_EQ(newSounds(), (Files{"m_coin.mp3"}));
    at(0.25);
    EXPECT_NEAR(coin->position().y, 340, kTol);
    EXPECT_NEAR(coin->scale(), 1.0f, kTol);
    EXPECT_EQ(count->text(), "0");
    at(0.5);
    EXPECT_EQ(coin->position(), (Vec2{548, 580}));
    EXPECT_EQ(coin->scale(), 0.0f);
    EXPECT_FALSE(coin->visible());
    EXPECT_EQ(count->text(), "120");
}

TEST_F(EndingEffectsTest, CoinPacksAndMiniGamesSlideIntoTheCentre) {
    auto* pack = add(eng::Sprite::create(h.director(), "pack.png"));
    pack->setVisible(false);
    showCoinShop(pack);
    EXPECT_EQ(newSounds(), (Files{"m_coin.mp3"}));
    EXPECT_TRUE(pack->visible());
    EXPECT_EQ(pack->position(), (Vec2{548, -180}));

    auto* incoming = add(eng::Sprite::create(h.director(), "new.png"));
    incoming->setVisible(false);
    auto* outgoing = add(eng::Sprite::create(h.director(), "old.png"));
    outgoing->setPosition({548, 320});
    swapPanels(incoming, outgoing);
    EXPECT_TRUE(incoming->visible());
    EXPECT_EQ(incoming->position(), (Vec2{548, 1020}));

    // The pack rises 500 points in 0.6 s, then goes 10 points over and back in 0.3 s each way. The
    // panels swap in 0.7 s: at 0.6 s the outgoing one is at 320 - 500 x 6/7 = -108.5714, and it is
    // hidden once it reaches -180.
    const struct {
        double t;
        float packY, incomingY, outgoingY;
        bool outgoingShown;
    } samples[] = {
        {0.6, 320, 420, -108.5714f, true}, {0.7, 323.3333f, 320, -180, false}, {0.8, 326.6667f, 327.5f, -180, false},
        {0.9, 330, 335, -180, false},      {1.1, 323.3333f, 320, -180, false}, {1.2, 320, 320, -180, false},
    };
    for (const auto& s : samples) {
        at(s.t);
        SCOPED_TRACE(testing::Message() << "at " << s.t << " s");
        EXPECT_NEAR(pack->position().y, s.packY, kTol);
        EXPECT_NEAR(incoming->position().y, s.incomingY, kTol);
        EXPECT_NEAR(outgoing->position().y, s.outgoingY, kTol);
        EXPECT_EQ(outgoing->visible(), s.outgoingShown);
    }
}

TEST_F(EndingEffectsTest, StoreLinksSendTheirCommandWords) {
    const struct {
        void (*link)();
        const char* word;
    } links[] = {{&askForRating, "rateUs"}, {&showMoreGames, "moreGames"}};
    for (const auto& l : links) {
        // Emptied before each link, so the comparison also proves that the link sends exactly one
        // word.
        h.commands.clear();
        l.link();
        EXPECT_EQ(h.commands, (Files{l.word}));
    }
}

}  // namespace
