// The broken spring, the three new springs, the torn seat and the needle, played through the
// harness.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenes/cleaning/hall_fixture.h"

namespace {

using namespace hall_test;

// The arrow bobs 30 points down from its place and back.
void expectBobbingAt(const eng::Node* arrow, eng::Vec2 top) {
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->position().x, top.x);
    EXPECT_GE(arrow->position().y, top.y - 30 - 1e-3);
    EXPECT_LE(arrow->position().y, top.y + 1e-3);
}

// The close-up's springs and holders (the slots are there all along, at opacity 0).
bool panelPartsShown(const Hall& hall, bool shown) {
    for (int k = 1; k <= 3; ++k) {
        const eng::Node* parts[] = {hall.newSpring(k), hall.sprite(numbered("p5_spring_l", k)),
                                    hall.sprite(numbered("p5_spring_r", k))};
        for (const eng::Node* part : parts)
            if (GameHarness::shown(part) != shown) return false;
    }
    return true;
}

TEST(SeatRepair, TheBrokenSpringOpensItsCloseUpAndTheFirstSpringWaitsForIt) {
    Hall hall;
    hall.cleanTheHall();
    expectBobbingAt(hall.guideArrow(), {498, 390});
    EXPECT_TRUE(GameHarness::shown(hall.guideArrow()));

    // The first spring waits hidden by the seat: it cannot be taken before its close-up is open.
    int clicks = hall.clicks();
    hall.carry(kSpringWaits, kSlotAt[0]);
    EXPECT_EQ(hall.clicks(), clicks);
    expectAt(hall.newSpring(1), kSpringWaits);

    hall.h.tap(kBrokenSpringAt);
    EXPECT_EQ(hall.clicks(), clicks + 1);
    EXPECT_FALSE(GameHarness::shown(hall.guideArrow()));
    EXPECT_EQ(hall.sprite("p5_spring_1.png"), nullptr);
    EXPECT_TRUE(GameHarness::shown(hall.sprite("p5_spring_2.png")));
    hall.h.tap(kBrokenSpringAt);  // once is enough
    EXPECT_EQ(hall.clicks(), clicks + 1);

    hall.h.advance(1.5);
    EXPECT_FLOAT_EQ(hall.springPanel()->scale(), 0.0f);
    EXPECT_TRUE(panelPartsShown(hall, false));
    hall.h.advance(0.55);
    EXPECT_FLOAT_EQ(hall.springPanel()->scale(), 1.0f);
    EXPECT_TRUE(panelPartsShown(hall, true));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(hall.slot(k)->opacity(), 0);
    // The arrow has gone ahead to the seat, still hidden.
    EXPECT_FALSE(GameHarness::shown(hall.guideArrow()));
    hall.h.advance(0.3);
    expectBobbingAt(hall.guideArrow(), {648, 390});
}

TEST(SeatRepair, TheNewSpringsGoInOneAfterAnother) {
    Hall hall;
    hall.cleanTheHall();
    hall.openSpringPanel();
    expectAt(hall.newSpring(2), {1548, 120});
    expectAt(hall.newSpring(3), {1548, 120});

    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const int clicks = hall.clicks();
        const int sparkling = hall.played("m_sparking.mp3");
        hall.h.down(kSpringWaits);
        EXPECT_EQ(hall.clicks(), clicks + 1);
        hall.h.frames(1);
        hall.h.move({600, 300});
        expectAt(hall.newSpring(k), {600, 300});
        // The finger enters the slot's box: the spring flies in by itself.
        hall.h.move(kSlotAt[k - 1] + eng::Vec2{-90, 0});
        hall.h.move({900, 600});
        hall.h.up({900, 600});
        hall.h.tap(kSpringWaits);  // nothing is taken while it flies
        EXPECT_EQ(hall.clicks(), clicks + 1);
        if (k < 3) expectAt(hall.newSpring(k + 1), {1548, 120});
        hall.h.advance(1.0);
        expectAt(hall.newSpring(k), kSlotAt[k - 1]);
        hall.h.frames(2);
        EXPECT_EQ(hall.played("m_sparking.mp3"), sparkling + 1);
        EXPECT_TRUE(hall.sparkles()->emitting());
        // The placed spring stays in its slot.
        hall.h.tap(kSlotAt[k - 1]);
        EXPECT_EQ(hall.clicks(), clicks + 1);
        if (k < 3) {
            hall.h.advance(1.0);
            expectAt(hall.newSpring(k + 1), kSpringWaits);
        }
    }

    // 1.5 s after the third is in, the close-up shuts in 0.5 s and the seat is next.
    hall.h.advance(1.45);
    EXPECT_TRUE(panelPartsShown(hall, true));
    hall.h.advance(0.05);
    EXPECT_TRUE(panelPartsShown(hall, false));
    EXPECT_FALSE(GameHarness::shown(hall.brokenSpring()));
    EXPECT_TRUE(GameHarness::shown(hall.seatHole()));
    EXPECT_TRUE(GameHarness::shown(hall.guideArrow()));
    expectBobbingAt(hall.guideArrow(), {648, 390});
    hall.h.advance(0.5);
    EXPECT_FLOAT_EQ(hall.springPanel()->scale(), 0.0f);
}

