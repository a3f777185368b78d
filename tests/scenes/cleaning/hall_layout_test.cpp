// The cleaning hall as it is built: every piece's place, draw order, size and visibility, and
// the touch targets that must stay apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/cleaning/hall_fixture.h"

namespace {

using namespace hall_test;

struct Piece {
    std::string picture;
    std::size_t index;  // among the pieces with this picture
    eng::Vec2 at;
    int z;
    bool shown;
    float scale;
    int opacity = 255;
};

std::vector<Piece> pieces() {
    std::vector<Piece> out = {
        {"p5_bg.png", 0, {548, 320}, -1, true, 1},
        {"p5_dustbin.png", 0, {968, 120}, 4, true, 1},
        {"p5_dustbin1.png", 0, {968, 120}, 2, true, 1},
        {"arrow.png", 0, {968, 320}, 2, false, 1},
        {"arrow.png", 1, {198, 320}, 2, false, 1},
        {"p5_baskit.png", 0, {168, 70}, 4, true, 1},
        {"p5_baskit1.png", 0, {168, 70}, 2, true, 1},
        {"p5_cloth.png", 0, {118, 520}, 5, true, 1.5f},
        {"p1_viper.png", 0, {128, 370}, 5, true, 0.5f},
        {"p1_water1.png", 0, {368, 120}, 0, true, 1},
        {"p1_water2.png", 0, {728, 160}, 1, true, 1},
        {"p5_vacume.png", 0, {118, 270}, 3, true, 1},
        {"p5_bar.png", 0, {548, 320}, 0, true, 1},
        {"p5_spring_1.png", 0, {498, 325}, 1, true, 1},
        {"p5_sp_bg.png", 0, {548, 320}, 15, true, 0},
        {"p5_seat_cut1.png", 0, {648, 325}, 0, true, 1},
        {"p5_seat_bg.png", 0, {548, 320}, 15, true, 0},
        {"p5_seat_cut.png", 0, {548, 320}, 16, false, 1},
        {"p5_needle.png", 0, {848, 320}, 15, false, 1},
    };
    const eng::Vec2 trash[] = {{818, 430}, {218, 420}, {648, 150}, {648, 70}, {398, 70}, {348, 150}};
    const eng::Vec2 found[] = {{348, 340}, {848, 350}, {513, 320}, {608, 355}, {228, 260}, {348, 490}};
    for (int n = 1; n <= 6; ++n) {
        out.push_back({numbered("p5_trash_", n), 0, trash[n - 1], 3, true, 1.5f});
        out.push_back({numbered("p5_found_", n), 0, found[n - 1], 3, true, 1.5f});
        out.push_back({numbered("p5_dirt", n), 0, kDirtAt[n - 1], 1, true, 1});
    }
    for (int n = 1; n <= 3; ++n) out.push_back({"p1_mud.png", static_cast<std::size_t>(n - 1), kMudAt[n - 1], n - 1, true, 1});
    const eng::Vec2 left[] = {{348, 500}, {348, 360}, {348, 235}};
    const eng::Vec2 right[] = {{778, 503}, {778, 370}, {778, 240}};
    for (int k = 1; k <= 3; ++k) {
        out.push_back({numbered("p5_spring_l", k), 0, left[k - 1], 16, false, 1});
        out.push_back({numbered("p5_spring_r", k), 0, right[k - 1], 15, false, 1});
        out.push_back({numbered("p5_spring_c", k), 0, kSlotAt[k - 1], 15, true, 1, 0});  // the slot
        out.push_back({numbered("p5_spring_c", k), 1, {1548, 120}, 15, false, 1});       // the spring
    }
    return out;
}

TEST(HallLayout, EveryPieceStandsWhereItShould) {
    GameHarness h(unbooted());
    open(h, Play5::createScene());
    for (const Piece& p : pieces()) {
        SCOPED_TRACE(p.picture + " #" + std::to_string(p.index));
        const auto all = h.nodesWithPicture(p.picture);
        ASSERT_GT(all.size(), p.index);
        const eng::Node* n = all[p.index];
        EXPECT_EQ(n->position(), p.at);
        EXPECT_EQ(n->z(), p.z);
        EXPECT_EQ(GameHarness::shown(n), p.shown);
        EXPECT_FLOAT_EQ(n->scale(), p.scale);
        EXPECT_EQ(n->opacity(), p.opacity);
    }
    EXPECT_TRUE(h.missingAssets.empty());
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
