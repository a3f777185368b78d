/*
 * Runs move, scale, turn, tint and fade actions on a node while the test moves the clock by hand,
 * and checks values and times at chosen moments. Actions come from eng::act, are given to the node
 * with run, and take effect as advance or frames plays time through the harness. The tests look
 * for time lost between steps, for repeats that drift or spin, and for stops made from outside or
 * from inside a callback. Callbacks capture locals by reference, so those locals must outlive the
 * advance that may call them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

// An engine-only Director with one empty scene and a node in it.
class ActionsTest : public ::testing::Test {
protected:
    ActionsTest() : h(EngineHarness::Options{}) {
        auto s = std::make_unique<Scene>("Test");
        // The raw pointer is taken before the scene is moved away, and is good as long as that
        // scene lives.
        node = s->addChild(std::make_unique<Node>());
        h.director().runWithScene(std::move(s));
    }
    EngineHarness h;
    Node* node;
};

constexpr float kTol = 1e-3f;

// Ten times 0.1 does not add up to exactly 1.0 in binary, so a sequence that compared raw sums
// could end a frame late. endedAt would then be off by 1/60 s, far more than the 1e-9 allowed.
TEST_F(ActionsTest, TenShortMovesEndExactlyOnTimeAndPlace) {
    std::vector<act::ActionPtr> steps;
    for (int i = 0; i < 10; ++i) steps.push_back(act::moveBy(0.1, {i % 2 ? -10.f : 10.f, 1}));
    double endedAt = -1;
    steps.push_back(act::call([&] { endedAt = h.now(); }));
    node->run(act::sequence(std::move(steps)));

    h.advance(0.5);
    EXPECT_NEAR(node->position().x, 10, kTol);  // five moves out: +10 -10 +10 -10 +10
    EXPECT_NEAR(node->position().y, 5, kTol);
    h.advance(0.5);
    EXPECT_NEAR(endedAt, 1.0, 1e-9);
    EXPECT_NEAR(node->position().x, 0, kTol);
    EXPECT_NEAR(node->position().y, 10, kTol);
    EXPECT_EQ(node->actionCount(), 0u);
}

TEST_F(ActionsTest, LeftOverTimeFlowsIntoTheNextStep) {
    // 0.025 s steps do not fall on 1/60 s frames: every frame finishing a step carries the rest.
    std::vector<act::ActionPtr> steps;
    // A frame is shorter than a step: the second frame ends step one with 2/60 - 0.025 = 0.0083 s
    // over, which step two must get.
    for (int i = 0; i < 40; ++i) steps.push_back(act::moveBy(0.025, {1, 0}));
    node->run(act::sequence(std::move(steps)));
    h.frames(3);  // 0.05 s: exactly two steps
    EXPECT_NEAR(node->position().x, 2.0f, kTol);
    h.frames(1);  // 1/60 s more: two thirds of the third step
    EXPECT_NEAR(node->position().x, (4.0f / 60) / 0.025f, kTol);
    h.frames(57);  // one second in all
    EXPECT_NEAR(node->position().x, 40.0f, kTol);
}

TEST_F(ActionsTest, InstantStepsRunInTheFrameTheyAreReached) {
    std::vector<double> at;
    node->run(act::sequence(act::wait(0.5), act::call([&] { at.push_back(h.now()); }),
                            act::call([&] { at.push_back(h.now()); }), act::hide(), act::wait(0.5),
                            act::call([&] { at.push_back(h.now()); })));
    h.advance(1.0);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.5, 1e-9);
    EXPECT_NEAR(at[1], 0.5, 1e-9);
    EXPECT_NEAR(at[2], 1.0, 1e-9);
    EXPECT_FALSE(node->visible());
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int calls = 0;
    // A round lasts 0.2 s, so advance(0.4) stops right on the end of round two, whose call must
    // already have run. The further 1.0 s leaves room for more than the third round, and none may
    // come.
    node->run(act::repeat(act::sequence(act::moveBy(0.2, {5, 0}), act::call([&] { ++calls; })), 3));
    h.advance(0.4);
    EXPECT_EQ(calls, 2);
    h.advance(1.0);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->position().x, 15, kTol);
    EXPECT_EQ(node->actionCount(), 0u);
}

TEST_F(ActionsTest, ForeverKeepsItsRhythmAndStopsOnlyWhenStopped) {
    std::vector<double> at;
    // A round takes 0.6 s, so ten fit into 6.0 s and the last call is due at 6.0 itself. Any error
    // per round would add up over the ten.
    node->run(act::forever(act::sequence(act::scaleTo(0.3, 1.0f), act::scaleTo(0.3, 0.9f),
                                         act::call([&] { at.push_back(h.now()); }))));
    node->setScale(0.5f);
    h.advance(6.0);
    ASSERT_EQ(at.size(), 10u);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.6 * static_cast<double>(i + 1), 1e-9);
    node->stopAllActions();
    const float scale = node->scale();
    h.advance(1.0);
    EXPECT_EQ(node->scale(), scale);
    EXPECT_EQ(at.size(), 10u);
}

TEST_F(ActionsTest, ForeverOfInstantStepsDoesNotSpinWithinAFrame) {
    int calls = 0;
    // The action takes no time, so a loop that ran until the frame's time was used up would never
    // return. One round a frame gives 5 calls in 5 frames.
    node->run(act::forever(act::call([&] { ++calls; })));
    h.frames(5);
    EXPECT_EQ(calls, 5);
}

struct Motion {
    const char* name;
    std::function<act::ActionPtr()> make;
    std::function<void(Node&)> setUp;
    std::function<void(const Node&)> check;  // at 0.5 s of a 1.0 s action, then at its end
    std::function<void(const Node&)> checkEnd;
};

TEST_F(ActionsTest, EachMotionReachesItsTarget) {
    // Turning from 350 to 10 the short way adds 20, so halfway is 360 and not 180, and the end
    // reads exactly 10. Rows with an empty setUp count on a new node being white and fully opaque:
    // the tint is halfway at (255 + 128) / 2 = 191.5, hence the tolerance of 1.
    const std::vector<Motion> motions = {
        {"moveTo", [] { return act::moveTo(1.0, {100, 50}); }, [](Node& n) { n.setPosition({0, 0}); },
         [](const Node& n) { EXPECT_NEAR(n.position().x, 50, kTol); },
         [](const Node& n) { EXPECT_EQ(n.position(), (Vec2{100, 50})); }},
        {"scaleTo", [] { return act::scaleTo(1.0, 2.0f); }, [](Node& n) { n.setScale(1); },
         [](const Node& n) { EXPECT_NEAR(n.scale(), 1.5f, kTol); },
         [](const Node& n) { EXPECT_EQ(n.scale(), 2.0f); }},
        {"rotateBy", [] { return act::rotateBy(1.0, 360); }, [](Node& n) { n.setRotation(10); },
         [](const Node& n) { EXPECT_NEAR(n.rotation(), 190, kTol); },
         [](const Node& n) { EXPECT_NEAR(n.rotation(), 370, kTol); }},
        {"rotateTo the short way", [] { return act::rotateTo(1.0, 10); }, [](Node& n) { n.setRotation(350); },
         [](const Node& n) { EXPECT_NEAR(n.rotation(), 360, kTol); },
         [](const Node& n) { EXPECT_EQ(n.rotation(), 10); }},
        {"tintTo", [] { return act::tintTo(1.0, {128, 128, 128}); }, [](Node&) {},
         [](const Node& n) { EXPECT_NEAR(n.color().r, 192, 1); },
         [](const Node& n) { EXPECT_EQ(n.color(), (Color3{128, 128, 128})); }},
        {"fadeOut", [] { return act::fadeOut(1.0); }, [](Node&) {},
         [](const Node& n) { EXPECT_NEAR(n.opacity(), 128, 1); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"fadeIn", [] { return act::fadeIn(1.0); }, [](Node& n) { n.setOpacity(0); },
         [](const Node& n) { EXPECT_NEAR(n.opacity(), 128, 1); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
    };
    for (const auto& m : motions) {
        SCOPED_TRACE(m.name);
        auto s = std::make_unique<Scene>("Motion");
        Node* n = s->addChild(std::make_unique<Node>());
        h.director().runWithScene(std::move(s));
        m.setUp(*n);
        n->run(m.make());
        h.advance(0.5);
        m.check(*n);
        h.advance(0.5);
        m.checkEnd(*n);
    }
}

TEST_F(ActionsTest, StoppingOneActionLeavesTheOthers) {
    const ActionHandle move = node->run(act::moveTo(1.0, {100, 0}));
    node->run(act::scaleTo(1.0, 2.0f));
    h.advance(0.5);
    node->stopAction(move);
    h.advance(0.5);
    EXPECT_NEAR(node->position().x, 50, 1);
    EXPECT_EQ(node->scale(), 2.0f);
}

TEST_F(ActionsTest, ACallbackMayStopItsOwnNodeAndStartAgain) {
    // A touch handler pattern: stop everything on the node, then run something new on it.
    int later = 0;
    // Both calls are made while the sequence they stop is still being advanced. The new one must
    // survive that stop, and its own call falls due at about 0.1 + 0.5 = 0.6 s.
    node->run(act::sequence(act::wait(0.1), act::call([&] {
                                node->stopAllActions();
                                node->run(act::sequence(act::wait(0.5), act::call([&] { ++later; })));
                            }),
                            act::call([&] { ADD_FAILURE() << "a stopped sequence went on"; })));
    h.advance(1.0);
    EXPECT_EQ(later, 1);
}

}  // namespace
