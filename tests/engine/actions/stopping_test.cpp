#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

class StoppingTest : public ::testing::Test {
protected:
    StoppingTest() : h(EngineHarness::Options{}) {
        auto s = std::make_unique<Scene>("Test");
        scene = s.get();
        node = s->addChild(std::make_unique<Node>());
        h.director().runWithScene(std::move(s));
    }
    act::ActionPtr never() {
        return act::call([] { ADD_FAILURE() << "a step ran after its action was stopped"; });
    }
    EngineHarness h;
    Scene* scene;
    Node* node;
};

// A callback stops the action it belongs to, one way or another: nothing of it runs again,
// not even the rest of the frame.
TEST_F(StoppingTest, AStopFromACallbackTakesEffectAtOnce) {
    struct Case {
        const char* name;
        // Builds the action; `stop` is what its callback calls.
        std::function<act::ActionPtr(std::function<void()> stop)> make;
        std::function<void(ActionHandle&)> stop;
    };
    const Case cases[] = {
        {"stopAction on itself", [&](auto stop) { return act::sequence(act::call(stop), never(), act::moveBy(0.1, {5, 0})); },
         [&](ActionHandle& self) { node->stopAction(self); }},
        {"through its handle", [&](auto stop) { return act::sequence(act::wait(0.1), act::call(stop), never()); },
         [](ActionHandle& self) { self.stop(); }},
        {"the enclosing sequence from deep inside",
         [&](auto stop) {
             return act::sequence(act::together(act::sequence(act::call(stop), never()), act::moveBy(0.5, {5, 0})),
                                  never());
         },
         [&](ActionHandle& self) { node->stopAction(self); }},
        {"a repeat forever", [&](auto stop) { return act::forever(act::sequence(act::call(stop), never())); },
         [&](ActionHandle& self) { node->stopAction(self); }},
        {"all of the node's actions", [&](auto stop) { return act::repeat(act::sequence(act::call(stop), never()), 3); },
         [&](ActionHandle&) { node->stopAllActions(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition({0, 0});
        ActionHandle self;
        int stops = 0;
        self = node->run(c.make([&] {
            ++stops;
            c.stop(self);
        }));
        h.advance(1.0);
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(self.running());
        EXPECT_EQ(node->actionCount(), 0u);
        EXPECT_EQ(node->position(), (Vec2{0, 0}));
    }
}

TEST_F(StoppingTest, AStoppedActionIsCancelledNotFinished) {
    auto stopped = act::sequence(act::wait(0.1), act::call([] {}), act::wait(0.1));
    Action* self = nullptr;
    auto stopping = act::sequence(act::call([&] { self->stop(); }), act::wait(0.1));
    auto whole = act::sequence(act::wait(0.1));
    for (Action* a : {stopped.get(), stopping.get(), whole.get()}) a->start(*node);

    stopped->advance(0.05);
    stopped->stop();
    EXPECT_LT(stopped->advance(1.0), 0);
    EXPECT_TRUE(stopped->cancelled());
    EXPECT_FALSE(stopped->finished());

    self = stopping.get();
    EXPECT_LT(stopping->advance(1.0), 0) << "stopped by its own callback";
    EXPECT_TRUE(stopping->cancelled());
    EXPECT_FALSE(stopping->finished());

    EXPECT_NEAR(whole->advance(0.25), 0.15, 1e-9);
    EXPECT_TRUE(whole->finished());
    EXPECT_FALSE(whole->cancelled());
}

// Whoever still holds a stopped action and advances it moves nothing: a stopped move stays
// where it was stopped, and neither does a stop by the node (stopAllActions) let it go on.
TEST_F(StoppingTest, AStoppedActionNoLongerAdvances) {
    for (const bool byNode : {false, true}) {
        SCOPED_TRACE(byNode ? "the node stopped everything" : "the action was stopped");
        node->setPosition({0, 0});
        auto move = act::moveBy(1.0, {100, 0});
        move->start(*node);
        move->advance(0.5);
        ASSERT_NEAR(node->position().x, 50, 1e-3);
        if (byNode) {
            node->stopAllActions();
        } else {
            move->stop();
        }
        EXPECT_LT(move->advance(0.25), 0);
        EXPECT_LT(move->advance(1.0), 0);
        EXPECT_NEAR(node->position().x, 50, 1e-3);
        EXPECT_FALSE(move->finished());
    }
}

TEST_F(StoppingTest, AStaleHandleStopsNothing) {
    const ActionHandle early = node->run(act::wait(0.1));
    EXPECT_TRUE(early.running());
    h.advance(0.2);
    EXPECT_FALSE(early.running()) << "it finished";

    // The finished action's memory may well hold the next one: the old handle must not reach it.
    const ActionHandle late = node->run(act::moveBy(1.0, {100, 0}));
    early.stop();
    node->stopAction(early);
    Node* other = scene->addChild(std::make_unique<Node>());
    other->stopAction(late);  // another node's handle
    ActionHandle{}.stop();
    h.advance(1.0);
    EXPECT_NEAR(node->position().x, 100, 1e-3);
    EXPECT_FALSE(late.running());

    // A handle of a removed node is stale too.
    const ActionHandle orphan = other->run(act::forever(act::wait(0.1)));
    other->removeFromParent();
    h.frames(1);
    EXPECT_FALSE(orphan.running());
    orphan.stop();
}

}  // namespace
