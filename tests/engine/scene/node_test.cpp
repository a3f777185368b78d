/*
 * Checks the scene tree through what its nodes report and how often their callbacks run. The first
 * tests compare draw order, boxes and sprite settings with values written by hand or kept in a
 * model. The `LifetimeTest` cases run a scene in a harness whose `advance` moves the clock and so
 * fires actions and timers, which count their calls in locals captured by reference. The last
 * tests remove nodes that have no director and watch when they are destroyed. `addChild` takes the
 * owning pointer and gives back a raw one, so once a node may be gone the tests ask a `NodeRef`, a
 * `TimerHandle` or a counter instead.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

// Returned as an owning pointer so that it can go straight into `addChild`; a test that keeps the
// node for itself holds the pointer as it is.
std::unique_ptr<Node> box(Size size) {
    auto n = std::make_unique<Node>();
    n->setContentSize(size);
    return n;
}

// The z values 5, 1, 5, 1 hold two ties, so the expected b, d, a, c shows both rules at once: the
// lower z comes first, and each pair stays in the order it was added.
TEST(NodeTest, DrawOrderIsZThenOrderOfAdding) {
    Node parent;
    Node* a = parent.addChild(box({1, 1}), 5);
    Node* b = parent.addChild(box({1, 1}), 1);
    Node* c = parent.addChild(box({1, 1}), 5);
    Node* d = parent.addChild(box({1, 1}), 1);
    std::vector<Node*> order;
    for (const auto& child : parent.children()) order.push_back(child.get());
    EXPECT_EQ(order, (std::vector<Node*>{b, d, a, c}));

    b->setZ(9);  // a new z keeps the order of adding among equals
    order.clear();
    for (const auto& child : parent.children()) order.push_back(child.get());
    EXPECT_EQ(order, (std::vector<Node*>{d, a, c, b}));
}

// Interleaved adds, z changes and removals against a plain model kept in adding order.
TEST(NodeTest, DrawOrderStaysZThenOrderOfAddingThroughAddsZChangesAndRemovals) {
    // Read after every change, and after runs of changes left unread (the list is put in
    // order only when it is next read).
    for (const unsigned readEvery : {1u, 9u}) {
        // With 1, `next(1)` can give nothing but 0, so each step is checked; with 9, about one
        // step in nine is, and the changes between pile up unread.
        SCOPED_TRACE(readEvery);
        Node parent;
        struct Kept {
            Node* node;
            int z;
        };
        // A z change edits the entry where it stands and never moves it, because a node's place
        // among equals depends on when it was added and not on when its z was set.
        std::vector<Kept> model;  // in order of adding
        // A fixed seed makes each run take the same steps, so a failing step number can be
        // reproduced.
        unsigned seed = 7;
        // Unsigned overflow wraps, which this generator relies on. The result comes from the upper
        // bits, as the low bits of such a generator repeat after short cycles. `below` must not be
        // 0, since it is the divisor.
        auto next = [&seed](unsigned below) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % below;
        };
        for (int step = 0; step < 600; ++step) {
            // An empty model forces an add, because the other branches would call `next(0)`.
            // Otherwise 0 and 1 add, 2 changes a z and 3 removes, so adds outnumber removals and
            // the list tends to grow.
            const unsigned what = model.empty() ? 0 : next(4);
            if (what <= 1) {
                // Gives -3 to 3: negative values are covered, and so few values make ties common.
                const int z = static_cast<int>(next(7)) - 3;
                model.push_back({parent.addChild(box({1, 1}), z), z});
            } else if (what == 2) {
                Kept& k = model[next(static_cast<unsigned>(model.size()))];
                k.z = static_cast<int>(next(7)) - 3;
                k.node->setZ(k.z);
            } else {
                const auto i = next(static_cast<unsigned>(model.size()));
                // The model's entry is erased along with the node, so its pointer is not used
                // again.
                model[i].node->removeFromParent();
                model.erase(model.begin() + i);
            }
            // The last step, 599, is checked whatever the draw, so no run of changes ends unread.
            if (next(readEvery) != 0 && step != 599) continue;
            std::vector<Kept> expected = model;
            // The sort has to be stable: the model is in adding order, and a plain sort could swap
            // nodes of equal z and so expect the wrong order.
            std::stable_sort(expected.begin(), expected.end(), [](const Kept& a, const Kept& b) { return a.z < b.z; });
            // An assertion that ends the test here, since the loop below indexes the children up
            // to the expected count.
            ASSERT_EQ(parent.children().size(), expected.size()) << "after step " << step;
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(parent.children()[i].get(), expected[i].node) << "after step " << step << ", place " << i;
        }
    }
}

// One placement of a 100 by 50 box. `anchor` is a fraction of that size, and `position` is where
// the anchor point lands, so scale and rotation leave that point fixed.
struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    Rect expected;
};

TEST(NodeTest, BoundingBoxAppliesAnchorScaleRotationAndPosition) {
    // For the quarter turn, the half sides 50 and 25 change places around {200, 300}, which gives
    // the origin {175, 250} and the size {50, 100}. With y up, a clockwise quarter turn takes (x,
    // y) to (y, -x), so in the last case the far corner (100, 50) lands on (50, -100) and the box
    // lies below the position.
    const BoxCase cases[] = {
        {"centred", {200, 300}, {0.5f, 0.5f}, 1, 1, 0, {{150, 275}, {100, 50}}},
        {"bottom centre anchor", {318, 400}, {0.5f, 0}, 1, 1, 0, {{268, 400}, {100, 50}}},
        {"scaled about the anchor", {200, 300}, {0.5f, 0.5f}, 2, 2, 0, {{100, 250}, {200, 100}}},
        {"scale 0 has no area", {200, 300}, {0.5f, 0}, 0, 0, 0, {{200, 300}, {0, 0}}},
        {"quarter turn swaps the sides", {200, 300}, {0.5f, 0.5f}, 1, 1, 90, {{175, 250}, {50, 100}}},
        {"corner anchor turned clockwise", {0, 0}, {0, 0}, 1, 1, 90, {{0, -100}, {50, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = box({100, 50});
        n->setPosition(c.position);
        n->setAnchor(c.anchor);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        const Rect r = n->boundingBox();
        // Compared with a tolerance because a turn by 90 degrees in floating point does not give
        // exact zeros and ones.
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3);
    }
}

TEST(NodeTest, HiddenNodesHaveABoxAndEmptySpritesHaveNone) {
    auto n = box({100, 50});
    n->setPosition({200, 300});
    n->setVisible(false);
    // No anchor was set, so the origin {150, 275} also pins the default anchor to the centre: 200
    // - 50 and 300 - 25.
    EXPECT_EQ(n->boundingBox(), (Rect{{150, 275}, {100, 50}}));

    EngineHarness h(EngineHarness::Options{});
    auto empty = Sprite::create(h.director());
    empty->setPosition({10, 10});
    EXPECT_TRUE(empty->boundingBox().empty());
    EXPECT_FALSE(empty->boundingBox().contains({10, 11}));

    // A picture that can't be found still yields a usable sprite with an empty box; the failure
    // shows in the harness's list of missing assets.
    auto missing = Sprite::create(h.director(), "no_such_picture.png");
    EXPECT_TRUE(missing->boundingBox().empty());
    EXPECT_EQ(h.missingAssets, (std::vector<std::string>{"no_such_picture.png"}));
    auto again = Sprite::create(h.director(), "no_such_picture.png");  // reported once
    EXPECT_EQ(h.missingAssets.size(), 1u);
}

TEST(NodeTest, HitTestsAreInclusiveOnEveryEdge) {
    const Rect r{{10, 20}, {30, 40}};
    for (Vec2 p : {Vec2{10, 20}, Vec2{40, 60}, Vec2{10, 60}, Vec2{40, 20}}) EXPECT_TRUE(r.contains(p));
    for (Vec2 p : {Vec2{9.99f, 30}, Vec2{40.01f, 30}, Vec2{20, 60.01f}}) EXPECT_FALSE(r.contains(p));
    // The inclusive comparison alone would accept this corner, as 10 <= 10 <= 10 holds, so a box
    // without area needs a rule of its own.
    const Rect flat{{10, 20}, {0, 0}};  // a box with no area: not even its own corner
    EXPECT_FALSE(flat.contains({10, 20}));
}

TEST(NodeTest, PictureSwapKeepsEverySettingButTheSize) {
    EngineHarness h(EngineHarness::Options{});
    auto s = Sprite::create(h.director(), "h_play.png");
    s->setPosition({100, 200});
    s->setScale(0.7f);
    s->setRotation(15);
    s->setOpacity(100);
    s->setVisible(false);
    s->setPicture("h_bg.png");
    EXPECT_EQ(s->picture(), "h_bg.png");
    EXPECT_EQ(s->position(), (Vec2{100, 200}));
    EXPECT_EQ(s->scale(), 0.7f);
    EXPECT_EQ(s->rotation(), 15);
    EXPECT_EQ(s->opacity(), 100);
    EXPECT_FALSE(s->visible());
    // The content size is the new picture's own, before scaling: the scale of 0.7 is still set but
    // does not enter into it.
    EXPECT_EQ(s->contentSize(), (Size{1096, 640}));
}

class LifetimeTest : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership moves to the director, and is good for as long as
    // that scene lives. The scene has to be running for `advance` to reach its nodes.
    LifetimeTest() : h(EngineHarness::Options{}) {
        auto s = std::make_unique<Scene>("Test");
        scene = s.get();
        h.director().runWithScene(std::move(s));
    }
    EngineHarness h;
    Scene* scene;
};

// By 0.25 s the 0.1 s timer has fired at 0.1 and 0.2, while the action's call is not due until
// 0.5. Removing the parent must end both on the child, so neither count moves during the next
// second.
TEST_F(LifetimeTest, ActionsAndTimersEndWithTheirNode) {
    Node* parent = scene->addChild(std::make_unique<Node>());
    Node* child = parent->addChild(std::make_unique<Node>());
    int actionCalls = 0, timerCalls = 0;
    child->run(act::sequence(act::wait(0.5), act::call([&] { ++actionCalls; })));
    child->schedule([&](float) { ++timerCalls; }, {.interval = 0.1f});
    // A `NodeRef` does not keep its node alive, and it turns false once the node is removed, so it
    // can be asked where the raw `child` pointer can't.
    const NodeRef ref = child->ref();
    h.advance(0.25);
    EXPECT_EQ(timerCalls, 2);
    parent->removeFromParent();
    EXPECT_FALSE(ref);
    h.advance(1.0);
    EXPECT_EQ(actionCalls, 0);
    EXPECT_EQ(timerCalls, 2);
}

TEST_F(LifetimeTest, ACallbackMayRemoveItsOwnNodeAndOthers) {
    Node* a = scene->addChild(std::make_unique<Node>());
    Node* b = scene->addChild(std::make_unique<Node>());
    int bCalls = 0;
    b->run(act::sequence(act::wait(0.5), act::call([&] { ++bCalls; })));
    // Both waits end at 0.5 s. `bCalls` can stay 0 only if `a`, added first, has its turn first
    // and `b`'s pending call is then dropped. The step after the removal fails the test if the
    // rest of `a`'s own sequence still runs.
    a->run(act::sequence(act::wait(0.5), act::call([&] {
                             b->removeFromParent();
                             a->removeFromParent();
                         }),
                         act::call([] { ADD_FAILURE() << "ran on a removed node"; })));
    h.advance(1.0);
    EXPECT_EQ(bCalls, 0);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(LifetimeTest, TimersKeepTheirIntervalRepeatsAndDelay) {
    Node* n = scene->addChild(std::make_unique<Node>());
    std::vector<double> every, limited, delayed;
    n->schedule([&](float) { every.push_back(h.now()); }, {.interval = 1.0f});
    n->schedule([&](float) { limited.push_back(h.now()); }, {.interval = 0.5f, .repeats = 2u});
    // The delay comes on top of the first interval: 0.5 + 1.0 puts the single call at 1.5 s.
    n->schedule([&](float) { delayed.push_back(h.now()); }, {.interval = 1.0f, .repeats = 1u, .delay = 0.5f});
    h.advance(4.0);
    EXPECT_EQ(every.size(), 4u);
    // The tolerance is far below a frame's length, so the times seen inside the callbacks must
    // fall on whole intervals without drift.
    for (std::size_t i = 0; i < every.size(); ++i) EXPECT_NEAR(every[i], 1.0 + static_cast<double>(i), 1e-9);
    ASSERT_EQ(limited.size(), 2u);
    EXPECT_NEAR(limited[1], 1.0, 1e-9);
    ASSERT_EQ(delayed.size(), 1u);
    EXPECT_NEAR(delayed[0], 1.5, 1e-9);
}

TEST_F(LifetimeTest, RepeatsIsTheTotalNumberOfCalls) {
    const struct {
        std::optional<unsigned> repeats;
        std::size_t calls;  // in 10.5 s of a 1 s timer
    } cases[] = {{0u, 0}, {1u, 1}, {3u, 3}, {std::nullopt, 10}};
    // The cases share one harness, so the clock runs on from case to case. The half second in 10.5
    // keeps the tenth call well clear of the end of the stretch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeats ? std::to_string(*c.repeats) : "without end");
        Node* n = scene->addChild(std::make_unique<Node>());
        std::vector<double> at;
        const TimerHandle timer = n->schedule([&](float) { at.push_back(h.now()); }, {.interval = 1.0f, .repeats = c.repeats});
        EXPECT_EQ(timer.active(), c.calls > 0) << "a timer with nothing to call is not made";
        h.advance(10.5);
        ASSERT_EQ(at.size(), c.calls);
        // Measured from the first call, since later cases do not start at time 0. With no calls
        // the loop does not run and `at[0]` is not read.
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], at[0] + static_cast<double>(i), 1e-9);
        EXPECT_EQ(n->timerCount(), c.repeats ? 0u : 1u);
        EXPECT_EQ(timer.active(), !c.repeats) << "stale once it has made its last call";
        // The callback refers to this pass's `at`, so an endless timer has to go before the pass
        // ends.
        n->removeFromParent();
    }
}

// A timer handle reaches its own timer and nothing else: on another node it cancels nothing,
// even where that node's timer is as many timers into its life as its own; once stale (its
// timer done or cancelled, or its node gone) it cancels nothing either.
TEST_F(LifetimeTest, ATimerHandleCancelsItsOwnTimerAndNothingElse) {
    Node* a = scene->addChild(std::make_unique<Node>());
    Node* b = scene->addChild(std::make_unique<Node>());
    Node* c = scene->addChild(std::make_unique<Node>());
    Node* control = scene->addChild(std::make_unique<Node>());
    // The timers that must go on are counted against a twin on `control`, started with them.
    int aCalls = 0, bCalls = 0, twin = 0, onceCalls = 0, laterCalls = 0, laterTwin = 0;
    const TimerHandle onA = a->schedule([&](float) { ++aCalls; }, {.interval = 0.1f});
    const TimerHandle onB = b->schedule([&](float) { ++bCalls; }, {.interval = 0.1f});
    control->schedule([&](float) { ++twin; }, {.interval = 0.1f});
    const TimerHandle once = c->schedule([&](float) { ++onceCalls; }, {.interval = 0.1f, .repeats = 1u});
    h.advance(0.2);
    EXPECT_FALSE(once.active());  // its one call made
    const TimerHandle later = c->schedule([&](float) { ++laterCalls; }, {.interval = 0.1f});
    control->schedule([&](float) { ++laterTwin; }, {.interval = 0.1f});

    a->unschedule(onB);  // each the other's first timer
    b->unschedule(onA);
    // `once` has made its call, and `c` now has the newer timer `later`; the stale handle must not
    // hit that one in its place.
    c->unschedule(once);
    once.cancel();
    h.advance(0.5);
    // Without this check the comparisons below would also pass if no timer had run at all; 0.7 s
    // at 0.1 s leaves room above 5.
    EXPECT_GT(twin, 5);
    EXPECT_EQ(aCalls, twin);
    EXPECT_EQ(bCalls, twin);
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(laterCalls, laterTwin);

    onB.cancel();
    onB.cancel();  // twice is once
    EXPECT_FALSE(onB.active());
    EXPECT_TRUE(onA.active());
    const int bStopped = bCalls;
    h.advance(0.5);
    EXPECT_EQ(bCalls, bStopped);
    EXPECT_EQ(aCalls, twin);

    a->removeFromParent();
    EXPECT_FALSE(onA.active());  // its node is gone
    onA.cancel();
    EXPECT_EQ(laterCalls, laterTwin);
}

TEST_F(LifetimeTest, ATimerMayCancelItselfThroughItsHandleFromInsideItsCall) {
    Node* n = scene->addChild(std::make_unique<Node>());
    int calls = 0;
    // Declared before the timer is made because the callback captures it by reference. It is
    // assigned by the time `advance` first runs the callback.
    TimerHandle self;
    self = n->schedule([&](float) {
        if (++calls == 2) self.cancel();
    }, {.interval = 0.1f});
    h.advance(1.0);
    // Left alone, the timer would fire about ten times in this second; cancelling in the second
    // call leaves the count at 2.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(self.active());
    EXPECT_EQ(n->timerCount(), 0u);
}

TEST_F(LifetimeTest, StoppingTheTreeStopsEveryActionAndTimerBelow) {
    Node* layer = scene->addChild(std::make_unique<Node>());
    Node* child = layer->addChild(std::make_unique<Node>());
    int calls = 0;
    child->run(act::forever(act::sequence(act::wait(0.1), act::call([&] { ++calls; }))));
    child->schedule([&](float) { ++calls; }, {.interval = 0.1f});
    layer->run(act::forever(act::moveBy(1, {1, 0})));
    h.advance(0.2);
    // The nodes stay in the tree here, so the silence afterwards comes from the stop and not from
    // a removal. It is called on `layer` but must also reach the action and the timer of `child`.
    layer->stopAllActionsAndTimersDeep();
    const int before = calls;
    h.advance(1.0);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(layer->actionCount() + child->actionCount() + child->timerCount(), 0u);
}

// A node that says when it is destroyed.
struct Watched : Node {
    explicit Watched(int& destroyed) : destroyed_(destroyed) {}
    // Counts up instead of setting a flag, so a second destruction would show as 2.
    ~Watched() override { ++destroyed_; }
    // Refers to the test's own local, which has to outlive the tree that holds this node.
    int& destroyed_;
};

// Outside any director nobody ends a frame: a node removed from inside its own callback is
// kept by its old tree's root, and goes with the root (or with the frame of the director its
// root later joins).
TEST(RemovalWithoutADirector, ANodeRemovingItselfInItsCallbackLivesOnUntilItsRootGoes) {
    struct Case {
        const char* name;
        // Makes `node` remove itself from inside one of its callbacks, then ticks it there.
        std::function<void(Node& node)> removeInCallback;
    };
    const Case cases[] = {
        {"an action's step", [](Node& node) {
             // The move after the removal leaves the sequence unfinished at the moment its node is
             // taken out of the tree.
             node.run(act::sequence(act::call([&node] { node.removeFromParent(); }), act::moveBy(1, {5, 0})));
             node.tickActions(0.1, 1);
         }},
        {"a timer", [](Node& node) {
             node.schedule([&node](float) {
                 node.removeFromParent();
                 node.setPosition({1, 1});  // the callback still touches its node
             }, {.interval = 0.1f});
             // 0.5 s is well past the 0.1 s interval, so the callback is due within this one tick.
             node.tickTimers(0.5, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        auto root = std::make_unique<Node>();
        // A level between root and node, so that the node's parent and the root of its tree are
        // different nodes.
        Node* middle = root->addChild(std::make_unique<Node>());
        Node* node = middle->addChild(std::make_unique<Watched>(destroyed));
        const NodeRef ref = node->ref();
        c.removeInCallback(*node);
        EXPECT_FALSE(ref);  // released at once: nothing of it runs again
        EXPECT_TRUE(middle->children().empty());
        EXPECT_EQ(destroyed, 0);  // but not destroyed under its own callback
        root.reset();
        EXPECT_EQ(destroyed, 1);
    }
}

TEST(RemovalWithoutADirector, WhatADetachedTreeKeptGoesAtTheEndOfTheFrameOnceItJoinsAScene) {
    EngineHarness h;
    auto scene = std::make_unique<Scene>(h.director(), "Test");
    Scene* running = scene.get();
    h.director().runWithScene(std::move(scene));

    int destroyed = 0;
    auto holder = std::make_unique<Node>();
    // `holder` is the root of its own tree here. Although no callback is running, the removed node
    // is kept and not destroyed at once.
    holder->addChild(std::make_unique<Watched>(destroyed))->removeFromParent();
    EXPECT_EQ(destroyed, 0);
    // Joining the scene gives `holder` a director, and what it had kept is released with that.
    Node* joined = running->addChild(std::move(holder));
    EXPECT_EQ(joined->director(), &h.director());
    EXPECT_EQ(destroyed, 1);  // outside a frame the director lets it go at once
}

}  // namespace
