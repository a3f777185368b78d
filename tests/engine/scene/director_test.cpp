/*
 * Runs whole directors through the test harness, which moves time on by set amounts and sends taps
 * and back keys as a player would. Scenes are handed over to the director, while the tests keep
 * raw pointers, counters and callbacks to see what still runs or receives input. The cases cover
 * scene changes with a fade, one started from inside a callback, a stopped frame loop, and two
 * directors living at once.
 */
#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

// A scene whose layer counts the touches and keys that reach it.
struct CountingScene {
    // Empty once the scene has been moved into the director; `layer` then points into a scene
    // owned elsewhere and is valid only as long as that scene lives.
    std::unique_ptr<Scene> scene;
    Node* layer;
    int touches = 0;
    int keys = 0;

    // The listeners capture `this`, so the object must stay at its address and outlive any input
    // to the layer. The tests therefore hold it by unique_ptr and move out only the scene.
    explicit CountingScene(std::string name) : scene(std::make_unique<Scene>(std::move(name))) {
        layer = scene->addChild(std::make_unique<Node>());
        layer->addTouchListener({.began = [this](const Touch&) {
            ++touches;
            return true;
        }});
        layer->addKeyListener({.released = [this](int) { ++keys; }});
    }
};

class DirectorTest : public ::testing::Test {
protected:
    DirectorTest() : h(EngineHarness::Options{}) {}
    EngineHarness h;
};

TEST_F(DirectorTest, AFadeHoldsInputBackFromBothScenesAndReleasesTheOldOneAtItsEnd) {
    auto first = std::make_unique<CountingScene>("First");
    auto second = std::make_unique<CountingScene>("Second");
    // Unlike the raw pointer, this reference can be asked later whether the node still exists.
    const NodeRef oldLayer = first->layer->ref();
    int oldTicks = 0, newTicks = 0;
    first->layer->run(act::forever(act::sequence(act::wait(0), act::call([&] { ++oldTicks; }))));
    second->layer->run(act::forever(act::sequence(act::wait(0), act::call([&] { ++newTicks; }))));
    h.director().runWithScene(std::move(first->scene));
    h.advance(0.5);

    h.director().replaceScene(std::move(second->scene), 1.0f);
    EXPECT_EQ(h.sceneName(), "First");
    EXPECT_EQ(h.director().incomingScene()->name(), "Second");
    h.advance(0.5);
    // Halfway through the one-second fade. The counters of both scenes are added up below, so a
    // single touch or key reaching either one fails the test.
    h.tap({10, 10});
    h.back();
    EXPECT_EQ(first->touches + second->touches + first->keys + second->keys, 0);
    // Taken at mid-fade, to show further down that the old scene went on ticking in the second
    // half, up to its release.
    const int oldBefore = oldTicks;
    EXPECT_GT(newTicks, 25);  // both tick during the fade
    h.advance(0.5);
    EXPECT_EQ(h.sceneName(), "Second");
    EXPECT_FALSE(oldLayer);
    EXPECT_GT(oldTicks, oldBefore);
    h.tap({10, 10});
    h.back();
    EXPECT_EQ(second->touches, 1);
    EXPECT_EQ(second->keys, 1);
    ASSERT_EQ(h.sceneStarts.size(), 2u);
    // -1 marks a scene started without a fade. The second start is recorded at 0.5 s, when
    // replaceScene was called, not at 1.5 s, when the fade ended.
    EXPECT_EQ(h.sceneStarts[0].fade, -1.0f);
    EXPECT_NEAR(h.sceneStarts[1].time, 0.5, 1e-9);
    EXPECT_EQ(h.sceneStarts[1].fade, 1.0f);
}

TEST_F(DirectorTest, ACallbackMayReplaceTheSceneMidFrame) {
    auto first = std::make_unique<Scene>("First");
    Node* a = first->addChild(std::make_unique<Node>());
    Node* b = first->addChild(std::make_unique<Node>());
    int bCalls = 0;
    Director& d = h.director();
    // At 0.5 s this callback replaces the scene it belongs to and then removes the node whose
    // action is running it. The removal comes last, and nothing after it uses `a`.
    a->run(act::sequence(act::wait(0.5), act::call([&] {
        auto next = std::make_unique<Scene>("Next");
        next->addChild(std::make_unique<Node>())->run(act::moveBy(1, {1, 0}));
        d.replaceScene(std::move(next), 0.2f);
        a->removeFromParent();
    })));
    b->run(act::forever(act::sequence(act::wait(0.1), act::call([&] { ++bCalls; }))));
    d.runWithScene(std::move(first));
    h.advance(1.0);
    EXPECT_EQ(h.sceneName(), "Next");
    EXPECT_EQ(bCalls, 7);  // 0.1 .. 0.7: the old scene ticks through its 0.2 s fade
}