TEST(SeatRepair, ASpringLetGoOutsideItsSlotFliesBackAndStopsPulsing) {
    Hall hall;
    hall.cleanTheHall();
    hall.openSpringPanel();
    hall.h.down(kSpringWaits);
    hall.h.frames(1);
    // Spring 1 over the second slot is not in its own.
    hall.h.move(kSlotAt[1]);
    hall.h.up(kSlotAt[1]);
    hall.h.advance(0.5);
    expectAt(hall.newSpring(1), kSpringWaits);
    const float scale = hall.newSpring(1)->scale();
    hall.h.advance(0.6);
    EXPECT_FLOAT_EQ(hall.newSpring(1)->scale(), scale);
    // It can be taken again at once, and a cancelled touch lets go of it too.
    hall.h.down(kSpringWaits);
    hall.h.frames(1);
    hall.h.move({400, 150});
    hall.h.cancel();
    hall.h.advance(0.5);
    expectAt(hall.newSpring(1), kSpringWaits);
    hall.placeSpring(1);
    expectAt(hall.newSpring(1), kSlotAt[0]);
}

TEST(SeatRepair, ATapOnTheSeatBeforeTheSpringCloseUpShutsKeepsTheArrowAway) {
    Hall hall;
    hall.cleanTheHall();
    hall.openSpringPanel();
    hall.placeEverySpring();
    // The third spring is in; its close-up shuts 1.5 s later.
    const int clicks = hall.clicks();
    hall.h.tap(kSeatHoleAt);
    EXPECT_EQ(hall.clicks(), clicks + 1);
    hall.h.advance(1.6);
    EXPECT_FALSE(GameHarness::shown(hall.guideArrow()));
    EXPECT_TRUE(GameHarness::shown(hall.needle()));
    EXPECT_FLOAT_EQ(hall.seatPanel()->scale(), 1.0f);
}

