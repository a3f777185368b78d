/*
 * Checks that moves add their share to wherever the node is, instead of writing a position worked
 * out when they began. That lets a node be placed anew while a move loop runs, and lets two moves
 * run side by side and sum up. The fixture makes a scene with one node; the tests run moves on it,
 * advance the clock and compare with expectAt.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

constexpr float kTol = 1e-3f;

class ComposedMovesTest : public ::testing::Test {
protected:
    ComposedMovesTest() : h(EngineHarness::Options{}) {
        auto s = std::make_unique<Scene>("Test");
        node = s->addChild(std::make_unique<Node>());
        h.director().runWithScene(std::move(s));
    }
    void expectAt(Vec2 p) {
        EXPECT_NEAR(node->position().x, p.x, kTol);
        EXPECT_NEAR(node->position().y, p.y, kTol);
    }
    EngineHarness h;
    Node* node;
};

// A bobbing guide arrow is placed somewhere new: it bobs on around its new place.
TEST_F(ComposedMovesTest, ABobKeepsAPlacementMadeWhileItRuns) {
    node->setPosition({100, 100});
    node->run(act::forever(act::sequence(act::moveBy(0.5, {0, 10}), act::moveBy(0.5, {0, -10}))));
    h.advance(1.0);
    expectAt({100, 100});
    node->setPosition({300, 200});
    h.advance(0.5);
    expectAt({300, 210});
    h.advance(0.5);
    expectAt({300, 200});
    h.advance(2.25);
    expectAt({300, 205});  // a quarter into the third round: halfway up
}

TEST_F(ComposedMovesTest, MovesRunningAlongsideAddUp) {
    struct Case {
        const char* name;
        act::ActionPtr (*first)();
        act::ActionPtr (*second)();
        Vec2 half, end;  // at 0.5 s and at 1.0 s
    };
    // In the second row the move to has covered 100 of its 200 by half time while the move by adds
    // 15, giving {100, 15}. A move that wrote its own position would wipe out the 15.
    const Case cases[] = {
        {"two moves by", [] { return act::moveBy(1.0, {100, 0}); }, [] { return act::moveBy(0.5, {0, 50}); },
         {50, 50}, {100, 50}},
        {"a move to and a move by", [] { return act::moveTo(1.0, {200, 0}); }, [] { return act::moveBy(1.0, {0, 30}); },
         {100, 15}, {200, 30}},
        {"a move by that starts later", [] { return act::moveBy(1.0, {100, 0}); },
         [] { return act::sequence(act::wait(0.5), act::moveBy(0.5, {0, -40})); }, {50, 0}, {100, -40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        node->setPosition({0, 0});
        node->run(c.first());
        node->run(c.second());
        h.advance(0.5);
        expectAt(c.half);
        h.advance(0.5);
        expectAt(c.end);
        // Half a second past the end, finished moves must add nothing more.
        h.advance(0.5);
        expectAt(c.end);
    }
}

}  // namespace
