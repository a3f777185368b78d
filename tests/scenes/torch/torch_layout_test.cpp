// The torch scene as a child sees it when it opens: what is on the screen, what is drawn over
// what, and the touch targets that must stay apart for the play to work with our pictures.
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

// Drawn later than `below`, among the same siblings: it shows over it where they meet.
void expectOver(const eng::Node* above, const eng::Node* below, const std::string& what) {
    ASSERT_NE(above, nullptr) << what;
    ASSERT_NE(below, nullptr) << what;
    ASSERT_EQ(above->parent(), below->parent()) << what;
    EXPECT_GT(drawIndex(above), drawIndex(below)) << what;
}

std::string pictureOf(const eng::Node* n) {
    eng::NodeDump d;
    n->describe(d);
    return d.picture;
}

// Part of the box lies on the screen.
bool onScreen(const eng::Rect& box) {
    return !box.empty() && box.maxX() > 0 && box.minX() < 1096 && box.maxY() > 0 && box.minY() < 640;
}

// What a child sees when the torch scene opens: the hall with its people, dark, under the
// close-up of the broken torch with its mirrors, nails and cover; the screw and the fuse wait
// off screen, the light and the raised arms come later.
TEST(TorchLayout, TheCloseUpShowsOverTheDarkHallAndItsPiecesOverTheTorch) {
    TorchScene s;
    std::vector<eng::Node*> people;
    for (int c = 1; c <= 4; ++c) {
        people.push_back(s.picture("p6_chr_move_" + std::to_string(c) + ".png"));
        if (c > 1) people.push_back(s.restingArm(c));
    }
    eng::Node* torchBody = s.picture("p6_torch.png");
    std::vector<eng::Node*> onTorch = {s.cover(), s.firstNail(), s.secondNail(), s.screw()};
    for (int i = 1; i <= 4; ++i) {
        onTorch.push_back(s.mirror(i));
        onTorch.push_back(s.slot(i));
    }
    std::vector<eng::Node*> inTheDark = s.h.nodesWithPicture("p6_rect.png");
    for (int k = 1; k <= 4; ++k) inTheDark.push_back(s.torch(k));
    inTheDark.push_back(s.light());

    // Shown and on the screen: the hall, its people, the dark and the close-up; the screw and
    // the fuse are shown but wait off screen until their turn.
    std::vector<eng::Node*> seen = {s.picture("p6_bg.jpg"), s.darkness(), s.popup(), torchBody};
    seen.insert(seen.end(), people.begin(), people.end());
    for (eng::Node* n : onTorch)
        if (n != s.screw()) seen.push_back(n);
    for (eng::Node* n : seen) {
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(GameHarness::shown(n)) << pictureOf(n);
        EXPECT_TRUE(onScreen(s.h.screenBox(*n))) << pictureOf(n);
    }
    for (eng::Node* n : {s.screw(), s.fuse()}) {
        EXPECT_TRUE(GameHarness::shown(n));
        EXPECT_FALSE(onScreen(s.h.screenBox(*n))) << pictureOf(n);
    }
    EXPECT_FALSE(GameHarness::shown(s.light()));
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(GameHarness::shown(s.secondPose(c))) << c;

    // The dark falls over the hall and its people; what shines and what it shines on shows in it.
    for (eng::Node* n : people) {
        expectOver(n, s.picture("p6_bg.jpg"), "people over the hall");
        expectOver(s.darkness(), n, "the dark over the people");
    }
    for (int c = 1; c <= 4; ++c) expectOver(s.darkness(), s.secondPose(c), "the dark over a raised arm");
    for (eng::Node* n : inTheDark) expectOver(n, s.darkness(), "in the dark, and seen");
    // The close-up over everything of the hall; the torch on it, its pieces on the torch, and
    // the fuse on the close-up, clear of the torch until it goes in.
    for (eng::Node* n : inTheDark) expectOver(s.popup(), n, "the close-up over the hall");
    expectOver(torchBody, s.popup(), "the torch on the close-up");
    expectOver(s.fuse(), s.popup(), "the fuse on the close-up");
    for (eng::Node* n : onTorch) expectOver(n, torchBody, "on the torch");
    // The ending's panel and finish button over the close-up.
    expectOver(frame(s.h)->completePanel, s.screw(), "the panel over the close-up");
    expectOver(frame(s.h)->finishButton->parent(), s.popup(), "the finish button over the close-up");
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
    EXPECT_FALSE(s.firstNail()->boundingBox().contains(kScrewEntry));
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