TEST_F(DirectorTest, AStoppedFrameLoopFreezesEverything) {
    auto s = std::make_unique<Scene>("S");
    Node* n = s->addChild(std::make_unique<Node>());
    int timerCalls = 0;
    n->run(act::moveBy(1.0, {100, 0}));
    n->schedule([&](float) { ++timerCalls; }, {.interval = 0.1f});
    h.director().runWithScene(std::move(s));
    h.advance(0.5);
    const Vec2 at = n->position();
    const int calls = timerCalls;
    // Stopped halfway through the one-second move. The 2 s that pass now must change neither
    // position nor timer count, and the 0.5 s after the restart are just what the move still
    // lacks.
    h.director().stopAnimation();
    h.advance(2.0);
    EXPECT_EQ(n->position(), at);
    EXPECT_EQ(timerCalls, calls);
    h.director().startAnimation();
    h.advance(0.5);
    EXPECT_NEAR(n->position().x, 100, 1e-3);
}

TEST_F(DirectorTest, AReplacementDuringAFadeLeadsToTheLatestScene) {
    h.director().runWithScene(std::make_unique<Scene>("A"));
    h.director().replaceScene(std::make_unique<Scene>("B"), 1.0f);
    h.advance(0.3);
    // C is asked for at 0.3 s and must be in place at 0.8 s, before B's own fade would have ended
    // at 1.0 s, so it cannot wait for B to finish.
    h.director().replaceScene(std::make_unique<Scene>("C"), 0.5f);
    h.advance(0.5);
    EXPECT_EQ(h.sceneName(), "C");
    EXPECT_FALSE(h.director().fading());
}

// Two directors in one test: each has its own clock, scenes, pictures and services, and
// neither notices the other, not even when the other goes.
TEST(TwoDirectors, RunSideBySideEachOnItsOwn) {
    // The callbacks hold `this` and the director's address, so a Game must not be moved. `piece`
    // belongs to the scene and is valid only while the harness keeps that scene.
    struct Game {
        EngineHarness h{EngineHarness::Options{}};
        Sprite* piece = nullptr;
        int touches = 0;

        explicit Game(const char* name) {
            Director& d = h.director();
            auto scene = std::make_unique<Scene>(d, name);
            piece = scene->addChild(Sprite::create(d, "h_play.png", {548, 320}));
            piece->run(act::sequence(act::moveBy(1.0, {100, 0}), act::call([&d] { eng::playEffect(d, "m_click.mp3"); })));
            scene->addTouchListener({.began = [this](const Touch&) {
                ++touches;
                return true;
            }});
            d.runWithScene(std::move(scene));
        }
    };
    // On the heap, so that it can be destroyed in mid-test while B lives on.
    auto a = std::make_unique<Game>("A");
    Game b("B");
    EXPECT_GT(b.piece->contentSize().width, 0);  // each draws from its own picture cache

    a->h.advance(1.0);
    a->h.tap({548, 320});
    EXPECT_NEAR(a->piece->position().x, 648, 1e-3);
    EXPECT_EQ(a->h.sound.played.size(), 1u);
    EXPECT_EQ(a->touches, 1);
    EXPECT_EQ(b.piece->position(), (Vec2{548, 320}));  // B's clock has not moved
    EXPECT_TRUE(b.h.sound.played.empty());
    EXPECT_EQ(b.touches, 0);
    // Only A was advanced, so B has not run a single frame.
    EXPECT_EQ(b.h.director().frame(), 0u);

    a.reset();  // one director going leaves the other whole
    // The same second and the same tap as A had, now with A gone: B's piece goes from 548 to 648,
    // and one sound and one touch are counted.
    b.h.advance(1.0);
    b.h.tap({548, 320});
    EXPECT_NEAR(b.piece->position().x, 648, 1e-3);
    ASSERT_EQ(b.h.sound.played.size(), 1u);
    EXPECT_EQ(b.h.sound.played[0].file, "m_click.mp3");
    EXPECT_EQ(b.touches, 1);
    EXPECT_EQ(b.h.sceneName(), "B");
}

}  // namespace
