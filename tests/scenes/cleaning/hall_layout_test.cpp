// The cleaning hall as a child sees it when it opens: what is on the screen, what lies over
// what, and the touch targets that must stay apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/cleaning/hall_fixture.h"

namespace {

using namespace hall_test;

bool onScreen(const eng::Rect& box) {
    return !box.empty() && box.maxX() > 0 && box.minX() < 1096 && box.maxY() > 0 && box.minY() < 640;
}

// Drawn later than `below`, among the same siblings: it shows over it where they meet.
void expectOver(const eng::Node* above, const eng::Node* below, const std::string& what) {
    ASSERT_NE(above, nullptr) << what;
    ASSERT_NE(below, nullptr) << what;
    ASSERT_EQ(above->parent(), below->parent()) << what;
    EXPECT_GT(drawIndex(above), drawIndex(below)) << what;
}

// What a child sees as the hall opens: the mess on the floor with the things to take on top
// of it, the bin and the basket ready to take them in, the tools at hand; the close-ups of
// the seat wait unseen, and the arrows, the needle and the new springs come later.
TEST(HallLayout, TheMessIsOnScreenAndWhatIsTakenLiesOnTop) {
    Hall hall;
    std::vector<eng::Sprite*> items, stains;
    for (int n = 1; n <= 6; ++n) {
        items.push_back(hall.trash(n));
        items.push_back(hall.found(n));
        stains.push_back(hall.dirt(n));
    }
    for (int n = 1; n <= 3; ++n) stains.push_back(hall.mud(n));
    for (int n = 1; n <= 2; ++n) stains.push_back(hall.water(n));
    eng::Sprite* floor = hall.sprite("p5_bg.png");
    const std::vector<eng::Sprite*> tools = {hall.cloth(), hall.wiper(), hall.vacuum()};
    std::vector<eng::Sprite*> seen = {floor, hall.sprite("p5_dustbin.png"), hall.sprite("p5_dustbin1.png"),
                                      hall.sprite("p5_baskit.png"), hall.sprite("p5_baskit1.png"), hall.brokenSpring(),
                                      hall.seatHole()};
    seen.insert(seen.end(), items.begin(), items.end());
    seen.insert(seen.end(), stains.begin(), stains.end());
    seen.insert(seen.end(), tools.begin(), tools.end());
    for (eng::Sprite* s : seen) {
        ASSERT_NE(s, nullptr);
        SCOPED_TRACE(s->picture());
        EXPECT_TRUE(GameHarness::shown(s));
        EXPECT_GT(s->opacity(), 0);
        EXPECT_TRUE(onScreen(hall.h.screenBox(*s)));
    }
    // The close-ups wait at nothing, and the spring slots are drop boxes never seen.
    for (eng::Sprite* s : {hall.springPanel(), hall.seatPanel()}) EXPECT_TRUE(hall.h.screenBox(*s).empty()) << s->picture();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(hall.slot(k)->opacity(), 0) << k;
    for (eng::Sprite* s : {hall.binArrow(), hall.guideArrow(), hall.needle(), hall.sprite("p5_seat_cut.png")})
        EXPECT_FALSE(GameHarness::shown(s)) << s->picture();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(GameHarness::shown(hall.newSpring(k))) << k;
        EXPECT_FALSE(GameHarness::shown(hall.sprite(numbered("p5_spring_l", k)))) << k;
        EXPECT_FALSE(GameHarness::shown(hall.sprite(numbered("p5_spring_r", k)))) << k;
    }

    // On the floor the stains, over them what is to be taken, over that the tools in hand.
    for (eng::Sprite* s : stains) expectOver(s, floor, "a stain on the floor");
    for (eng::Sprite* item : items)
        for (eng::Sprite* s : stains) expectOver(item, s, item->picture() + " over a stain");
    for (eng::Sprite* tool : tools)
        for (eng::Sprite* item : items) expectOver(tool, item, tool->picture() + " over " + item->picture());
    // The guide arrow shows over the stains on its way down to the basket, under what is taken.
    for (eng::Sprite* s : stains) expectOver(hall.guideArrow(), s, "the guide arrow over a stain");
    for (eng::Sprite* item : items) expectOver(item, hall.guideArrow(), item->picture() + " over the guide arrow");
    // What is dropped in sinks between the back and the front of the bin and of the basket.
    for (eng::Sprite* item : items) {
        expectOver(item, hall.sprite("p5_dustbin1.png"), "into the bin");
        expectOver(hall.sprite("p5_dustbin.png"), item, "behind the bin's front");
        expectOver(item, hall.sprite("p5_baskit1.png"), "into the basket");
        expectOver(hall.sprite("p5_baskit.png"), item, "behind the basket's front");
    }
    // The close-ups come over the whole hall, and what is mended in them over them.
    for (eng::Sprite* panel : {hall.springPanel(), hall.seatPanel()}) {
        for (eng::Sprite* s : seen)
            if (s != hall.springPanel() && s != hall.seatPanel()) expectOver(panel, s, "a close-up over the hall");
    }
    for (int k = 1; k <= 3; ++k) expectOver(hall.newSpring(k), hall.springPanel(), "a new spring on its close-up");
    expectOver(hall.sprite("p5_seat_cut.png"), hall.seatPanel(), "the cut on the seat's close-up");
    EXPECT_TRUE(hall.h.missingAssets.empty());
}

// Sizes are ours to choose: what a child must touch can be touched, and no two things that
// are open at the same time share a spot where one would be taken for the other.
TEST(HallLayout, TouchTargetsThatAreOpenTogetherStayApart) {
    Hall hall;
    std::vector<eng::Rect> items;
    for (int n = 1; n <= 6; ++n) {
        // At the top of their pulse.
        for (eng::Sprite* s : {hall.trash(n), hall.found(n)}) {
            s->setScale(1.6f);
            items.push_back(hall.h.screenBox(*s));
        }
    }
    const eng::Rect bin = hall.h.screenBox(*hall.sprite("p5_dustbin1.png"));
    const eng::Rect basket = hall.h.screenBox(*hall.sprite("p5_baskit1.png"));
    auto overlap = [](const eng::Rect& a, const eng::Rect& b) {
        return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_FALSE(overlap(items[i], bin)) << i;
        EXPECT_FALSE(overlap(items[i], basket)) << i;
        for (std::size_t j = i + 1; j < items.size(); ++j) EXPECT_FALSE(overlap(items[i], items[j])) << i << " " << j;
    }
    // The spring slots and the waiting spring: a spring is never dropped where it is taken.
    std::vector<eng::Rect> springs;
    for (int k = 1; k <= 3; ++k) springs.push_back(hall.h.screenBox(*hall.slot(k)));
    hall.newSpring(1)->setPosition(kSpringWaits);
    hall.newSpring(1)->setScale(1.1f);
    springs.push_back(hall.h.screenBox(*hall.newSpring(1)));
    for (std::size_t i = 0; i < springs.size(); ++i)
        for (std::size_t j = i + 1; j < springs.size(); ++j)
            EXPECT_FALSE(overlap(springs[i], springs[j])) << i << " " << j;
    // The seat stays tappable beside the needle.
    EXPECT_FALSE(overlap(hall.h.screenBox(*hall.seatHole()), hall.h.screenBox(*hall.needle())));
}

}  // namespace