TEST(SeatRepair, TheNeedleSewsTheCutShutInTwentySixStitches) {
    Hall hall;
    hall.cleanTheHall();
    hall.openSpringPanel();
    hall.placeEverySpring();
    hall.h.advance(2.0);  // the close-up has shut
    eng::Sprite* cut = hall.sprite("p5_seat_cut.png");
    ASSERT_NE(cut, nullptr);

    // Before the seat's close-up is open the needle answers nothing.
    int clicks = hall.clicks();
    hall.h.tap(kNeedleAt);
    EXPECT_EQ(hall.clicks(), clicks);
    hall.h.tap(kSeatHoleAt);
    EXPECT_FALSE(GameHarness::shown(hall.guideArrow()));
    hall.h.tap(kNeedleAt);  // still opening
    EXPECT_EQ(hall.clicks(), clicks + 1);
    hall.h.advance(0.55);
    EXPECT_TRUE(GameHarness::shown(cut));
    EXPECT_TRUE(GameHarness::shown(hall.needle()));
    EXPECT_EQ(hall.needle()->z(), 15);

    hall.h.tap(kNeedleAt);
    clicks = hall.clicks();
    // In front of the cut after a stitch down, behind it after one up; the cut closes in six
    // pictures.
    const std::string pictureAfter[27] = {
        "p5_seat_cut.png",  "p5_seat_cut.png",  "p5_seat_cut.png",  "p5_seat_cut.png",  "p5_seat_cut.png",
        "p5_seat_cut2.png", "p5_seat_cut2.png", "p5_seat_cut2.png", "p5_seat_cut3.png", "p5_seat_cut3.png",
        "p5_seat_cut3.png", "p5_seat_cut3.png", "p5_seat_cut3.png", "p5_seat_cut3.png", "p5_seat_cut4.png",
        "p5_seat_cut4.png", "p5_seat_cut4.png", "p5_seat_cut4.png", "p5_seat_cut4.png", "p5_seat_cut4.png",
        "p5_seat_cut5.png", "p5_seat_cut5.png", "p5_seat_cut5.png", "p5_seat_cut5.png", "p5_seat_cut6.png",
        "p5_seat_cut6.png", "p5_seat_cut7.png"};
    const int zAfter[27] = {15, 17, 15, 17, 15, 17, 15, 17, 15, 17, 15, 17, 15, 17,
                            15, 17, 15, 17, 15, 17, 15, 15, 17, 15, 17, 15, 15};
    hall.h.frames(2);
    for (int step = 1; step <= 26; ++step) {
        SCOPED_TRACE(step);
        hall.h.advance(0.5);
        EXPECT_EQ(cut->picture(), pictureAfter[step]);
        EXPECT_EQ(hall.needle()->z(), zAfter[step]);
    }
    EXPECT_EQ(hall.clicks(), clicks + 27);
    // The opening move to (818, 320) and the 26 stitches add up.
    expectAt(hall.needle(), {428, 55});
    EXPECT_FALSE(hall.finishShown());

    // 1.5 s, then off the left edge in 1.0 s, 1.0 s more: 16.5 s after the tap the close-up
    // shuts and the finish button comes.
    hall.h.advance(3.5 - 3.0 / 60);
    expectAt(hall.needle(), {-9722, 320});
    EXPECT_FALSE(hall.finishShown());
    hall.h.frames(3);
    EXPECT_TRUE(hall.finishShown());
    EXPECT_FALSE(GameHarness::shown(cut));
    EXPECT_FALSE(GameHarness::shown(hall.seatHole()));
    hall.h.advance(1.0);
    EXPECT_FLOAT_EQ(hall.seatPanel()->scale(), 0.0f);
    // Nothing more can be taken.
    hall.h.tap(kNeedleAt);
    hall.h.tap(kSeatHoleAt);
    EXPECT_EQ(hall.clicks(), clicks + 27);
}

TEST(SeatRepair, TheFinishLeadsToThePanelAndPlayAgainStartsTheHallOver) {
    Hall hall;
    hall.cleanTheHall();
    hall.openSpringPanel();
    hall.placeEverySpring();
    hall.h.advance(2.0);
    hall.openSeat();
    hall.h.tap(kNeedleAt);
    hall.h.advance(16.6);
    ASSERT_TRUE(hall.finishShown());

    hall.h.sound.played.clear();
    finishAndWaitForPanel(hall.h, 0.0);
    EXPECT_TRUE(startsWith(hall.h.sound.files(), {"m_click.mp3", "m_done.mp3"}));
    EXPECT_TRUE(contains(hall.h.commands, "showSlot3"));
    EXPECT_TRUE(GameHarness::shown(frame(hall.h)->completePanel));

    hall.h.tap(*hall.h.nodeWithPicture("c_play_again.png"));
    hall.h.advance(1.05);
    ASSERT_EQ(hall.h.sceneName(), "CleaningHall");
    ASSERT_EQ(hall.h.sceneStarts.size(), 2u);
    // Everything is back: the trash where it lay, the cloth not to be taken yet.
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(GameHarness::shown(hall.trash(n)));
    EXPECT_EQ(hall.trash(1)->position(), (eng::Vec2{818, 430}));
    EXPECT_FALSE(hall.finishShown());
    hall.h.sound.played.clear();
    hall.carry(kClothAt, {500, 500});
    EXPECT_EQ(hall.clicks(), 0);
    hall.land(hall.trash(1), kBin);
    EXPECT_EQ(hall.clicks(), 1);
}

}  // namespace

