// The torch scene as built: every piece's place, draw order and visibility, and the touch
// targets that must stay apart for the play to work with the pictures we ship.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/torch/torch_fixture.h"

namespace {

using namespace torch_test;

// The node's box if it stood at `at`.
eng::Rect boxAt(const eng::Node& node, eng::Vec2 at) {
    const eng::Rect box = node.boundingBox();
    return {{at.x - box.size.width / 2, at.y - box.size.height / 2}, box.size};
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

TEST(TorchLayout, EveryPieceStandsInItsPlaceAndOrder) {
    struct Piece {
        std::string picture;
        eng::Vec2 at;
        int z;
        bool shown;
    };
    const eng::Vec2 centre{548, 320};
    std::vector<Piece> pieces = {
        {"p6_bg.jpg", centre, 2, true},
        {"p6_black.png", centre, 7, true},
        {"p6_torch_light.png", {498, 220}, 8, false},
        {"p6_popup.jpg", centre, 15, true},
        {"p6_torch.png", centre, 15, true},
        {"p6_torch_cover.png", kCoverPoint, 16, true},
        {"p6_nail.png", kCoverPoint, 16, true},
        {"p6_nail1.png", kCoverPoint, 16, true},
        {"p6_screw_1.png", kOffLeft, 16, true},
        {"p6_fuse.png", kOffLeft, 15, true},
    };
    for (int c = 1; c <= 4; ++c) {
        pieces.push_back({"p6_chr_move_" + std::to_string(c) + ".png", centre, 3, true});
        pieces.push_back({"p6_arm1_chr_" + std::to_string(c) + ".png", centre, 6, false});
        if (c > 1) pieces.push_back({"p6_arm_chr_" + std::to_string(c) + ".png", centre, 4, true});
    }
    TorchScene s;
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.picture);
        const auto found = s.h.nodesWithPicture(p.picture);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->position(), p.at);
        EXPECT_EQ(found[0]->z(), p.z);
        EXPECT_EQ(GameHarness::shown(found[0]), p.shown);
    }
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(s.mirror(i)->z(), 16);
        EXPECT_EQ(s.slot(i)->z(), 16);
    }
    const auto torches = s.h.nodesWithPicture("p6_torch_aud.png");
    ASSERT_EQ(torches.size(), 4u);
    for (eng::Node* t : torches) {
        EXPECT_EQ(t->position(), kTorchRest);
        EXPECT_EQ(t->z(), 8);
    }
    std::vector<eng::Vec2> marks;
    for (eng::Node* m : s.h.nodesWithPicture("p6_rect.png")) {
        EXPECT_EQ(m->z(), 8);
        marks.push_back(m->position());
    }
    // Laid in the order 1, 3, 2, 4.
    EXPECT_EQ(marks, (std::vector<eng::Vec2>{{548, 220}, {898, 220}, {398, 420}, {548, 420}}));
    // The finish button and the panel lie above the close-up.
    EXPECT_GT(frame(s.h)->completePanel->z(), 16);
}

TEST(TorchLayout, TouchTargetsStayApart) {
    TorchScene s;
    // The mirrors at home: apart from each other and from the slot they go to.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const eng::Rect home = s.mirror(i)->boundingBox();
        EXPECT_FALSE(s.slot(i)->boundingBox().contains(kMirrorHome[i - 1]));
        EXPECT_FALSE(overlap(home, s.slot(i)->boundingBox()));
        for (int j = i + 1; j <= 4; ++j) EXPECT_FALSE(overlap(home, s.mirror(j)->boundingBox())) << "mirror " << j;
        EXPECT_TRUE(s.slot(i)->boundingBox().contains(kSlotDrop));
    }
    // The screw comes in clear of the nails; the fuse waits clear of the torch it goes into.
    EXPECT_FALSE(s.nail()->boundingBox().contains(kScrewEntry));
    EXPECT_FALSE(overlap(s.picture("p6_torch.png")->boundingBox(), boxAt(*s.fuse(), kFuseRest)));

    // The hand torches rest clear of every mark, and the marks are apart.
    const auto marks = s.h.nodesWithPicture("p6_rect.png");
    const eng::Rect rest = s.torch(1)->boundingBox();
    for (std::size_t a = 0; a < marks.size(); ++a) {
        EXPECT_FALSE(overlap(rest, marks[a]->boundingBox())) << "mark " << a;
        for (std::size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_FALSE(overlap(marks[a]->boundingBox(), marks[b]->boundingBox())) << a << " and " << b;
    }
}

}  // namespace
