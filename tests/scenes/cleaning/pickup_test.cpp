// Trash into the dustbin and lost items into the basket, played through the harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scenes/cleaning/hall_fixture.h"

namespace {

using namespace hall_test;

int cheers(const Hall& hall) {
    return hall.played("m_random_1.mp3") + hall.played("m_random_2.mp3") + hall.played("m_random_3.mp3");
}

TEST(Pickup, AnItemRidesAboveTheFingerAndLandsWithATossAndASparkle) {
    Hall hall;
    eng::Sprite* item = hall.trash(1);
    hall.h.down({818, 430});
    EXPECT_EQ(hall.clicks(), 1);
    EXPECT_TRUE(GameHarness::shown(hall.binArrow()));
    EXPECT_FLOAT_EQ(item->scale(), 1.0f);
    hall.h.frames(1);
    hall.h.move({600, 400});
    expectAt(item, {600, 430});

    // The item is over the bin but the finger is below it: no drop yet.
    hall.h.move({968, 5});
    EXPECT_TRUE(GameHarness::shown(hall.binArrow()));
    hall.h.move(kBin);
    EXPECT_FALSE(GameHarness::shown(hall.binArrow()));
    hall.h.up({100, 600});  // lifting the finger now changes nothing

    hall.h.advance(0.2);
    expectAt(item, kBin);
    hall.h.advance(0.5);
    expectAt(item, {968, 270});
    EXPECT_NEAR(item->scale(), 1.4f, 1e-4);
    // Up on its toss, over the bin; in the bin's mouth, three quarters of the way down, it falls
    // in behind both halves.
    EXPECT_GT(drawIndex(item), drawIndex(hall.sprite("p5_dustbin.png")));
    EXPECT_TRUE(GameHarness::shown(item));
    hall.h.frames(23);  // half a frame past the mouth, 150 * 0.75 points down
    expectAt(item, {968, 155});
    EXPECT_EQ(item->z(), 0);
    EXPECT_LT(drawIndex(item), drawIndex(hall.sprite("p5_dustbin1.png")));
    EXPECT_EQ(hall.played("m_sparking.mp3"), 0);

    hall.h.frames(7);
    expectAt(item, kBin);
    EXPECT_NEAR(item->scale(), 0.5f, 1e-4);
    EXPECT_FALSE(GameHarness::shown(item));
    hall.h.frames(2);  // the burst asked for at 0.7 s fires half a second later
    EXPECT_EQ(hall.played("m_sparking.mp3"), 2);
    EXPECT_EQ(cheers(hall), 1);
    EXPECT_TRUE(hall.sparkles()->emitting());
    expectAt(hall.sparkles(), kBin);
    hall.h.advance(1.0);
    EXPECT_FALSE(hall.sparkles()->emitting());
    EXPECT_EQ(hall.clicks(), 1);
}

// A lost item in the hand, and on its toss into the basket (up and left past the vacuum, down
// past the third mud stain), is drawn over everything it passes until it is in the basket's
// mouth; it used to drop behind them at the top of its toss.
TEST(Pickup, AnItemIsDrawnOverWhatItPassesUntilItIsInItsContainer) {
    Hall hall;
    eng::Sprite* teddy = hall.found(1);
    const std::vector<const eng::Node*> passed = {hall.vacuum(), hall.mud(3), hall.cloth(), hall.wiper(),
                                                  hall.sprite("p5_baskit.png"), hall.sprite("p5_baskit1.png")};
    auto overAllItPasses = [&] {
        for (const eng::Node* n : passed)
            if (drawIndex(teddy) < drawIndex(n)) return false;
        return true;
    };
    hall.h.down(hall.centreOf(*teddy));
    hall.h.frames(1);
    hall.h.move({118, 300});  // held over the vacuum
    EXPECT_TRUE(overAllItPasses());
    hall.h.move(kBasket);
    hall.h.up(kBasket);
    // To the basket in 0.2 s, up to the toss point (128, 270) by 0.7 s, in the mouth at 1.075 s.
    for (double t = 0; t < 1.07; t += 0.05) {
        EXPECT_TRUE(overAllItPasses()) << t << " s into the landing";
        hall.h.advance(0.05);
    }
    hall.h.advance(0.02);
    EXPECT_EQ(teddy->z(), 0);
    EXPECT_LT(drawIndex(teddy), drawIndex(hall.sprite("p5_baskit1.png")));
    EXPECT_TRUE(GameHarness::shown(teddy));
    hall.h.advance(0.15);
    EXPECT_FALSE(GameHarness::shown(teddy));
}

// Let go of outside its container, the item flies home over the others and lies at its own
// place in the draw order again once home.
TEST(Pickup, AnItemLetGoLiesBackInItsPlaceInTheDrawOrder) {
    Hall hall;
    eng::Sprite* cap = hall.found(2);
    const int before = cap->z();
    hall.h.down(hall.centreOf(*cap));
    hall.h.frames(1);
    hall.h.move({600, 200});
    hall.h.up({600, 200});
    EXPECT_GT(cap->z(), before);
    hall.h.advance(0.6);
    EXPECT_EQ(cap->z(), before);
}

TEST(Pickup, TheFirstGrabInTheDispatchOrderWinsOnAShareOfThePlace) {
    Hall hall;
    // A trash item lying over lost item 1: the trash is taken.
    hall.trash(1)->setPosition({348, 340});
    hall.h.down({348, 340});
    EXPECT_EQ(hall.clicks(), 1);
    EXPECT_TRUE(GameHarness::shown(hall.binArrow()));
    EXPECT_FALSE(GameHarness::shown(hall.guideArrow()));
    hall.h.frames(1);
    hall.h.move({500, 500});
    expectAt(hall.trash(1), {500, 530});
    expectAt(hall.found(1), {348, 340});
}

TEST(Pickup, AnItemLetGoOutsideFliesHomeAndHoldsTheLockUntilThere) {
    Hall hall;
    eng::Sprite* item = hall.found(5);
    hall.h.down({228, 260});
    EXPECT_TRUE(GameHarness::shown(hall.guideArrow()));
    // Over the basket, bobbing 30 points down from (198, 230).
    EXPECT_FLOAT_EQ(hall.guideArrow()->position().x, 198);
    EXPECT_GE(hall.guideArrow()->position().y, 200);
    EXPECT_LE(hall.guideArrow()->position().y, 230);
    hall.h.frames(1);
    hall.h.move({500, 300});
    hall.h.up({500, 300});
    EXPECT_FALSE(GameHarness::shown(hall.guideArrow()));

    hall.h.advance(0.25);
    hall.h.tap({818, 430});  // trash 1: refused during the flight, and no click
    EXPECT_EQ(hall.clicks(), 1);
    hall.h.advance(0.25);
    expectAt(item, {228, 260});
    // Its pulse is back: up to 1.5, then 1.6.
    hall.h.advance(0.6);
    EXPECT_NEAR(item->scale(), 1.6f, 1e-4);
    hall.h.tap({818, 430});
    EXPECT_EQ(hall.clicks(), 2);
}

TEST(Pickup, ACancelledTouchLetsGoOfTheItem) {
    Hall hall;
    hall.h.down({648, 150});
    hall.h.frames(1);
    hall.h.move({700, 300});
    hall.h.cancel();
    EXPECT_FALSE(GameHarness::shown(hall.binArrow()));
    hall.h.advance(0.55);
    expectAt(hall.trash(3), {648, 150});
    hall.h.down({648, 150});
    EXPECT_EQ(hall.clicks(), 2);
}

TEST(Pickup, TheGroupsCompleteInAnyInterleaving) {
    enum Group { kTrash, kFound };
    struct Pick {
        Group group;
        int n;
    };
    auto everything = [](std::vector<Group> order) {
        std::vector<Pick> picks;
        int next[2] = {1, 1};
        for (Group g : order) picks.push_back({g, next[g]++});
        return picks;
    };
    const std::vector<std::vector<Pick>> orders = {
        everything({kTrash, kFound, kTrash, kFound, kTrash, kFound, kTrash, kFound, kTrash, kFound, kTrash, kFound}),
        everything({kFound, kFound, kFound, kFound, kFound, kFound, kTrash, kTrash, kTrash, kTrash, kTrash, kTrash}),
        everything({kTrash, kTrash, kTrash, kTrash, kTrash, kFound, kFound, kFound, kFound, kFound, kFound, kTrash}),
    };
    for (std::size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE(o);
        Hall hall;
        for (std::size_t i = 0; i < orders[o].size(); ++i) {
            // Before the twelfth item the cloth stays where it is.
            if (i + 1 == orders[o].size()) {
                hall.carry(kClothAt, {500, 500});
                expectAt(hall.cloth(), kClothAt);
            }
            const Pick& p = orders[o][i];
            if (p.group == kTrash) hall.land(hall.trash(p.n), kBin);
            else hall.land(hall.found(p.n), kBasket);
        }
        for (int n = 1; n <= 6; ++n) {
            EXPECT_FALSE(GameHarness::shown(hall.trash(n)));
            EXPECT_FALSE(GameHarness::shown(hall.found(n)));
        }
        // Two seconds after each group's last item is in, its cue: once more "m_sparking.mp3"
        // (each item has sounded two: its landing and its burst); with the lost items the
        // stains pulse, down to 0.9.
        hall.h.advance(2.0);
        EXPECT_EQ(hall.played("m_sparking.mp3"), 12 * 2 + 2);
        float lowest = 1;
        for (int f = 0; f < 40; ++f, hall.h.frames(1)) lowest = std::min(lowest, hall.mud(1)->scale());
        EXPECT_NEAR(lowest, 0.9f, 0.01);

        const int clicks = hall.clicks();
        hall.h.down(kClothAt);
        EXPECT_EQ(hall.clicks(), clicks + 1);
        hall.h.move({500, 500});
        expectAt(hall.cloth(), {500, 500});
    }
}

TEST(Pickup, ItemsInTheContainerAreNotTakenOutAgain) {
    Hall hall;
    hall.land(hall.trash(1), kBin);
    hall.land(hall.found(2), kBasket);
    const int sparkling = hall.played("m_sparking.mp3");
    // Where the hidden items lie, a touch finds nothing to take.
    hall.h.tap(kBin);
    hall.h.tap(kBasket);
    hall.h.advance(1.5);
    EXPECT_EQ(hall.clicks(), 2);
    EXPECT_EQ(hall.played("m_sparking.mp3"), sparkling);
    EXPECT_FALSE(GameHarness::shown(hall.trash(1)));
    EXPECT_FALSE(GameHarness::shown(hall.binArrow()));
}

TEST(Pickup, ACompleteGroupLeavesTheOtherGroupsLandingAlone) {
    Hall hall;
    for (int n = 1; n <= 6; ++n) hall.land(hall.trash(n), kBin);
    // The sixth trash item is in; a lost item lands across the moment of the trash cue (2.0 s).
    hall.h.advance(0.9);
    hall.dropInto(hall.found(1), kBasket);
    hall.h.advance(1.1);
    EXPECT_TRUE(GameHarness::shown(hall.found(1)));  // still landing
    const int clicks = hall.clicks();
    hall.h.tap({848, 350});  // lost item 2: refused while item 1 lands
    EXPECT_EQ(hall.clicks(), clicks);

    hall.h.advance(0.2);
    EXPECT_FALSE(GameHarness::shown(hall.found(1)));
    EXPECT_TRUE(GameHarness::shown(hall.found(2)));
    expectAt(hall.found(2), {848, 350});
    hall.h.down({848, 350});
    EXPECT_EQ(hall.clicks(), clicks + 1);
    EXPECT_TRUE(GameHarness::shown(hall.guideArrow()));
}

}  // namespace
